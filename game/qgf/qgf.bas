; QGF, Flurrow's windowing toolkit: windows and widgets drawn with the 2D commands over the
; rendered 3D frame. The program creates widgets, calls qgf_renderqgf once a frame after
; RenderWorld, and polls each widget with its test function. This file holds the shared
; state, start and end, colours and schemes, texts, the built-in pictures and the mouse;
; the widget kinds live in the files it includes.

Include "types.bas"
Include "paint.bas"
Include "windows.bas"
Include "buttons.bas"
Include "widgets.bas"
Include "listbox.bas"
Include "layout.bas"
Include "dialogs.bas"
Include "screenres.bas"
Include "texts.bas"
Include "pictures.bas"

Global qgf_version$ = "3.00"
Global qgf_colorscheme, qgf_guistyle = 1, qgf_localization = 2
Global qgf_color00, qgf_color01, qgf_color02, qgf_color03, qgf_color04
Global qgf_color05, qgf_color06, qgf_color07, qgf_color08, qgf_color09
Global qgf_schemecolors%[9]
Global qgf_interfacefont, qgf_inputboxfont
Global qgf_fontdisplay     ; the back buffer the fonts were loaded on: a new display has freed them
Global qgf_mousex, qgf_mousey, qgf_mouseclicked_x = -1, qgf_mouseclicked_y = -1
Global qgf_mouserealclick_l, qgf_mouseclicked_l, qgf_mouserelease_l, qgf_mouselastheld_l
Global qgf_mouserealclick_r, qgf_mouseclicked_r, qgf_mouserelease_r, qgf_mouselastheld_r
Global qgf_mousezspeed
Global qgf_windowmove, qgf_windowactive, qgf_requester
Global qgf_virtualp, qgf_idvirtualparent
Global qgf_pointerwindow   ; the top window under the pointer this frame: only its widgets take the mouse
Global qgf_mousepointer, qgf_mouseflag
Global qgf_textheight = 15

Function qgf_initqgf(localisation, style)
  qgf_requester = 0 : qgf_windowmove = 0 : qgf_pointerwindow = 0
  qgf_virtualp = 0 : qgf_idvirtualparent = 0
  qgf_freefonts()
  qgf_interfacefont = LoadFont("Arial", 15, 1)
  qgf_inputboxfont = LoadFont("Courier", 13)
  qgf_fontdisplay = BackBuffer()
  SetFont qgf_interfacefont
  qgf_textheight = StringHeight("Ag")
  If style < 1 Or style > 3 Then style = 1
  qgf_guistyle = style
  qgf_localization = localisation
  qgf_loadtexts(localisation)
  qgf_initscheme(style)
End Function

; Fonts die with the display that loaded them (a mode change frees them), and freeing a
; dead handle is an error: free them only while their display is still the open one.
Function qgf_freefonts()
  If qgf_interfacefont <> 0 And qgf_fontdisplay = BackBuffer()
    FreeFont qgf_interfacefont
    FreeFont qgf_inputboxfont
  EndIf
  qgf_interfacefont = 0 : qgf_inputboxfont = 0
End Function

Function qgf_killqgf()
  For w.twindow = Each twindow
    qgf_killwindow(w\id)
  Next
  qgf_freefonts()
  If qgf_mousepointer <> 0 Then FreeImage qgf_mousepointer
  qgf_mousepointer = 0 : qgf_mouseflag = 0
  qgf_virtualp = 0 : qgf_idvirtualparent = 0 : qgf_windowactive = 0
  qgf_requester = 0 : qgf_windowmove = 0
  Delete Each qgf_tname
End Function

; ----- colours -----

Function qgf_createcolor(r, g, b)
  c.qgf_tcolor = New qgf_tcolor
  c\red = r : c\green = g : c\blue = b
  Return Handle(c)
End Function

Function qgf_getred(colour)
  c.qgf_tcolor = Object.qgf_tcolor(colour)
  If c = Null Then Return 0
  Return c\red
End Function

Function qgf_getgreen(colour)
  c.qgf_tcolor = Object.qgf_tcolor(colour)
  If c = Null Then Return 0
  Return c\green
End Function

Function qgf_getblue(colour)
  c.qgf_tcolor = Object.qgf_tcolor(colour)
  If c = Null Then Return 0
  Return c\blue
End Function

Function qgf_setcolor(colour, r, g, b)
  c.qgf_tcolor = Object.qgf_tcolor(colour)
  If c = Null Then Return
  c\red = r : c\green = g : c\blue = b
End Function

Function qgf_color(colour)
  c.qgf_tcolor = Object.qgf_tcolor(colour)
  If c <> Null Then Color c\red, c\green, c\blue
End Function

; Scheme colour n (0..9) as the drawing colour.
Function qgf_schemecolor(n)
  qgf_color(qgf_schemecolors[n])
