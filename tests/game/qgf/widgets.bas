; Widgets under the mouse: a slider from 1 to 10 dragged to its left end reads 1 and to
; its right end 10; a check box held for five frames flips once, on the press's first
; frame; a list box selects the item of the row pressed, also after the wheel and then
; its strip's lower arrow each scrolled it a row; a label with "|" draws two lines, one without draws one (bands of rows holding
; the label's colour, read back from the frame).
; layout: widgets.bas widgets
; input: 5 drag w.volume w.volume@left
; input: 20 drag w.volume w.volume@right
; input: 35 hold w.box 5
; input: 45 click w.box
; input: 55 click w.list@row:3
; input: 65 raw mouse wheel -1
; input: 70 click w.list@row:1
; input: 80 click w.list@142,112
; input: 85 click w.list@row:1
; expect-stdout: frame 16: volume 1.0
; expect-stdout: frame 31: volume 10.0
; expect-stdout: frame 37: box 1
; expect-stdout: frame 47: box 0
; expect-stdout: frame 57: list Item 3
; expect-stdout: frame 72: list Item 2
; expect-stdout: frame 87: list Item 3
; expect-stdout: label "One|Two": 2 lines; label "Single": 1 lines
Include "../../../game/qgf/qgf.bas"
Graphics3D 640, 480, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
CreateCamera()
Restore widgets
qgf_readlayout()
For i = 1 To 8
  qgf_addlistboxitem(qgf_widget("w.list"), "Item " + i, -1, i)
Next
volume = qgf_widget("w.volume") : box = qgf_widget("w.box") : list = qgf_widget("w.list")
For frame = 1 To 95
  RenderWorld
  qgf_renderqgf()
  If frame = 16 Or frame = 31 Then DebugLog "frame " + frame + ": volume " + qgf_testslider(volume)
  If qgf_testcheckbox(box) <> lastbox Then DebugLog "frame " + frame + ": box " + qgf_testcheckbox(box)
  lastbox = qgf_testcheckbox(box)
  If qgf_testlistbox(list) <> lastitem$ Then DebugLog "frame " + frame + ": list " + qgf_testlistbox(list)
  lastitem = qgf_testlistbox(list)
  If frame = 95
    window.twindow = Object.twindow(qgf_widget("w"))
    two$ = "label " + Chr(34) + "One|Two" + Chr(34) + ": " + InkLines(window, qgf_widget("w.two")) + " lines"
    DebugLog two + "; label " + Chr(34) + "Single" + Chr(34) + ": " + InkLines(window, qgf_widget("w.one")) + " lines"
  EndIf
  Flip
Next

; The bands of consecutive rows, below a label's place, holding yellow ink (the labels are
; yellow on the window's blue; anti-aliased edges are blends of the two).
Function InkLines(w.twindow, label)
  l.ttextlabel = Object.ttextlabel(label)
  For y = w\y + l\y + 4 To w\y + l\y + 80
    ink = 0
    For x = w\x + l\x + 2 To w\x + l\x + 70
      argb = ReadPixel(x, y)
      If ((argb Shr 16) And 255) > 160 And ((argb Shr 8) And 255) > 160 And (argb And 255) < 96 Then ink = 1
    Next
    If ink And Not inkabove Then bands = bands + 1
    inkabove = ink
  Next
  Return bands
End Function

.widgets
Data "window", "w", 20, 20, 400, 300, "Widgets", 5, 0, 0, 0, 0, 0
Data "slider", "w.volume", 10, 10, 150, 20, "Music", 1, 10, 5, 255, 0, 0
Data "checkbox", "w.box", 10, 40, 0, 0, "Tick", 0, 0, 0, 0, 0, 0
Data "listbox", "w.list", 200, 10, 150, 120, "", 0, 0, 0, 0, 0, 0
Data "label", "w.two", 10, 150, 0, 0, "One|Two", 1, 1, 0, 255, 255, 0
Data "label", "w.one", 100, 150, 0, 0, "Single", 1, 1, 0, 255, 255, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
