; A movie played under the fixed clock: every Flip moves the clock 100 ms, one frame of
; the 10-frames-a-second fixture (frame N has red 12*N), so each draw shows the next
; frame, the same ones on every run. After the last frame has had its time DrawMovie
; and MoviePlaying give 0 and the buffer keeps the last frame. Sizes of -1 are the
; movie's own; other sizes stretch it.
; env: QUENDEL_CLOCK=fixed:100
; expect-stdout: size 160 120 playing 1
; expect-stdout: frames 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19
; expect-stdout: ended playing 0 draw 0 buffer keeps frame 19
; expect-stdout: own size inside 1 outside 0 0
; expect-stdout: stretched corner 1 beyond the video's size 1
; expect-stdout: closed 1
Function FrameAt(x, y)
  Return (((ReadPixel(x, y) Shr 16) And 255) + 6) / 12
End Function

Graphics 320, 240, 32, 2
m = OpenMovie("fixtures/clock.mp4")
DebugLog "size " + MovieWidth(m) + " " + MovieHeight(m) + " playing " + MoviePlaying(m)
seq$ = ""
draws = 0
While DrawMovie(m) And draws < 100
  seq$ = seq$ + " " + FrameAt(80, 60)
  draws = draws + 1
  Flip
Wend
DebugLog "frames" + seq$
DebugLog "ended playing " + MoviePlaying(m) + " draw " + DrawMovie(m) + " buffer keeps frame " + FrameAt(80, 60)
CloseMovie m

m = OpenMovie("fixtures/clock.mp4")
Cls
DrawMovie m, 10, 20
DebugLog "own size inside " + (ReadPixel(169, 139) <> ReadPixel(170, 140)) + " outside " + (ReadPixel(170, 140) And $FFFFFF) + " " + (ReadPixel(9, 19) And $FFFFFF)
Cls
DrawMovie m, 0, 0, 320, 240
DebugLog "stretched corner " + (ReadPixel(319, 239) = ReadPixel(0, 0)) + " beyond the video's size " + ((ReadPixel(300, 200) And $FFFFFF) <> 0)
CloseMovie m
DebugLog "closed 1"
