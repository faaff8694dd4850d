; A published map (aggressor, Debian's openarena-081-maps) seen from a spawn point down a
; corridor: faces lit by their lightmaps with a little ambient light added. The map's
; textures are not in the archive, so the faces show their lighting untextured. The
; magenta clear colour would show through any hole. Compared with references/bsp_scene.png.
; expect-stdout: map loaded: 1
; capture-frame: 2
Graphics3D 160, 120, 0, 2
maps$ = GetEnv("BSP_MAPS") + "/"
map = LoadBSP(maps + "aggressor.bsp")
DebugLog "map loaded: " + (map <> 0)
BSPAmbientLight map, 24, 24, 24
camera = CreateCamera()
CameraRange camera, 1, 8000
CameraClsColor camera, 255, 0, 255
PositionEntity camera, -448, 190, -616
TurnEntity camera, 10, -20, 0
For frame = 1 To 2
  RenderWorld
  Flip
Next
