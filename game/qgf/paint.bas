; The pre-drawn faces of windows and widgets, drawn in the scheme's colours when a widget
; is made and again when the scheme changes (qgf_regenerateqgf). Faces are drawn opaque
; (DrawBlock), so black in them is black; only pictures with a mask use DrawImage.

Global qgf_paintsaved

; Draw into image until qgf_endpaint.
Function qgf_beginpaint(image)
  qgf_paintsaved = GraphicsBuffer()
  SetBuffer ImageBuffer(image)
  If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
End Function

Function qgf_endpaint()
  SetBuffer qgf_paintsaved
End Function

; A box filled with scheme colour fill, its edges light (5) and dark (6); sunken swaps them.
Function qgf_bevel(x, y, w, h, fill, sunken)
  qgf_schemecolor(fill)
  Rect x, y, w, h, 1
  light = 5 : dark = 6
  If sunken Then light = 6 : dark = 5
  qgf_schemecolor(light)
  Line x, y, x + w - 1, y
  Line x, y, x, y + h - 1
  qgf_schemecolor(dark)
  Line x, y + h - 1, x + w - 1, y + h - 1
  Line x + w - 1, y, x + w - 1, y + h - 1
End Function

; A title bar from scheme colour c1 at the left to c2 at the right, with the window icon.
Function qgf_paintbar(w, c1, c2, icon)
  r1 = qgf_getred(qgf_schemecolors[c1]) : g1 = qgf_getgreen(qgf_schemecolors[c1]) : b1 = qgf_getblue(qgf_schemecolors[c1])
  r2 = qgf_getred(qgf_schemecolors[c2]) : g2 = qgf_getgreen(qgf_schemecolors[c2]) : b2 = qgf_getblue(qgf_schemecolors[c2])
  For x = 0 To w - 1
    t# = Float(x) / w
    Color r1 + (r2 - r1) * t, g1 + (g2 - g1) * t, b1 + (b2 - b1) * t
    Line x, 0, x, 20
  Next
  qgf_schemecolor(6)
  Line 0, 20, w - 1, 20
  If icon <> 0 Then DrawImage icon, 3, 2
End Function

; A centred text in colour 3 over a shadow in colour 0.
Function qgf_painttext(x, y, text$)
  qgf_schemecolor(0)
  Text x + 1, y + 1, text, 1, 1
  qgf_schemecolor(3)
  Text x, y, text, 1, 1
End Function

Function qgf_paintwindow(w.twindow)
  If w\image <> 0 Then FreeImage w\image
  If w\inactiveimage <> 0 Then FreeImage w\inactiveimage
  w\image = 0 : w\inactiveimage = 0
  If w\style = 99 Then Return   ; the screen's virtual parent has no face
  icon = qgf_readrawimage(49 + w\icon)
  If icon = 0 Then icon = qgf_readrawimage(55)
  w\image = CreateImage(w\width, w\height)
  qgf_beginpaint(w\image)
  qgf_bevel(0, 0, w\width, w\height, 2, 0)
  qgf_paintbar(w\width, 1, 9, icon)
  qgf_endpaint()
  w\inactiveimage = CreateImage(w\width, 21)
  qgf_beginpaint(w\inactiveimage)
  qgf_paintbar(w\width, 7, 6, icon)
  qgf_endpaint()
  FreeImage icon
End Function

; A button face w x h with its label; a gadget (1 close, 2 minimise) draws its sign instead.
Function qgf_paintbutton(b.tbutton)
  If b\image <> 0 Then FreeImage b\image
  If b\pressedimage <> 0 Then FreeImage b\pressedimage
  b\image = CreateImage(b\width, b\height)
  b\pressedimage = CreateImage(b\width, b\height)
  For pressed = 0 To 1
    image = b\image
    If pressed Then image = b\pressedimage
    qgf_beginpaint(image)
    fill = 9
    If pressed Then fill = 2
    qgf_bevel(0, 0, b\width, b\height, fill, pressed)
    If b\style = 2 Then qgf_schemecolor(6) : Rect 0, 0, b\width, b\height, 0
    cx = b\width / 2 + pressed : cy = b\height / 2 + pressed
    Select b\gadget
      Case 1
        qgf_schemecolor(3)
        Line cx - 4, cy - 4, cx + 3, cy + 3 : Line cx - 3, cy - 4, cx + 4, cy + 3
        Line cx + 3, cy - 4, cx - 4, cy + 3 : Line cx + 4, cy - 4, cx - 3, cy + 3
      Case 2
        qgf_schemecolor(3)
        Rect cx - 4, cy + 2, 8, 2, 1
      Default
        qgf_painttext(cx, cy, b\label)
    End Select
    qgf_endpaint()
  Next
