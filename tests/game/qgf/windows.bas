; Windows: a press on the lower of two overlapping windows raises and activates it in the
; frame the toolkit sees the press; dragging by the title bar moves the window with the
; pointer (the grabbed point, 66 right of and 10 below its corner, ends at 300, 300);
; dragging its inside (at 334, 320, where it was moved) does not; the close gadget kills
; the window; its minimise gadget folds it to its title bar ("_") and back. Each line is
; a frame where the windows' order (bottom first), active flags, places or folds changed.
; layout: windows.bas windows
; input: 5 click a@20,100
; input: 15 drag a.title 300,300
; input: 40 drag 334,320 450,450
; input: 60 click b@189,11
; input: 70 click 405,301
; input: 80 click 405,301
; expect-stdout: frame 1: a(50,50) b(150,100)* | active b
; expect-stdout: frame 7: b(150,100) a(50,50)* | active a
; expect-stdout: frame 19: b(150,100) a(86,98)* | active a
; expect-stdout: frame 20: b(150,100) a(123,146)* | active a
; expect-stdout: frame 21: b(150,100) a(160,194)* | active a
; expect-stdout: frame 22: b(150,100) a(197,242)* | active a
; expect-stdout: frame 23: b(150,100) a(234,290)* | active a
; expect-stdout: frame 62: a(234,290) b(150,100)* | active b
; expect-stdout: frame 64: a(234,290) | active none
; expect-stdout: frame 72: a(234,290)* | active a
; expect-stdout: frame 74: a(234,290)*_ | active a
; expect-stdout: frame 84: a(234,290)* | active a
Include "../../../game/qgf/qgf.bas"
Graphics3D 640, 480, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
CreateCamera()
Restore windows
qgf_readlayout()
previous$ = ""
For frame = 1 To 90
  RenderWorld
  qgf_renderqgf()
  now$ = ""
  For w.twindow = Each twindow
    now = now + w\title + "(" + w\x + "," + w\y + ")"
    If w\active Then now = now + "*"
    If w\minimised Then now = now + "_"
    now = now + " "
  Next
  active$ = "none"
  If Object.twindow(qgf_windowactive) <> Null Then active = Object.twindow(qgf_windowactive)\title
  now = now + "| active " + active
  If now <> previous Then DebugLog "frame " + frame + ": " + now
  previous = now
  Flip
Next

.windows
Data "window", "a", 50, 50, 200, 150, "a", 5, 3, 0, 0, 0, 0
Data "window", "b", 150, 100, 200, 150, "b", 5, 3, 0, 0, 0, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
