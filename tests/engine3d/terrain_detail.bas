; The terrain's level of detail, counted with TrisRendered. A 64-cell terrain of random
; heights (scale 1, 20, 1) seen from 100 units above its centre, wholly in view.
;
; Every triangle with an error is queued with priority error / distance, which stays
; above 1e-6 for any error at any distance below a million units: the budget is spent
; near and far. The split loop stops once the count reaches the budget; its last split
; may force a chain of splits across hypotenuses, two triangles for each of the 2k + 1
; levels at most (k = 6), so a frame draws between detail and detail + 26 triangles. Only
; past a million units do errors stop being worth a split, the smallest first: the count
; falls with distance down to the two root triangles. A flat terrain, a detail of 0 and
; a camera far beyond every error draw the roots alone; a camera looking away draws
; nothing. Stats3D 2 keeps the most triangles drawn (the graded terrain seen from near),
; Stats3D 1 the most vertices, fewer.
; expect-stdout: flat: 2 | detail 0: 2
; expect-stdout: budgets: 8 of 8 within detail to detail + 26
; expect-stdout: distance: falls 1 | far: 2
; expect-stdout: looking away: 0 | half in view below budget: 1
; expect-stdout: morphing keeps the count: 1 | peaks: 1
; expect-stdout: flattened: 2 | realtime bump: 1
; expect-stdout: realtime as rebuilt: 3 of 3
Graphics3D 160, 120, 0, 2

camera = CreateCamera()
CameraRange camera, 1, 1000000000
PositionEntity camera, 32, 100, 32
RotateEntity camera, 90, 0, 0
land = CreateTerrain(64)
ScaleEntity land, 1, 20, 1
RenderWorld
line$ = "flat: " + TrisRendered()

SeedRnd 7
For z = 0 To 63
  For x = 0 To 63
    ModifyTerrain land, x, z, Rnd(0, 1)
  Next
Next
TerrainDetail land, 0
RenderWorld
DebugLog line + " | detail 0: " + TrisRendered()

within = 0
For i = 1 To 8
  Read detail
  TerrainDetail land, detail
  RenderWorld
  ; Near and far by a factor of 50: the budget is spent either way.
  PositionEntity camera, 32, 5000, 32
  RenderWorld
  far = TrisRendered()
  PositionEntity camera, 32, 100, 32
  RenderWorld
  near = TrisRendered()
  If near >= detail And near <= detail + 26 And far >= detail And far <= detail + 26
    within = within + 1
  Else
    DebugLog "detail " + detail + ": near " + near + ", far " + far
  EndIf
Next
Data 1, 10, 100, 500, 1000, 2000, 3000, 5000
DebugLog "budgets: " + within + " of 8 within detail to detail + 26"

; Distance alone, the budget (20,000) above the 8,192 half-cells: a terrain whose
; roughness grows along x (errors from 0 to 255), unscaled so that the camera's height is
; its distance in the terrain's space. A triangle is split while error / distance exceeds
; 1e-6, so from a million units up ever fewer are: the count falls at every step, down
; to the two roots when no error reaches distance / 1e6.
HideEntity land
graded = CreateTerrain(64)
For z = 0 To 63
  For x = 0 To 63
    ModifyTerrain graded, x, z, Rnd(0, x / 63.0)
  Next
Next
TerrainDetail graded, 20000
falls = 1
previous = 1000000
For i = 1 To 6
  Read height#
  PositionEntity camera, 32, height, 32
  RenderWorld
  If TrisRendered() > previous Or (i > 2 And TrisRendered() = previous) Then falls = 0
  previous = TrisRendered()
  If i = 1 Then nearest = previous
Next
Data 100, 1000000, 10000000, 50000000, 150000000, 300000000
DebugLog "distance: falls " + (falls And nearest > 8000) + " | far: " + previous
FreeEntity graded
ShowEntity land
TerrainDetail land, 3000
PositionEntity camera, 32, 100, 32

; Level with the terrain's edge, looking out: nothing is in view. From above the centre
; looking along the ground, the half behind is culled and, culled triangles counting
; against the budget, fewer than the budget are drawn.
PositionEntity camera, 32, 10, -1
RotateEntity camera, 0, 180, 0
RenderWorld
line = "looking away: " + TrisRendered()
PositionEntity camera, 32, 10, 32
RotateEntity camera, 0, 0, 0
RenderWorld
DebugLog line + " | half in view below budget: " + (TrisRendered() < 3000 And TrisRendered() > 0)

PositionEntity camera, 32, 60, 10
RotateEntity camera, 45, 0, 0
RenderWorld
plain = TrisRendered()
TerrainDetail land, 3000, 1
RenderWorld
line = "morphing keeps the count: " + (TrisRendered() = plain)
DebugLog line + " | peaks: " + (Stats3D(2) = nearest And Stats3D(1) > 0 And Stats3D(1) < Stats3D(2))

For z = 0 To 63
  For x = 0 To 63
    ModifyTerrain land, x, z, 0
  Next
Next
RenderWorld
line = "flattened: " + TrisRendered()
ModifyTerrain land, 20, 20, 1, 1
RenderWorld
DebugLog line + " | realtime bump: " + (TrisRendered() > 2)

; A realtime change brings the tree to what a rebuild makes, also for a point of the far
; column, whose byte column 0 reads too: the same triangles either way.
TerrainDetail land, 20000
PositionEntity camera, 32, 100, 32
RotateEntity camera, 90, 0, 0
same = 0
For i = 1 To 3
  Read x, z
  ModifyTerrain land, x, z, 0.8, 1
  RenderWorld
  realtime = TrisRendered()
  ModifyTerrain land, x, z, 0.8
  RenderWorld
  If TrisRendered() = realtime Then same = same + 1 Else DebugLog x + ", " + z + ": " + realtime + " realtime, " + TrisRendered() + " rebuilt"
Next
Data 64, 10, 40, 64, 64, 64
DebugLog "realtime as rebuilt: " + same + " of 3"
