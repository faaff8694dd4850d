; Windows: creation, the window manager (activation, raising, dragging) and the drawing of
; every window with its widgets, in list order so that the last window is on top.

Const QGF_TITLEHEIGHT = 20
Const QGF_SCREENSTYLE = 99

; A window; icon 1..6, gadgets: the minimise and close flags. The new window is on top and active.
Function qgf_createwindow(x, y, width, height, style, icon, title$, minimise, closing)
  w.twindow = New twindow
  w\id = Handle(w)
  w\x = x : w\y = y : w\width = width : w\height = height : w\style = style
  w\icon = icon : w\title = title
  w\dragwidth = width
  gadgetx = width - 21
  If closing
    w\closebutton = qgf_creategadget(w, gadgetx, 1)
    gadgetx = gadgetx - 18
  EndIf
  If minimise Then w\minbutton = qgf_creategadget(w, gadgetx, 2)
  If closing Or minimise Then w\dragwidth = width - 21
  If closing And minimise Then w\dragwidth = width - 39
  qgf_paintwindow(w)
  qgf_activate(w)
  Return w\id
End Function

; A title-bar gadget: a 16 x 16 button placed over the bar (above the inside).
Function qgf_creategadget(w.twindow, x, kind)
  b.tbutton = New tbutton
  b\id = Handle(b) : b\parent = w\id
  b\x = x : b\y = -20 : b\width = 16 : b\height = 16 : b\state = 1
  b\gadget = kind : b\style = w\style
  qgf_paintbutton(b)
  Return b\id
End Function

; The screen's window: style 99, the whole screen, first in the list, never dragged.
Function qgf_virtualparent()
  w.twindow = Object.twindow(qgf_idvirtualparent)
  If w <> Null Then Return w\id
  w = New twindow
  w\id = Handle(w)
  w\width = GraphicsWidth() : w\height = GraphicsHeight() : w\style = QGF_SCREENSTYLE : w\active = 1
  Insert w Before First twindow
  qgf_idvirtualparent = w\id : qgf_virtualp = 1
  Return w\id
End Function

; The window a new widget goes into: parent 0 is the screen.
Function qgf_parent.twindow(parent)
  If parent = 0 Then parent = qgf_virtualparent()
  Return Object.twindow(parent)
End Function

; Where the inside of a window begins on the screen: 2 right of and 23 below its corner,
; or 2 right of the corner for the screen's window, which has no title bar.
Function qgf_insidex(w.twindow)
  Return w\x + 2
End Function

Function qgf_insidey(w.twindow)
  If w\style = QGF_SCREENSTYLE Then Return w\y
  Return w\y + 23
End Function

Function qgf_activate(w.twindow)
  For other.twindow = Each twindow
    If other\style <> QGF_SCREENSTYLE Then other\active = 0
  Next
  w\active = 1
  qgf_windowactive = w\id
  If w\style <> QGF_SCREENSTYLE Then Insert w After Last twindow
End Function

Function qgf_killwindow(window)
  w.twindow = Object.twindow(window)
  If w = Null Then Return
  qgf_killchildren(window)
  If w\image <> 0 Then FreeImage w\image
  If w\inactiveimage <> 0 Then FreeImage w\inactiveimage
  If qgf_windowactive = window Then qgf_windowactive = 0
  If qgf_idvirtualparent = window Then qgf_idvirtualparent = 0 : qgf_virtualp = 0
  For n.qgf_tname = Each qgf_tname
    If n\window = window Then Delete n
  Next
  Delete w
End Function

Function qgf_changewindowposition(window, x, y)
  w.twindow = Object.twindow(window)
  If w = Null Then Return
  w\x = x : w\y = y
End Function

