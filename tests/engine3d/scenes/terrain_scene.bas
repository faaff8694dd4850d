; Rendered scene: a terrain of 32 cells with two crossing ridges and a pit, shaded
; (TerrainShading) under a light from the side, brown, detail 600 with morphing, seen
; from above one corner. The sky above the horizon keeps the clear colour; the near
; ground is lit on the slopes that face the light. Compared with
; references/terrain_scene.png.
; capture-frame: 2
; expect-stdout: sky: 40 60 90 | ground below the centre: 1
Graphics3D 160, 120, 0, 2

camera = CreateCamera()
CameraClsColor camera, 40, 60, 90
PositionEntity camera, -4, 14, -4
RotateEntity camera, 25, -45, 0
AmbientLight 60, 60, 60
light = CreateLight(1)
RotateEntity light, 40, 60, 0

land = CreateTerrain(32)
For z = 0 To 31
  For x = 0 To 31
    h# = 0.35 + 0.3 * Sin(x * 22.5) * Cos(z * 11.25)
    If Abs(x - 20) < 4 And Abs(z - 12) < 4 Then h = 0.05
    ModifyTerrain land, x, z, h
  Next
Next
ScaleEntity land, 1, 12, 1
EntityColor land, 190, 150, 100
TerrainShading land, 1
TerrainDetail land, 600, 1

For frame = 1 To 2
  RenderWorld
  If frame = 2
    c = ReadPixel(80, 3)
    line$ = "sky: " + ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
    c = ReadPixel(80, 90) And $FFFFFF
    DebugLog line + " | ground below the centre: " + (c <> $283C5A)
  EndIf
  Flip
Next