End Function

; The ten colours of scheme n; any number but 1, 2 and 3 is scheme 0. The colour objects
; are made once and reused, so that starting the toolkit again leaks nothing; the widgets'
; pre-drawn images are redrawn in the new colours.
Function qgf_initscheme(n)
  If n < 1 Or n > 3 Then n = 0
  qgf_colorscheme = n
  Restore qgf_schemes
  For skip = 1 To n * 30
    Read unused
  Next
  For i = 0 To 9
    Read r, g, b
    If Object.qgf_tcolor(qgf_schemecolors[i]) = Null Then qgf_schemecolors[i] = qgf_createcolor(0, 0, 0)
    qgf_setcolor(qgf_schemecolors[i], r, g, b)
  Next
  qgf_color00 = qgf_schemecolors[0] : qgf_color01 = qgf_schemecolors[1] : qgf_color02 = qgf_schemecolors[2]
  qgf_color03 = qgf_schemecolors[3] : qgf_color04 = qgf_schemecolors[4] : qgf_color05 = qgf_schemecolors[5]
  qgf_color06 = qgf_schemecolors[6] : qgf_color07 = qgf_schemecolors[7] : qgf_color08 = qgf_schemecolors[8]
  qgf_color09 = qgf_schemecolors[9]
  qgf_regenerateqgf()
End Function

.qgf_schemes
; colours 0 to 9 as red, green, blue; schemes 0 to 3
Data 0,0,0, 42,79,156, 8,110,170, 255,255,255, 0,0,0, 120,181,234, 20,50,100, 152,162,183, 255,255,255, 3,96,156
Data 0,0,0, 42,79,156, 8,110,170, 255,255,255, 80,170,200, 120,181,234, 20,50,100, 152,162,183, 255,255,255, 3,96,156
Data 0,0,0, 188,194,212, 173,178,198, 50,50,50, 139,102,27, 250,250,250, 100,110,120, 152,162,183, 50,50,50, 158,164,182
Data 0,0,0, 75,89,104, 45,55,65, 255,255,255, 139,102,27, 152,163,170, 40,60,60, 152,162,183, 255,255,255, 74,87,102

; ----- built-in pictures -----

; Picture n of the program's data (width, height, then ARGB column by column) as a new
; image, or 0 when there is no such picture.
Function qgf_readrawimage(n)
  Restore qgfpictures
  Repeat
    Read number
    If number < 0 Then Return 0
    Read w, h
    If number = n Then Exit
    For skip = 1 To w * h
      Read unused
    Next
  Forever
  image = CreateImage(w, h)
  buffer = ImageBuffer(image)
  LockBuffer buffer
  For x = 0 To w - 1
    For y = 0 To h - 1
      Read argb
      WritePixelFast x, y, argb, buffer
    Next
  Next
  UnlockBuffer buffer
  Return image
End Function

Function qgf_init3dmouse(n)
  If qgf_mousepointer <> 0 Then FreeImage qgf_mousepointer
  qgf_mousepointer = qgf_readrawimage(n)
  qgf_mouseflag = qgf_mousepointer <> 0
  HidePointer
End Function

; ----- the frame -----

Function qgf_renderqgf()
  qgf_rendermanager()
  qgf_renderwindows()
  qgf_updatemouse()
  If qgf_mouseflag Then DrawImage qgf_mousepointer, qgf_mousex, qgf_mousey
End Function

; The mouse as the widgets see it: a press starts on the first frame the button is down
; (its place remembered), held while down, released on the first frame after.
Function qgf_updatemouse()
  qgf_mousezspeed = MouseZSpeed()
  qgf_mousex = MouseX() : qgf_mousey = MouseY()
  downl = MouseDown(1) : downr = MouseDown(2)
  If qgf_mouselastheld_l
    FlushMouse
  Else
    qgf_mouseclicked_x = -1 : qgf_mouseclicked_y = -1 : qgf_windowmove = 0
  EndIf
  qgf_mouserealclick_l = downl And qgf_mouseclicked_x = -1
  If qgf_mouserealclick_l Then qgf_mouseclicked_x = qgf_mousex : qgf_mouseclicked_y = qgf_mousey
  qgf_mouserelease_l = qgf_mouselastheld_l And Not downl
  qgf_mouseclicked_l = downl
  qgf_mouselastheld_l = downl
  qgf_mouserealclick_r = downr And Not qgf_mouselastheld_r
  qgf_mouserelease_r = qgf_mouselastheld_r And Not downr
  qgf_mouseclicked_r = downr
  qgf_mouselastheld_r = downr
End Function

; 1 when the pointer is inside the rectangle.
Function qgf_mousein(x, y, w, h)
  Return qgf_mousex >= x And qgf_mousex < x + w And qgf_mousey >= y And qgf_mousey < y + h
End Function
