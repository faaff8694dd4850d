; The resolution dialog as it opens, with a mode chosen (its row shown selected and its
; text in the label) and the dialog's pointer. The 1600x1200 modes are left out, as not
; every test display has them. The display is 16 bits, so colours are quantised to 5, 6
; and 5 bits. Checked: the window is centred (its corner, where the title bar starts in
; colour 1, 42 79 156, is at (115, 90), and outside it is the camera's clear colour).
; The pointer is placed by an input script (after the first frame, once the display has
; its size), so that nothing else moves it.
; input: 1 move 300,200
; capture-frame: 4
; expect-stdout: corner 42 79 156 | outside 0 0 0
Include "../../../game/qgf/qgf.bas"
qgf_openscreenres(1, 2, "")
For i.titem = Each titem
  If Instr(i\text, "1600/") Then Delete i
Next
list.tlistbox = Object.tlistbox(qgf_widget("modes"))
list\selected = "Screen resolution  800/600 32 Bits"
qgf_changelabeltextlabel(qgf_widget("choice"), list\selected)
For frame = 1 To 4
  RenderWorld
  qgf_renderqgf()
  If frame = 4 Then DebugLog "corner " + Rgb(ReadPixel(115, 90)) + " | outside " + Rgb(ReadPixel(114, 89))
  Flip
Next

Function Rgb$(argb)
  Return ((argb Shr 16) And 255) + " " + ((argb Shr 8) And 255) + " " + (argb And 255)
End Function