; Step 1 of a frame: the top window under a held pointer is raised and activated, and a
; press in its title bar starts a drag; the others go inactive.
Function qgf_rendermanager()
  qgf_pointerwindow = 0
  w.twindow = Last twindow
  While w <> Null
    h = w\height
    If w\minimised Then h = QGF_TITLEHEIGHT
    If qgf_pointerwindow = 0 And qgf_mousein(w\x, w\y, w\width, h) Then qgf_pointerwindow = w\id
    w = Before w
  Wend
  If qgf_windowmove Then Return
  activated = 0
  w = Last twindow
  While w <> Null
    below.twindow = Before w
    If w\id = qgf_pointerwindow And qgf_mouseclicked_l
      If Not qgf_requester And Not activated
        qgf_activate(w)
        activated = 1
      EndIf
      If w\active And w\style <> QGF_SCREENSTYLE And qgf_mouserealclick_l
        If qgf_mousein(w\x, w\y, w\dragwidth, QGF_TITLEHEIGHT)
          qgf_windowmove = 1
          w\dragx = qgf_mousex - w\x : w\dragy = qgf_mousey - w\y
        EndIf
      EndIf
    ElseIf w\id <> qgf_windowactive And Not qgf_requester And w\style <> QGF_SCREENSTYLE
      w\active = 0
    EndIf
    w = below
  Wend
End Function

; Step 2: every window in list order with its widgets.
Function qgf_renderwindows()
  For w.twindow = Each twindow
    If w\active And qgf_windowmove And w\id = qgf_windowactive
      w\x = qgf_mousex - w\dragx : w\y = qgf_mousey - w\dragy
    EndIf
    qgf_drawwindow(w)
  Next
  Viewport 0, 0, GraphicsWidth(), GraphicsHeight()
End Function

Function qgf_drawwindow(w.twindow)
  If w\style <> QGF_SCREENSTYLE
    If w\minimised
      DrawBlockRect w\image, w\x, w\y, 0, 0, w\width, 21
    Else
      DrawBlock w\image, w\x, w\y
    EndIf
    If Not w\active Then DrawBlock w\inactiveimage, w\x, w\y
    If qgf_interfacefont <> 0 Then SetFont qgf_interfacefont
    Viewport w\x, w\y, w\dragwidth, 21
    qgf_schemecolor(8)
    Text w\x + 23, w\y + 3, w\title
    Viewport 0, 0, GraphicsWidth(), GraphicsHeight()
  EndIf
  qgf_renderbuttons(w)
  If Not w\minimised
    qgf_renderbitmapbuttons(w)
    qgf_rendericons(w)
    qgf_rendersliders(w)
    qgf_rendercheckboxes(w)
    qgf_renderlabels(w)
    qgf_rendergauges(w)
    qgf_renderimages(w)
    qgf_renderlistboxes(w)
  EndIf
  qgf_windowgadgets(w)
End Function

; A released minimise gadget folds the window to its title bar; a released close gadget
; kills it, unless a modal box is open.
Function qgf_windowgadgets(w.twindow)
  b.tbutton = Object.tbutton(w\minbutton)
  If b <> Null Then If b\state = 3 Then w\minimised = Not w\minimised
  b = Object.tbutton(w\closebutton)
  If b <> Null Then If b\state = 3 And Not qgf_requester Then qgf_killwindow(w\id)
End Function

; Every widget of the window, of every kind.
Function qgf_killchildren(window)
  For b.tbutton = Each tbutton
    If b\parent = window Then qgf_killbutton(b\id)
  Next
  For p.tbitmapbutton = Each tbitmapbutton
    If p\parent = window Then qgf_killbitmapbutton(p\id)
  Next
  For i.ticon = Each ticon
    If i\parent = window Then qgf_killicon(i\id)
  Next
  For s.tslider = Each tslider
    If s\parent = window Then qgf_killslider(s\id)
  Next
  For c.tcheckbox = Each tcheckbox
    If c\parent = window Then qgf_killcheckbox(c\id)
  Next
  For l.ttextlabel = Each ttextlabel
    If l\parent = window Then qgf_killlabeltext(l\id)
  Next
  For m.timage = Each timage
    If m\parent = window Then qgf_killimage(m\id)
  Next
  For g.tgauge = Each tgauge
    If g\parent = window Then Delete g
  Next
  For x.tlistbox = Each tlistbox
    If x\parent = window Then qgf_killlistbox(x\id)
  Next
End Function
