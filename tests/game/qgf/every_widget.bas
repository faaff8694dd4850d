; One window with every widget kind the game uses, a button and a label on the screen
; itself (the screen's inside starts at (2, 0)), and the pointer, in colour scheme 1.
; Checked pixels: the colour icon's swatch (2 pixels in from its corner) is its colour;
; the slider's filled part is its colour (value 5 of 0..10 fills 74 of 148 pixels); the
; image shows the picture's top-left pixel; the screen button's face starts at (12, 440).
; The pointer is placed by an input script (after the first frame, once the display has
; its size), so that nothing else moves it.
; input: 1 move 470,330
; capture-frame: 3
; expect-stdout: swatch 200 40 40 | slider fill 255 0 0, past the knob 0 | image 1 | screen button 1
Include "../../../game/qgf/qgf.bas"
Graphics3D 640, 480, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
qgf_init3dmouse(0)
camera = CreateCamera()
CameraClsColor camera, 40, 60, 90
Restore every
qgf_readlayout()
list = qgf_widget("w.list")
For i = 1 To 9
  picture = -1
  If i Mod 3 = 1 Then picture = 49 + i / 3 + 1
  qgf_addlistboxitem(list, "Item " + i, picture, i)
Next
chosen.tlistbox = Object.tlistbox(list)
chosen\selected = "Item 2"
For frame = 1 To 3
  RenderWorld
  qgf_renderqgf()
  If frame = 3
    w.twindow = Object.twindow(qgf_widget("w"))
    x = w\x + 2 : y = w\y + 23
    swatch = ReadPixel(x + 10 + 2, y + 180 + 2)
    fill = ReadPixel(x + 10 + 2 + 70, y + 40 + 10)
    past = ReadPixel(x + 10 + 2 + 80, y + 40 + 10) And $FFFFFF
    picture = qgf_readrawimage(52)
    image = ReadPixel(x + 280, y + 175) = ReadPixel(0, 0, ImageBuffer(picture))
    screen = ReadPixel(12, 440) <> ReadPixel(11, 440)
    DebugLog "swatch " + Rgb(swatch) + " | slider fill " + Rgb(fill) + ", past the knob " + (past = $FF0000) + " | image " + image + " | screen button " + screen
  EndIf
  Flip
Next

Function Rgb$(argb)
  Return ((argb Shr 16) And 255) + " " + ((argb Shr 8) And 255) + " " + (argb And 255)
End Function

.every
Data "window", "w", 40, 30, 400, 330, "Every widget", 5, 3, 0, 0, 0, 0
Data "button", "w.button", 10, 10, 100, 20, "Button", 0, 0, 0, 0, 0, 0
Data "slider", "w.slider", 10, 40, 150, 20, "Music", 0, 10, 5, 255, 0, 0
Data "checkbox", "w.on", 10, 70, 0, 0, "Ticked", 1, 0, 0, 0, 0, 0
Data "checkbox", "w.off", 10, 90, 0, 0, "Cleared", 0, 0, 0, 0, 0, 0
Data "label", "w.plain", 10, 115, 0, 0, "A plain label|on two lines", 1, 1, 0, 255, 255, 255
Data "label", "w.shadow", 85, 150, 0, 0, "Centred, with a shadow", 2, 2, 0, 255, 255, 0
Data "coloricon", "w.icon", 10, 180, 19, 19, "", 0, 0, 0, 200, 40, 40
Data "bitmapbutton", "w.bitmap", 40, 180, 0, 0, "", 53, 0, 0, 0, 0, 0
Data "image", "w.image", 280, 175, 17, 17, "", 52, 0, 0, 0, 0, 0
Data "listbox", "w.list", 190, 10, 200, 140, "", 0, 0, 0, 0, 0, 0
Data "screen", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
Data "button", "quit", 10, 440, 80, 20, "Quit", 0, 0, 0, 0, 0, 0
Data "label", "note", 100, 424, 0, 0, "On the screen", 1, 2, 0, 255, 255, 255
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
