; Buttons: held over it gives state 2 (qgf_testbuttonpressed 1 on every held frame), the
; frame after the release 3 (qgf_testbutton 1), and a button of a window that is not
; active never reaches 2 or 3: first one covered by the front window, then one while a
; modal box is open (ended at frame 48). A press on the lower window activates it in the
; same frame, so its button is held at once. A bitmap button and a colour icon report
; their release the same way. Each line is a frame whose states are not all idle or whose
; active window changed; the toolkit sees a press one frame after the script's event.
; layout: buttons.bas buttons
; input: 5 hold back.covered 3
; input: 15 hold back.go 4
; input: 30 click front@250,150
; input: 40 hold back.go 3
; input: 50 click back.bitmap
; input: 56 click back.icon
; expect-stdout: frame 1: active front go 1/0/0 covered 1/0/0
; expect-stdout: frame 17: active back go 2/1/0 covered 1/0/0
; expect-stdout: frame 18: active back go 2/1/0 covered 1/0/0
; expect-stdout: frame 19: active back go 2/1/0 covered 1/0/0
; expect-stdout: frame 20: active back go 2/1/0 covered 1/0/0
; expect-stdout: frame 21: active back go 3/0/1 covered 1/0/0
; expect-stdout: frame 32: active front go 1/0/0 covered 1/0/0
; expect-stdout: frame 52: active back go 1/0/0 covered 1/0/0
; expect-stdout: frame 54: bitmap button used
; expect-stdout: frame 60: colour icon used
Include "../../../game/qgf/qgf.bas"
Graphics3D 640, 480, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
CreateCamera()
Restore buttons
qgf_readlayout()
go.tbutton = Object.tbutton(qgf_widget("back.go"))
covered.tbutton = Object.tbutton(qgf_widget("back.covered"))
lastactive$ = ""
For frame = 1 To 70
  If frame = 36 Then qgf_requester = 1   ; a modal box: nothing else can be activated
  If frame = 48 Then qgf_requester = 0
  RenderWorld
  qgf_renderqgf()
  active$ = Object.twindow(qgf_windowactive)\title
  If go\state <> 1 Or covered\state <> 1 Or active <> lastactive
    line$ = "frame " + frame + ": active " + active
    line = line + " go " + go\state + "/" + qgf_testbuttonpressed(go\id) + "/" + qgf_testbutton(go\id)
    line = line + " covered " + covered\state + "/" + qgf_testbuttonpressed(covered\id) + "/" + qgf_testbutton(covered\id)
    DebugLog line
  EndIf
  lastactive = active
  If qgf_testbitmapbutton(qgf_widget("back.bitmap")) Then DebugLog "frame " + frame + ": bitmap button used"
  If qgf_testicon(qgf_widget("back.icon")) Then DebugLog "frame " + frame + ": colour icon used"
  Flip
Next

.buttons
Data "window", "back", 40, 40, 300, 200, "back", 5, 0, 0, 0, 0, 0
Data "button", "back.go", 10, 10, 100, 20, "Go", 0, 0, 0, 0, 0, 0
Data "button", "back.covered", 10, 100, 100, 20, "Covered", 0, 0, 0, 0, 0, 0
Data "bitmapbutton", "back.bitmap", 130, 10, 0, 0, "", 52, 0, 0, 0, 0, 0
Data "coloricon", "back.icon", 160, 10, 19, 19, "", 0, 0, 0, 255, 0, 0
Data "window", "front", 100, 120, 300, 200, "front", 5, 0, 0, 0, 0, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
