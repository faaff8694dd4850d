; Labels, sliders, check boxes, images and the colour picker's gauge.

; ----- labels: lines split at "|"; alignment 1 left, 2 centred; look 2 adds a shadow -----

Function qgf_createlabeltext(parent, x, y, text$, align, look, r, g, b)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  l.ttextlabel = New ttextlabel
  l\id = Handle(l) : l\parent = w\id
  l\x = x : l\y = y : l\text = text : l\align = align : l\look = look
  l\red = r : l\green = g : l\blue = b
  Return l\id
End Function

Function qgf_changelabeltextlabel(label, text$)
  l.ttextlabel = Object.ttextlabel(label)
  If l <> Null Then l\text = text
End Function

Function qgf_changelabeltextcolor(label, r, g, b)
  l.ttextlabel = Object.ttextlabel(label)
  If l = Null Then Return
  l\red = r : l\green = g : l\blue = b
End Function

Function qgf_killlabeltext(label)
  l.ttextlabel = Object.ttextlabel(label)
  If l <> Null Then Delete l
End Function

; Line n (from 1) of a label stands n line heights below the label's place.
Function qgf_renderlabels(w.twindow)
  If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
  lineheight = qgf_textheight + 1
  For l.ttextlabel = Each ttextlabel
    If l\parent = w\id
      x = w\x + l\x + 2 : y = w\y + l\y + 4
      rest$ = l\text : n = 1
      Repeat
        bar = Instr(rest, "|")
        part$ = rest
        If bar > 0 Then part = Left(rest, bar - 1) : rest = Mid(rest, bar + 1)
        lx = x
        If l\align = 2 Then lx = x - StringWidth(part) / 2
        ly = y + n * lineheight
        If l\look = 2 Then qgf_schemecolor(0) : Text lx + 1, ly + 1, part
        Color l\red, l\green, l\blue
        Text lx, ly, part
        n = n + 1
      Until bar = 0
    EndIf
  Next
End Function

; ----- sliders: a value from low to high set by dragging across the track -----