End Function

; A raised face w x h (normal) and its sunken twin (pressed), without a label.
Function qgf_paintfaces(w, h, normal, pressed)
  qgf_beginpaint(normal)
  qgf_bevel(0, 0, w, h, 9, 0)
  qgf_endpaint()
  qgf_beginpaint(pressed)
  qgf_bevel(0, 0, w, h, 2, 1)
  qgf_endpaint()
End Function

Function qgf_painticon(i.ticon)
  If i\image <> 0 Then FreeImage i\image
  If i\pressedimage <> 0 Then FreeImage i\pressedimage
  If i\swatch <> 0 Then FreeImage i\swatch
  i\image = CreateImage(i\width, i\height)
  i\pressedimage = CreateImage(i\width, i\height)
  qgf_paintfaces(i\width, i\height, i\image, i\pressedimage)
  inset = 2
  If i\style = 3 Then inset = 1
  i\swatch = CreateImage(i\width - 2 * inset, i\height - 2 * inset)
  qgf_paintswatch(i)
End Function

Function qgf_paintswatch(i.ticon)
  qgf_beginpaint(i\swatch)
  qgf_color(i\colour)
  Rect 0, 0, ImageWidth(i\swatch), ImageHeight(i\swatch), 1
  qgf_endpaint()
End Function

; The bitmap button's picture on a raised face, and sunken by a pixel when pressed.
Function qgf_paintbitmapbutton(b.tbitmapbutton)
  If b\image <> 0 Then FreeImage b\image
  If b\pressedimage <> 0 Then FreeImage b\pressedimage
  b\image = CreateImage(b\width, b\height)
  b\pressedimage = CreateImage(b\width, b\height)
  qgf_beginpaint(b\image)
  qgf_schemecolor(6)
  Rect 0, 0, b\width, b\height, 1
  DrawBlock b\picture, 0, 0
  qgf_endpaint()
  qgf_beginpaint(b\pressedimage)
  qgf_schemecolor(6)
  Rect 0, 0, b\width, b\height, 1
  DrawBlock b\picture, 1, 1
  qgf_endpaint()
End Function

; The style's slider background stretched over the slider.
Function qgf_paintslider(s.tslider)
  If s\image <> 0 Then FreeImage s\image
  s\image = qgf_readrawimage(799 + s\style)
  If s\image = 0
    s\image = CreateImage(s\width, s\height)
    qgf_beginpaint(s\image)
    qgf_bevel(0, 0, s\width, s\height, 2, 1)
    qgf_endpaint()
  Else
    ResizeImage s\image, s\width, s\height
  EndIf
End Function

Function qgf_paintcheckbox(c.tcheckbox)
  If c\image <> 0 Then FreeImage c\image
  If c\tickedimage <> 0 Then FreeImage c\tickedimage
  c\image = CreateImage(15, 15)
  c\tickedimage = CreateImage(15, 15)
  For ticked = 0 To 1
    image = c\image
    If ticked Then image = c\tickedimage
    qgf_beginpaint(image)
    qgf_bevel(0, 0, 15, 15, 5, 1)
    If ticked
      qgf_schemecolor(6)
      For d = 0 To 1
        Line 3, 6 + d, 6, 9 + d
        Line 6, 9 + d, 11, 4 + d
      Next
    EndIf
    qgf_endpaint()
  Next
End Function

; Every pre-drawn face again, in the current scheme's colours.
Function qgf_regenerateqgf()
  For w.twindow = Each twindow
    qgf_paintwindow(w)
  Next
  For b.tbutton = Each tbutton
    qgf_paintbutton(b)
  Next
  For p.tbitmapbutton = Each tbitmapbutton
    qgf_paintbitmapbutton(p)
  Next
  For i.ticon = Each ticon
    qgf_painticon(i)
  Next
  For s.tslider = Each tslider
    qgf_paintslider(s)
  Next
  For c.tcheckbox = Each tcheckbox
    qgf_paintcheckbox(c)
  Next
End Function
