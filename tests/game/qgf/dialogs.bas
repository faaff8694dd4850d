; Modal boxes: qgf_msgbox answers 0 for Ok, 1 Yes, 2 No, 3 Cancel in its kinds 0, 1 and 2
; (each box 230 wide, the least, for these short texts); the colour picker's Ok stores
; the rounded slider values and Cancel leaves the colour as it was. A press 50 pixels
; into the red slider's track sets 255 x (50 - 3) / (102 - 4) = 122.3, stored as 122; one
; 80 pixels into the green slider 200.4, left by Cancel and then stored by Ok as 200.
; layout: ../../../game/qgf/dialogs.bas qgf_colorpicker
; msgbox: zero 0 230
; msgbox: one 1 230
; msgbox: two 2 230
; env: QUENDEL_MAX_FRAMES=400
; input: 3 click zero.ok
; input: 15 click one.yes
; input: 27 click one.no
; input: 39 click two.cancel
; input: 51 click two.no
; input: 63 click picker.red@50,10
; input: 70 click picker.ok
; input: 82 click picker.green@80,10
; input: 89 click picker.cancel
; input: 101 click picker.green@80,10
; input: 108 click picker.ok
; expect-stdout: qgf_msgbox: Zero
; expect-stdout: qgf_msgbox: answer 0
; expect-stdout: qgf_msgbox: One
; expect-stdout: qgf_msgbox: answer 1
; expect-stdout: qgf_msgbox: One
; expect-stdout: qgf_msgbox: answer 2
; expect-stdout: qgf_msgbox: Two
; expect-stdout: qgf_msgbox: answer 3
; expect-stdout: qgf_msgbox: Two
; expect-stdout: qgf_msgbox: answer 2
; expect-stdout: answers 0 1 2 3 2
; expect-stdout: after Ok: 122 20 30
; expect-stdout: after Cancel: 122 20 30
; expect-stdout: after the same press and Ok: 122 200 30
; expect-stdout: windows left: 0
Include "../../../game/qgf/qgf.bas"
Graphics3D 640, 480, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
CreateCamera()
a0 = qgf_msgbox("Zero", "Kind 0", 0)
a1 = qgf_msgbox("One", "Kind 1", 1)
a2 = qgf_msgbox("One", "Kind 1", 1)
a3 = qgf_msgbox("Two", "Kind 2", 2)
a4 = qgf_msgbox("Two", "Kind 2", 2)
DebugLog "answers " + a0 + " " + a1 + " " + a2 + " " + a3 + " " + a4
c = qgf_createcolor(10, 20, 30)
qgf_getcolor(c)
DebugLog "after Ok: " + qgf_getred(c) + " " + qgf_getgreen(c) + " " + qgf_getblue(c)
qgf_getcolor(c)
DebugLog "after Cancel: " + qgf_getred(c) + " " + qgf_getgreen(c) + " " + qgf_getblue(c)
qgf_getcolor(c)
DebugLog "after the same press and Ok: " + qgf_getred(c) + " " + qgf_getgreen(c) + " " + qgf_getblue(c)
For w.twindow = Each twindow
  n = n + 1
Next
DebugLog "windows left: " + n
