; List boxes: items in insertion order, one per 18-pixel row, with a 16-pixel strip at the
; right that scrolls (its arrows, a press along it, or the wheel over the list). Holding
; the left button on a row selects the item shown there.

Const QGF_ROW = 18
Const QGF_STRIP = 16

Function qgf_createlistbox(parent, x, y, width, height, flag1, flag2)
  w.twindow = qgf_parent(parent)
  If w = Null Then Return 0
  l.tlistbox = New tlistbox
  l\id = Handle(l) : l\parent = w\id
  l\x = x : l\y = y : l\width = width : l\height = height : l\flag1 = flag1 : l\flag2 = flag2
  Return l\id
End Function

; picture: a built-in picture number, or -1 for none.
Function qgf_addlistboxitem(list, text$, picture, value)
  If Object.tlistbox(list) = Null Then Return
  i.titem = New titem
  i\id = Handle(i) : i\list = list : i\text = text : i\value = value
  If picture >= 0 Then i\picture = qgf_readrawimage(picture)
End Function

Function qgf_testlistbox$(list)
  l.tlistbox = Object.tlistbox(list)
  If l = Null Then Return ""
  Return l\selected
End Function

Function qgf_killlistbox(list)
  l.tlistbox = Object.tlistbox(list)
  If l = Null Then Return
  For i.titem = Each titem
    If i\list = list
      If i\picture <> 0 Then FreeImage i\picture
      Delete i
    EndIf
  Next
  Delete l
End Function

Function qgf_countitems(list)
  For i.titem = Each titem
    If i\list = list Then n = n + 1
  Next
  Return n
End Function

Function qgf_renderlistboxes(w.twindow)
  If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
  For l.tlistbox = Each tlistbox
    If l\parent = w\id Then qgf_renderlistbox(w, l)
  Next
End Function

Function qgf_renderlistbox(w.twindow, l.tlistbox)
  x = qgf_insidex(w) + l\x : y = qgf_insidey(w) + l\y
  rows = l\height / QGF_ROW
  count = qgf_countitems(l\id)
  qgf_scrolllist(w, l, rows, count)
  qgf_bevel(x, y, l\width - QGF_STRIP, l\height, 6, 1)
  held = qgf_pressstate(w, l\x, l\y, l\width - QGF_STRIP, rows * QGF_ROW) = 2
  Viewport x + 1, y + 1, l\width - QGF_STRIP - 2, l\height - 2
  n = 0
  For i.titem = Each titem
    If i\list = l\id
      row = n - l\top
      If row >= 0 And row < rows
        ry = y + row * QGF_ROW
        If held And qgf_mousey >= ry And qgf_mousey < ry + QGF_ROW Then l\selected = i\text
        If i\text = l\selected And l\selected <> ""
          qgf_schemecolor(1)
          Rect x + 1, ry + 1, l\width - QGF_STRIP - 2, QGF_ROW, 1
        EndIf
        tx = x + 4
        If i\picture <> 0 Then DrawImage i\picture, tx, ry + 1 : tx = tx + ImageWidth(i\picture) + 4
        qgf_schemecolor(3)
        Text tx, ry + QGF_ROW / 2 + 1, i\text, 0, 1
      EndIf
      n = n + 1
    EndIf
  Next
  Viewport 0, 0, GraphicsWidth(), GraphicsHeight()
  qgf_drawstrip(x + l\width - QGF_STRIP, y, l\height, l\top, rows, count)
End Function

; The strip's arrows step a row on the first frame of a press, a press between them jumps
; there, and the wheel over the list scrolls.
Function qgf_scrolllist(w.twindow, l.tlistbox, rows, count)
  lasttop = count - rows
  If lasttop < 0 Then lasttop = 0
  If w\active And w\id = qgf_pointerwindow
    If qgf_mousein(qgf_insidex(w) + l\x, qgf_insidey(w) + l\y, l\width, l\height) Then l\top = l\top - qgf_mousezspeed
  EndIf
  If qgf_pressstate(w, l\x + l\width - QGF_STRIP, l\y, QGF_STRIP, l\height) = 2
    along = qgf_mousey - qgf_insidey(w) - l\y
    If along < QGF_STRIP
      If qgf_mouserealclick_l Then l\top = l\top - 1
    ElseIf along >= l\height - QGF_STRIP
      If qgf_mouserealclick_l Then l\top = l\top + 1
    ElseIf l\height > 3 * QGF_STRIP
      l\top = (along - QGF_STRIP) * (lasttop + 1) / (l\height - 2 * QGF_STRIP)
    EndIf
  EndIf
  If l\top > lasttop Then l\top = lasttop
  If l\top < 0 Then l\top = 0
End Function

Function qgf_drawstrip(x, y, height, top, rows, count)
  qgf_bevel(x, y, QGF_STRIP, height, 2, 1)
  qgf_bevel(x, y, QGF_STRIP, QGF_STRIP, 9, 0)
  qgf_bevel(x, y + height - QGF_STRIP, QGF_STRIP, QGF_STRIP, 9, 0)
  qgf_schemecolor(3)
  For d = 0 To 3
    Line x + 8 - d, y + 5 + d, x + 7 + d, y + 5 + d
    Line x + 8 - d, y + height - 6 - d, x + 7 + d, y + height - 6 - d
  Next
  If count > rows And rows > 0
    track = height - 2 * QGF_STRIP
    size = track * rows / count
    If size < 6 Then size = 6
    at = (track - size) * top / (count - rows)
    qgf_bevel(x + 1, y + QGF_STRIP + at, QGF_STRIP - 2, size, 9, 0)
  EndIf
End Function
