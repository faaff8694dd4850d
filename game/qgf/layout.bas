; Layout tables: windows and widgets described by Data records, so that a program and the
; input generator of its tests (tests/game/qgfinput.py) read one table. After
; "Restore label", qgf_readlayout() creates every record up to "end" and names each
; widget, for qgf_widget(name). A record is
;   kind, name, x, y, width, height, text, a, b, c, d, e, f
; with a text "@n" standing for the toolkit's text n in the current language, and
;   window     x or y -1 centres it on the screen; a icon, b gadgets (1 minimise, 2 close, 3 both)
;   screen     what follows goes on the screen (parent 0)
;   button     a style (0: the toolkit's)
;   bitmapbutton a built-in picture number, b style
;   coloricon  d, e, f the colour (a new colour object), a style
;   label      a alignment, b look, d, e, f colour
;   slider     a minimum, b maximum, c value, d, e, f colour (integer display)
;   checkbox   a state
;   listbox    a, b the two flags
;   image      a built-in picture number, or -1 for an empty image
;   gauge      the colour picker's swatch
; Widgets go into the window of the last window record.

Type qgf_trecord
  Field kind$, name$, x, y, width, height, text$, a, b, c, d, e, f
End Type

; The whole table is read before anything is made: making widgets reads the built-in
; pictures, which moves the data pointer.
Function qgf_readlayout()
  Repeat
    r.qgf_trecord = New qgf_trecord
    Read r\kind, r\name, r\x, r\y, r\width, r\height, r\text, r\a, r\b, r\c, r\d, r\e, r\f
  Until r\kind = "end"
  Delete r
  parent = 0
  For r = Each qgf_trecord
    kind$ = r\kind : name$ = r\name : x = r\x : y = r\y : width = r\width : height = r\height
    text$ = r\text : a = r\a : b = r\b : c = r\c : d = r\d : e = r\e : f = r\f
    Delete r
    If Left(text, 1) = "@" Then text = qgf_text(Int(Mid(text, 2)))
    widgetstyle = b
    If widgetstyle = 0 Then widgetstyle = qgf_guistyle
    widget = 0
    Select kind
      Case "window"
        If x = -1 Then x = (GraphicsWidth() - width) / 2
        If y = -1 Then y = (GraphicsHeight() - height) / 2
        parent = qgf_createwindow(x, y, width, height, qgf_guistyle, a, text, b And 1, (b And 2) <> 0)
        widget = parent
      Case "screen"
        parent = 0
      Case "button"
        widgetstyle = a
        If widgetstyle = 0 Then widgetstyle = qgf_guistyle
        widget = qgf_createbutton(parent, x, y, width, height, text, widgetstyle)
      Case "bitmapbutton"
        picture = qgf_readrawimage(a)
        widget = qgf_createbitmapbuttonfrom(parent, x, y, picture, widgetstyle)
        If picture <> 0 Then FreeImage picture
      Case "coloricon"
        widgetstyle = a
        If widgetstyle = 0 Then widgetstyle = qgf_guistyle
        widget = qgf_createcoloricon(parent, x, y, width, height, qgf_createcolor(d, e, f), widgetstyle)
        icon.ticon = Object.ticon(widget)
        icon\owned = 1
      Case "label"
        widget = qgf_createlabeltext(parent, x, y, text, a, b, d, e, f)
      Case "slider"
        widget = qgf_createslider(parent, x, y, width, height, a, b, c, 1, text, qgf_guistyle, d, e, f)
      Case "checkbox"
        widget = qgf_createcheckbox(parent, x, y, a, text)
      Case "listbox"
        widget = qgf_createlistbox(parent, x, y, width, height, a, b)
      Case "image"
        picture = 0
        If a >= 0 Then picture = qgf_readrawimage(a)
        widget = qgf_createimagefrom(parent, x, y, width, height, picture)
        If picture <> 0 Then FreeImage picture
      Case "gauge"
        widget = qgf_creategauge(parent, x, y, width, height)
      Default
        RuntimeError "QGF layout: unknown kind " + kind
    End Select
    If name <> "" And widget <> 0
      n.qgf_tname = New qgf_tname
      n\name = name : n\widget = widget : n\window = parent
      If n\window = 0 Then n\window = qgf_idvirtualparent
    EndIf
  Next
End Function

; The widget a layout table named, or 0.
Function qgf_widget(name$)
  For n.qgf_tname = Each qgf_tname
    If n\name = name Then found = n\widget
  Next
  Return found
End Function
