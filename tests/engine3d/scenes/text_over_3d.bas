; Rendered scene: 2D drawing over a 3D frame. RenderWorld draws a lit cube into the back
; buffer; Text, Rect and Line then draw over it, and the captured frame has both. The
; cube's front face centre is lit as in lit_cube.bas, (140, 70, 35), except where the
; rectangle covers it; the text lands white over the clear colour; a pixel of the text's
; row between its glyphs keeps the clear colour. Frame 3 also saves the back buffer and
; loads it again as an image, which shows the same pixels.
; capture-frame: 3
; expect-stdout: face: 140 70 35 | rect: 255 255 0 | text pixels: 1 | beside the text: 0 0 80
; expect-stdout: saved: 140 70 35 | 255 255 0
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -4
CameraClsColor camera, 0, 0, 80
AmbientLight 51, 51, 51
light = CreateLight(1)
RotateEntity light, 60, 0, 0
cube = CreateCube()
EntityColor cube, 200, 100, 50

For frame = 1 To 3
  RenderWorld
  Color 255, 255, 0
  Rect 84, 64, 10, 10
  Line 0, 100, 159, 100
  Color 255, 255, 255
  Text 4, 4, "3D + 2D"
  If frame = 3
    white = 0
    For y = 4 To 4 + FontHeight()
      For x = 4 To 4 + StringWidth("3D + 2D")
        If (ReadPixel(x, y) And $FFFFFF) = $FFFFFF Then white = 1
      Next
    Next
    DebugLog "face: " + Check(76, 56, 140, 70, 35) + " | rect: " + Rgb(88, 68) + " | text pixels: " + white + " | beside the text: " + Rgb(150, 8)
    file$ = SystemProperty("tempdir") + "text_over_3d.bmp"
    SaveBuffer BackBuffer(), file
    image = LoadImage(file)
    DeleteFile file
    SetBuffer ImageBuffer(image)
    DebugLog "saved: " + Check(76, 56, 140, 70, 35) + " | " + Rgb(88, 68)
    SetBuffer BackBuffer()
  EndIf
  Flip
Next
