; The modal boxes: qgf_msgbox and the colour picker qgf_getcolor. While one is open the
; toolkit is modal (qgf_requester): no other window can be activated, and the box runs its
; own frames until one of its buttons is released.

; kind 0: Ok; 1: Yes, No; 2: Yes, No, Cancel. Answers 0 Ok, 1 Yes, 2 No, 3 Cancel.
Function qgf_msgbox(title$, text$, kind)
  If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
  width = StringWidth(title)
  If StringWidth(text) > width Then width = StringWidth(text)
  width = width + 20
  If width < 230 Then width = 230
  height = 100
  box = qgf_createwindow((GraphicsWidth() - width) / 2, (GraphicsHeight() - height) / 2, width, height, qgf_guistyle, 6, title, 1, 0)
  by = height - 55
  Local answers%[3]
  For i = 0 To 3
    answers[i] = 0
  Next
  Select kind
    Case 1
      answers[1] = qgf_createbutton(box, 10, by, 60, 20, qgf_text(14), qgf_guistyle)
      answers[2] = qgf_createbutton(box, width - 74, by, 60, 20, qgf_text(15), qgf_guistyle)
    Case 2
      answers[1] = qgf_createbutton(box, 10, by, 60, 20, qgf_text(14), qgf_guistyle)
      answers[2] = qgf_createbutton(box, (width - 60) / 2, by, 60, 20, qgf_text(15), qgf_guistyle)
      answers[3] = qgf_createbutton(box, width - 74, by, 60, 20, qgf_text(16), qgf_guistyle)
    Default
      answers[0] = qgf_createbutton(box, (width - 60) / 2, by, 60, 20, qgf_text(13), qgf_guistyle)
  End Select
  qgf_createlabeltext(box, width / 2 - 2, 20, text, 2, 1, qgf_getred(qgf_color03), qgf_getgreen(qgf_color03), qgf_getblue(qgf_color03))
  qgf_requester = 1
  DebugLog "qgf_msgbox: " + title
  answer = -1
  Repeat
    UpdateWorld 1
    RenderWorld 1
    qgf_renderqgf()
    Flip 1
    For i = 0 To 3
      If qgf_testbutton(answers[i]) Then answer = i
    Next
  Until answer >= 0
  qgf_killwindow(box)
  qgf_requester = 0
  DebugLog "qgf_msgbox: answer " + answer
  Return answer
End Function

; The colour picker: three sliders over the colour object's components and a swatch of
; their mix. Ok stores the rounded slider values into the colour; Cancel leaves it.
Function qgf_getcolor(colour)
  If Object.qgf_tcolor(colour) = Null Then Return
  Restore qgf_colorpicker
  qgf_readlayout()
  picker = qgf_widget("picker")
  red.tslider = Object.tslider(qgf_widget("picker.red"))
  green.tslider = Object.tslider(qgf_widget("picker.green"))
  blue.tslider = Object.tslider(qgf_widget("picker.blue"))
  mix.tgauge = Object.tgauge(qgf_widget("picker.mix"))
  red\value = qgf_getred(colour) : green\value = qgf_getgreen(colour) : blue\value = qgf_getblue(colour)
  ok = qgf_widget("picker.ok") : cancel = qgf_widget("picker.cancel")
  qgf_requester = 1
  Repeat
    RenderWorld 1
    mix\red = red\value : mix\green = green\value : mix\blue = blue\value
    qgf_renderqgf()
    Flip 1
    If qgf_testbutton(ok) Then qgf_setcolor(colour, Int(red\value), Int(green\value), Int(blue\value))
  Until qgf_testbutton(ok) Or qgf_testbutton(cancel)
  qgf_killwindow(picker)
  qgf_requester = 0
End Function

.qgf_colorpicker
Data "window", "picker", -1, -1, 200, 160, "@17", 3, 1, 0, 0, 0, 0
Data "button", "picker.ok", 5, 105, 70, 20, "@18", 0, 0, 0, 0, 0, 0
Data "button", "picker.cancel", 120, 105, 70, 20, "@19", 0, 0, 0, 0, 0, 0
Data "slider", "picker.red", 5, 10, 100, 20, "@20", 0, 255, 0, 255, 0, 0
Data "slider", "picker.green", 5, 37, 100, 20, "@21", 0, 255, 0, 0, 255, 0
Data "slider", "picker.blue", 5, 65, 100, 20, "@22", 0, 255, 0, 0, 0, 255
Data "gauge", "picker.mix", 113, 10, 79, 75, "", 0, 0, 0, 0, 0, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
