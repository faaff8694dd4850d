; Logs the mouse and the A key whenever they change, for 100 frames on the real clock, in
; a window (no argument) or full screen (argument "full").
Graphics 320, 240, 32, 2 - (CommandLine() = "full")
AppTitle "Quendel scripted input"
SetBuffer BackBuffer()
For frame = 1 To 100
  now$ = MouseX() + " " + MouseY() + " " + MouseDown(1) + " " + KeyDown(30)
  If now <> previous$ Then DebugLog "frame " + frame + ": " + now
  previous = now
  Cls
  Flip 1
Next
DebugLog "done"
