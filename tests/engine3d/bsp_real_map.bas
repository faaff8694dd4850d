; A published map (aggressor, from Debian's openarena-081-maps, extracted into the build
; tree by extract_maps.py). Seen from far outside, where every cluster counts as visible
; and the whole map is in view, all its triangles are drawn; from a spawn point inside,
; the visibility data and the view volume leave most of them out. A ball rolled from that
; spawn point along the corridor stops at its end wall with collisions, and without them
; goes on through the wall and out of the map.
; expect-stdout: loaded
; expect-stdout: from outside: 3276 triangles
; expect-stdout: inside draws fewer than all: 1
; expect-stdout: copy shares the map and draws the same: 1
; expect-stdout: without collisions: z 3384, 0 hits
; expect-stdout: with collisions: stopped before z 300: 1, hits: 1
Graphics3D 160, 120, 0, 2
maps$ = GetEnv("BSP_MAPS") + "/"
map = LoadBSP(maps + "aggressor.bsp")
If map Then DebugLog "loaded"
camera = CreateCamera()
CameraRange camera, 1, 20000
PositionEntity camera, 0, 6000, -6000
PointEntity camera, map
RenderWorld
all = TrisRendered()
DebugLog "from outside: " + all + " triangles"
; The spawn point at file (-616, 448, 152), 38 units above it, looking along file +x.
PositionEntity camera, -448, 190, -616
RotateEntity camera, 0, 0, 0
RenderWorld
inside = TrisRendered()
DebugLog "inside draws fewer than all: " + (inside < all And inside > 0)
copy = CopyEntity(map)
HideEntity map
RenderWorld
DebugLog "copy shares the map and draws the same: " + (TrisRendered() = inside)
FreeEntity copy
ShowEntity map

EntityType map, 2
For rule = 0 To 1
  ball = CreatePivot()
  EntityRadius ball, 16
  EntityType ball, 1
  PositionEntity ball, -448, 190, -616
  ResetEntity ball
  ClearCollisions
  If rule Then Collisions 1, 2, 2, 1
  hits = 0
  For i = 1 To 100
    MoveEntity ball, 0, 0, 40
    UpdateWorld
    hits = hits + CountCollisions(ball)
  Next
  If rule Then
    DebugLog "with collisions: stopped before z 300: " + (EntityZ(ball) < 300) + ", hits: " + (hits > 0)
  Else
    DebugLog "without collisions: z " + Int(EntityZ(ball)) + ", " + hits + " hits"
  EndIf
  FreeEntity ball
Next
