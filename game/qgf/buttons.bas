; Buttons, bitmap buttons and colour icons: each frame a widget is held (state 2) while the
; left button is down over it, released (3) on the first frame after, idle (1) otherwise,
; and only in the active window under the pointer. The tests read the last drawn frame.

; The state of a widget w x h at (x, y) inside window w.
Function qgf_pressstate(w.twindow, x, y, width, height)
  If Not w\active Or w\id <> qgf_pointerwindow Then Return 1
  If qgf_requester And w\id <> qgf_windowactive Then Return 1
  If Not qgf_mousein(qgf_insidex(w) + x, qgf_insidey(w) + y, width, height) Then Return 1
  If qgf_mouseclicked_l Then Return 2
  If qgf_mouserelease_l Then Return 3
  Return 1
End Function

; Draws the idle or the pressed face; the release frame draws nothing.
Function qgf_drawface(w.twindow, x, y, state, normal, pressed)
  If state = 1 Then DrawBlock normal, qgf_insidex(w) + x, qgf_insidey(w) + y
  If state = 2 Then DrawBlock pressed, qgf_insidex(w) + x, qgf_insidey(w) + y
End Function

Function qgf_createbutton(parent, x, y, width, height, label$, style)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  b.tbutton = New tbutton
  b\id = Handle(b) : b\parent = w\id
  b\x = x : b\y = y : b\width = width : b\height = height : b\label = label : b\style = style : b\state = 1
  qgf_paintbutton(b)
  Return b\id
End Function

Function qgf_killbutton(button)
  b.tbutton = Object.tbutton(button)
  If b = Null Then Return
  FreeImage b\image : FreeImage b\pressedimage
  Delete b
End Function

Function qgf_renderbuttons(w.twindow)
  For b.tbutton = Each tbutton
    If b\parent = w\id And (b\gadget <> 0 Or Not w\minimised)
      b\state = qgf_pressstate(w, b\x, b\y, b\width + 2, b\height + 2)
      qgf_drawface(w, b\x, b\y, b\state, b\image, b\pressedimage)
    EndIf
  Next
End Function

Function qgf_testbutton(button)
  b.tbutton = Object.tbutton(button)
  If b = Null Then Return 0
  Return b\state = 3 Or b\state = 4
End Function

Function qgf_testbuttonpressed(button)
  b.tbutton = Object.tbutton(button)
  If b = Null Then Return 0
  Return b\state = 2
End Function

; A button showing a picture (an image the caller keeps; the button draws its own copy),
; one pixel larger than the picture each way.
Function qgf_createbitmapbuttonfrom(parent, x, y, picture, style)
  w.twindow = qgf_parent(parent)
  If w = Null Or picture = 0 Then Return 0
  b.tbitmapbutton = New tbitmapbutton
  b\id = Handle(b) : b\parent = w\id
  b\picture = CopyImage(picture)
  b\x = x : b\y = y : b\width = ImageWidth(picture) + 1 : b\height = ImageHeight(picture) + 1
  b\style = style : b\state = 1
  qgf_paintbitmapbutton(b)
  Return b\id
End Function

Function qgf_killbitmapbutton(button)
  b.tbitmapbutton = Object.tbitmapbutton(button)
  If b = Null Then Return
  FreeImage b\image : FreeImage b\pressedimage : FreeImage b\picture
  Delete b
End Function

Function qgf_renderbitmapbuttons(w.twindow)
  For b.tbitmapbutton = Each tbitmapbutton
    If b\parent = w\id
      b\state = qgf_pressstate(w, b\x, b\y, b\width, b\height)
      qgf_drawface(w, b\x, b\y, b\state, b\image, b\pressedimage)
    EndIf
  Next
End Function

Function qgf_testbitmapbutton(button)
  b.tbitmapbutton = Object.tbitmapbutton(button)
  If b = Null Then Return 0
  Return b\state = 3 Or b\state = 4
End Function

; A button face with a swatch of a colour object's colour.
Function qgf_createcoloricon(parent, x, y, width, height, colour, style)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  i.ticon = New ticon
  i\id = Handle(i) : i\parent = w\id
  i\x = x : i\y = y : i\width = width : i\height = height : i\colour = colour : i\style = style : i\state = 1
  qgf_painticon(i)
  Return i\id
End Function

Function qgf_changecoloricon(icon, colour)
  i.ticon = Object.ticon(icon)
  If i = Null Then Return
  i\colour = colour
  qgf_paintswatch(i)
End Function

Function qgf_killicon(icon)
  i.ticon = Object.ticon(icon)
  If i = Null Then Return
  FreeImage i\image : FreeImage i\pressedimage : FreeImage i\swatch
  If i\owned Then Delete Object.qgf_tcolor(i\colour)
  Delete i
End Function

Function qgf_rendericons(w.twindow)
  For i.ticon = Each ticon
    If i\parent = w\id
      i\state = qgf_pressstate(w, i\x, i\y, i\width, i\height)
      qgf_drawface(w, i\x, i\y, i\state, i\image, i\pressedimage)
      inset = 2
      If i\style = 3 Then inset = 1
      If i\state <> 3 Then DrawBlock i\swatch, qgf_insidex(w) + i\x + inset, qgf_insidey(w) + i\y + inset
    EndIf
  Next
End Function

Function qgf_testicon(icon)
  i.ticon = Object.ticon(icon)
  If i = Null Then Return 0
  Return i\state = 3 Or i\state = 4
End Function
