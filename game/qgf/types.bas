; The toolkit's widget records. Each widget's first field is its own handle (the integer
; the program holds); every widget but a window has its parent window's handle second.
; Widgets of a kind are visited in creation order, windows in list order (the last on top).
; x and y are relative to the inside of the parent window.

Type twindow
  Field id, icon, image, inactiveimage, x, y, width, height, style, spare, active, title$
  Field dragwidth, dragx, dragy, closebutton, minbutton, minimised
End Type

; state: 1 idle, 2 held, 3 released this frame, 4 also counts as used
Type tbutton
  Field id, parent, image, pressedimage, x, y, width, height, state, label$, tooltip$, gadget, style
End Type

Type tbitmapbutton
  Field id, parent, image, pressedimage, x, y, width, height, state, picture, spare, style
End Type

; owned: the colour object was made for the icon (by a layout table) and dies with it
Type ticon
  Field id, parent, image, pressedimage, x, y, width, height, state, swatch, colour, style, owned
End Type

Type tslider
  Field id, parent, image, x, y, width, height, ready, low#, high#, value#, whole, knob, label$, style
  Field red, green, blue
End Type

Type tcheckbox
  Field id, parent, image, tickedimage, x, y, width, height, state, label$
End Type

Type ttextlabel
  Field id, parent, x, y, text$, align, look, red, green, blue
End Type

Type tlistbox
  Field id, parent, x, y, width, height, flag1, flag2, selected$, top
End Type

Type titem
  Field id, list, text$, picture, value
End Type

Type timage
  Field id, parent, spare, x, y, width, height, picture
End Type

; The colour picker's swatch of the mixed colour.
Type tgauge
  Field id, parent, x, y, width, height, red, green, blue
End Type

Type qgf_tcolor
  Field red, green, blue
End Type

; A widget named in a layout table.
Type qgf_tname
  Field name$, widget, window
End Type