Function qgf_createslider(parent, x, y, width, height, low#, high#, value#, whole, label$, style, r, g, b)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  s.tslider = New tslider
  s\id = Handle(s) : s\parent = w\id
  s\x = x : s\y = y : s\width = width + 2 : s\height = height
  s\low = low : s\high = high : s\value = value : s\whole = whole
  s\label = label : s\style = style : s\red = r : s\green = g : s\blue = b
  qgf_paintslider(s)
  Return s\id
End Function

Function qgf_killslider(slider)
  s.tslider = Object.tslider(slider)
  If s = Null Then Return
  FreeImage s\image
  Delete s
End Function

Function qgf_testslider#(slider)
  s.tslider = Object.tslider(slider)
  If s = Null Then Return 0
  Return s\value
End Function

Function qgf_rendersliders(w.twindow)
  If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
  For s.tslider = Each tslider
    If s\parent = w\id Then qgf_renderslider(w, s)
  Next
End Function

Function qgf_renderslider(w.twindow, s.tslider)
  tx = qgf_insidex(w) + s\x : ty = qgf_insidey(w) + s\y
  span = s\width - 4
  If Not s\ready
    If s\high <> s\low Then s\knob = (s\value - s\low) * span / (s\high - s\low)
    If s\knob < 0 Then s\knob = 0
    If s\knob > span Then s\knob = span
    s\ready = 1
  EndIf
  If qgf_pressstate(w, s\x, s\y, s\width, s\height) = 2
    s\knob = qgf_mousex - 3 - tx
    If s\knob < 0 Then s\knob = 0
    If s\knob > span Then s\knob = span
    s\value = s\low + (s\high - s\low) * Float(s\knob) / span
    If MouseY() <> ty + s\height / 2 Then MoveMouse MouseX(), ty + s\height / 2
  EndIf
  DrawBlock s\image, tx, ty
  If s\knob > 0
    Color s\red, s\green, s\blue
    Rect tx + 2, ty + 2, s\knob, s\height - 4, 1
    qgf_schemecolor(5)
    Line tx + 2, ty + 2, tx + 1 + s\knob, ty + 2
    qgf_schemecolor(6)
    Line tx + 2, ty + s\height - 3, tx + 1 + s\knob, ty + s\height - 3
    Line tx + 1 + s\knob, ty + 2, tx + 1 + s\knob, ty + s\height - 3
  EndIf
  shown$ = s\value
  If s\whole Then shown = Int(s\value)
  qgf_schemecolor(3)
  Text tx + s\width / 2, ty + s\height / 2, s\label + " : " + shown, 1, 1
End Function

; ----- check boxes: the first frame of a press inside flips the state -----

Function qgf_createcheckbox(parent, x, y, state, label$)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  c.tcheckbox = New tcheckbox
  c\id = Handle(c) : c\parent = w\id
  c\x = x : c\y = y : c\state = state <> 0 : c\label = label
  If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
  c\width = StringWidth(label) + 18 : c\height = 15
  qgf_paintcheckbox(c)
  Return c\id
End Function

Function qgf_killcheckbox(box)
  c.tcheckbox = Object.tcheckbox(box)
  If c = Null Then Return
  FreeImage c\image : FreeImage c\tickedimage
  Delete c
End Function

Function qgf_testcheckbox(box)
  c.tcheckbox = Object.tcheckbox(box)
  If c = Null Then Return 0
  Return c\state
End Function

Function qgf_rendercheckboxes(w.twindow)
  If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
  For c.tcheckbox = Each tcheckbox
    If c\parent = w\id
      If qgf_mouserealclick_l And qgf_pressstate(w, c\x, c\y, c\width, c\height) = 2 Then c\state = Not c\state
      x = qgf_insidex(w) + c\x : y = qgf_insidey(w) + c\y
      If c\state Then DrawBlock c\tickedimage, x, y Else DrawBlock c\image, x, y
      qgf_schemecolor(3)
      Text x + 18, y + 7, c\label, 0, 1
    EndIf
  Next
End Function

; ----- images: a picture in a frame of width - 1 by height - 1 -----

; picture: an image the caller keeps (the widget draws its own copy, resized when its size
; is not width - 1 by height - 1), or 0 for an empty image.
Function qgf_createimagefrom(parent, x, y, width, height, picture)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  m.timage = New timage
  m\id = Handle(m) : m\parent = w\id
  m\x = x : m\y = y : m\width = width : m\height = height
  If picture = 0
    m\picture = CreateImage(width - 1, height - 1)
  Else
    m\picture = CopyImage(picture)
    If ImageWidth(picture) <> width - 1 Or ImageHeight(picture) <> height - 1 Then ResizeImage m\picture, width - 1, height - 1
  EndIf
  Return m\id
End Function

Function qgf_killimage(image)
  m.timage = Object.timage(image)
  If m = Null Then Return
  FreeImage m\picture
  Delete m
End Function

Function qgf_renderimages(w.twindow)
  For m.timage = Each timage
    If m\parent = w\id Then DrawBlock m\picture, qgf_insidex(w) + m\x, qgf_insidey(w) + m\y
  Next
End Function

; ----- the colour picker's gauge: a sunken swatch of a mixed colour -----

Function qgf_creategauge(parent, x, y, width, height)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  g.tgauge = New tgauge
  g\id = Handle(g) : g\parent = w\id
  g\x = x : g\y = y : g\width = width : g\height = height
  Return g\id
End Function

Function qgf_rendergauges(w.twindow)
  For g.tgauge = Each tgauge
    If g\parent = w\id
      x = qgf_insidex(w) + g\x : y = qgf_insidey(w) + g\y
      qgf_schemecolor(6)
      Rect x, y, g\width, g\height, 0
      Color g\red, g\green, g\blue
      Rect x + 1, y + 1, g\width - 2, g\height - 2, 1
    EndIf
  Next
End Function
