; Sample: cameras as RenderWorld draws them before any model exists. A wide camera
; (order 1, so it renders left) clears the top in dark blue; two cameras of order 0 clear
; their viewports in creation order, the right over the left where they overlap; a
; camera with both clear flags off leaves what was there. The bottom belongs to no
; camera, so the lines of text written there in earlier frames stay, and the caption is 2D
; text over the 3D frame. Run headless with QUENDEL_CAPTURE=DIR QUENDEL_CLOCK=fixed:20.
Graphics3D 320, 240, 0, 2
SetBuffer BackBuffer()

wide = CreateCamera()
CameraViewport wide, 0, 0, 320, 130
CameraClsColor wide, 20, 30, 60
EntityOrder wide, 1

left = CreateCamera()
CameraViewport left, 20, 30, 130, 80
right = CreateCamera()
CameraViewport right, 110, 60, 120, 60
CameraClsColor right, 60, 170, 90
keeper = CreateCamera()
CameraViewport keeper, 230, 140, 80, 90
CameraClsMode keeper, False, False

ClsColor 40, 40, 40
Cls
For frame = 1 To 90
  CameraClsColor left, 200, 40 + frame * 40 Mod 200, 60
  RenderWorld
  Color 255, 255, 255
  Text 8, 8, "RenderWorld + 2D text, frame " + frame
  Color 250, 200, 60
  Text 8, 125 + frame * 15, "written in frame " + frame
  Rect 236 + frame * 12, 150 + frame * 12, 8, 8
  Flip
Next
