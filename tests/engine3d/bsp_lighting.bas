; Vertex lighting of a map: the writer's square has vertex colour (64, 128, 192) and no
; lightmap, so with or without lightmaps it shows its vertex colours as emissive light
; plus the map's ambient (untextured: its texture is not found). The world's directional
; light and ambient light do not reach it. Seen from above, its centre pixel:
;   no ambient: (64, 128, 192); BSPAmbientLight 60, 30, 0: (124, 158, 192);
;   BSPLighting 0 changes nothing for a face without lightmap.
; expect-stdout: vertex colours: 64 128 192
; expect-stdout: ambient added: 124 158 192
; expect-stdout: lightmaps off: 124 158 192
Include "include/bspfile.bas"
Graphics3D 160, 120, 0, 2

Function Rgb$(x, y)
  c = ReadPixel(x, y)
  Return ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
End Function

dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
map = LoadBSP(BSP(dir + "lit.bsp"))
AmbientLight 200, 200, 200
light = CreateLight(1)
RotateEntity light, 90, 0, 0
camera = CreateCamera()
CameraClsColor camera, 0, 0, 0
PositionEntity camera, -32, 60, 32
RotateEntity camera, 90, 0, 0
RenderWorld
DebugLog "vertex colours: " + Rgb(80, 60)
BSPAmbientLight map, 60, 30, 0
RenderWorld
DebugLog "ambient added: " + Rgb(80, 60)
BSPLighting map, 0
RenderWorld
DebugLog "lightmaps off: " + Rgb(80, 60)
