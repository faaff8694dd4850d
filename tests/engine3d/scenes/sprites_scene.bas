; Sprites in their four view modes over a fogged plane, compared with references/sprites_scene.png.
; The camera looks down at 20 degrees and is rolled 10: mode 1 rolls with it, modes 2 to
; 4 do not; each sprite is yawed 30 degrees, which only mode 2 shows.
; capture-frame: 2
Graphics3D 160, 120, 0, 2

camera = CreateCamera()
PositionEntity camera, 0, 3, -8
RotateEntity camera, 20, 0, 10
CameraClsColor camera, 90, 90, 120
CameraRange camera, 1, 60
CameraFogMode camera, 1
CameraFogRange camera, 4, 40
CameraFogColor camera, 90, 90, 120

plane = CreatePlane(8)
EntityColor plane, 40, 140, 40
PositionEntity plane, 0, -1, 0
AmbientLight 255, 255, 255

Data 255, 0, 0, 255, 200, 0, 0, 200, 255, 220, 0, 220
For mode = 1 To 4
  Read r, g, b
  s = CreateSprite()
  SpriteViewMode s, mode
  EntityColor s, r, g, b
  EntityFX s, 1
  ScaleSprite s, 0.8, 1.2
  PositionEntity s, -4.5 + mode * 1.8, 0.5, 0
  RotateEntity s, 0, 30, 0
  If mode = 4 Then HandleSprite s, 0, -1
Next

; Two frames: the second is the one compared.
For frame = 1 To 2
  RenderWorld
  Flip
Next
