; Collisions by UpdateWorld, as tables of cases worked out by hand. The mover is a
; pivot of type 1 with radius 1 starting at the origin, unless a case says otherwise.
;
; Walls: the near face of each wall is the plane z = 10, made by method 1 (a sphere of
; radius 1 centred at z = 11), 2 (a cube mesh scaled to 20 x 20 x 1) or 3 (a box from
; z = 10 to 11). Moved 10 units straight at it, the mover touches it when its centre is
; at z = 9 (time 0.9); it halts 0.001 short of that plane, at z = 8.999, and the contact
; point is (0, 0, 10) with normal (0, 0, -1). Moved by (5, 0, 10) it meets the wall at
; time 0.9 with its centre at (4.5, 0, 9); a slide then keeps the move along the wall,
; ending at (5, 0, 8.999), while a stop leaves it at (4.4995, 0, 8.999).
;
; Slope: the plane y = x facing (-1, 1, 0)/sqrt 2, the mover at (0, 1.5, 0), 1.0607 from
; it. Pulled down by 1, it meets the slope 0.0858 on and halts 1.001 from it at
; (0, 1.415628, 0). Response 2 then slides down the slope: the target (0, 0.5, 0)
; projected onto the plane 1.001 out is (-0.457814, 0.957814, 0). Response 3 may slide
; no further horizontally than the move went (0), so it stays. Moved by (-0.2, -1, 0) it
; halts at (-0.021093, 1.394535, 0) with 0.1789 of its horizontal move left; response 3
; slides down until x = -0.2 (y = 1.215628), response 2 to the projected target
; (-0.557815, 0.857815, 0).
;
; expect-stdout: 289 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 320, 240, 0, 2

Function Mover(x#, y#, z#)
  m = CreatePivot()
  PositionEntity m, x, y, z
  EntityType m, 1
  Return m
End Function

Function Wall(method)
  Select method
    Case 1
      w = CreatePivot()
      PositionEntity w, 0, 0, 11
    Case 2
      w = CreateCube()
      ScaleEntity w, 10, 10, 0.5
      PositionEntity w, 0, 0, 10.5
    Default
      w = CreatePivot()
      EntityBox w, -10, -10, 0, 20, 20, 1
      PositionEntity w, 0, 0, 10
  End Select
  EntityType w, 2
  Return w
End Function

Function CheckPosition(label$, e, x#, y#, z#)
  Check label + ": x", EntityX(e), x
  Check label + ": y", EntityY(e), y
  Check label + ": z", EntityZ(e), z
End Function

Function CheckRecord(label$, e, index, other, x#, y#, z#, nx#, ny#, nz#, time#)
  Check label + ": entity", CollisionEntity(e, index), other
  Check label + ": point x", CollisionX(e, index), x
  Check label + ": point y", CollisionY(e, index), y
  Check label + ": point z", CollisionZ(e, index), z
  Check label + ": nx", CollisionNX(e, index), nx
  Check label + ": ny", CollisionNY(e, index), ny
  Check label + ": nz", CollisionNZ(e, index), nz
  Check label + ": time", CollisionTime(e, index), time
End Function

Function Fresh()
  ClearWorld 1, 0, 0
  ClearCollisions
End Function

; Label, method, response, move, where the mover ends, the contact point's x.
.walls
Data "sphere stop", 1, 1, 0, 0, 10, 0, 0, 8.999, 0
Data "polygon stop", 2, 1, 0, 0, 10, 0, 0, 8.999, 0
Data "box stop", 3, 1, 0, 0, 10, 0, 0, 8.999, 0
Data "polygon slide", 2, 2, 5, 0, 10, 5, 0, 8.999, 4.5
Data "box slide", 3, 2, 5, 0, 10, 5, 0, 8.999, 4.5
Data "polygon slide, response 3", 2, 3, 5, 0, 10, 5, 0, 8.999, 4.5
Data "polygon diagonal stop", 2, 1, 5, 0, 10, 4.4995, 0, 8.999, 4.5
Data "box diagonal stop", 3, 1, 5, 0, 10, 4.4995, 0, 8.999, 4.5
Data ""
Restore walls
Repeat
  Read label$
  If label = "" Then Exit
  Read method, response, mx#, my#, mz#, ex#, ey#, ez#, px#
  Fresh
  w = Wall(method)
  m = Mover(0, 0, 0)
  Collisions 1, 2, method, response
  TranslateEntity m, mx, my, mz
  UpdateWorld
  CheckPosition label, m, ex, ey, ez
  Check label + ": count", CountCollisions(m), 1
  CheckRecord label, m, 1, w, px, 0, 10, 0, 0, -1, 0.9
  ; The wall took its step before the mover, so it keeps the record the mover gave it.
  Check label + ": wall's count", CountCollisions(w), 1
  Check label + ": wall's other", CollisionEntity(w, 1), m
  Check label + ": collided", EntityCollided(m, 2), w
  Check label + ": collided, other type", EntityCollided(m, 3), 0
Forever

; Label, response, move, where the mover ends.
.slope
Data "gravity, response 2", 2, 0, -1, -0.457814, 0.957814
Data "gravity, response 3", 3, 0, -1, 0, 1.415628
Data "down the slope, response 2", 2, -0.2, -1, -0.557815, 0.857815
Data "down the slope, response 3", 3, -0.2, -1, -0.2, 1.215628
Data ""
Restore slope
Repeat
  Read label$
  If label = "" Then Exit
  Read response, mx#, my#, ex#, ey#
  Fresh
  slope = CreateMesh()
  s = CreateSurface(slope)
  AddVertex s, -50, -50, -50
  AddVertex s, 50, 50, -50
  AddVertex s, 50, 50, 50
  AddVertex s, -50, -50, 50
  AddTriangle s, 0, 3, 2
  AddTriangle s, 0, 2, 1
  EntityType slope, 2
  m = Mover(0, 1.5, 0)
  Collisions 1, 2, 2, response
  TranslateEntity m, mx, my, 0
  UpdateWorld
  CheckPosition label, m, ex, ey, 0
  Check label + ": normal x", CollisionNX(m, 1), -Sqr(0.5)
  Check label + ": normal y", CollisionNY(m, 1), Sqr(0.5)
  Check label + ": surface", CollisionSurface(m, 1), s
Forever

; Ellipsoids: radii 1 and 2 dropped from y = 5 onto the floor y = 0 meet it with the
; centre at y = 2 (time 0.6) and halt 0.001 short in the space scaled by 1/2 (0.002 in
; the world); the record's point is on the floor in world coordinates, the normal up.
; A sphere of radius 1 meets it at time 0.8. Sideways, the x radius (1) meets the wall.
.ellipsoids
Data "ellipsoid", 2, 2.002, 0.6
Data "sphere", 1, 1.001, 0.8
Data "sphere, y radius 0", 0, 1.001, 0.8
Data ""
Restore ellipsoids
Repeat
  Read label$
  If label = "" Then Exit
  Read yRadius#, ey#, time#
  Fresh
  floor = CreateCube()
  ScaleEntity floor, 10, 0.5, 10
  PositionEntity floor, 0, -0.5, 0
  EntityType floor, 2
  w = Wall(2)
  m = Mover(0, 5, 0)
  EntityRadius m, 1, yRadius
  Collisions 1, 2, 2, 1
  PositionEntity m, 0, 0, 0
  UpdateWorld
  CheckPosition label, m, 0, ey, 0
  CheckRecord label, m, 1, floor, 0, 0, 0, 0, 1, 0, time
  PositionEntity m, 0, ey, 10
  UpdateWorld
  CheckPosition label + " sideways", m, 0, ey, 8.999
Forever

; A mover that did not move makes no tests and keeps no records (the last update's
; records go with it); ResetEntity and a new type make the present place the start.
Fresh
w = Wall(2)
m = Mover(0, 0, 0)
Collisions 1, 2, 2, 1
PositionEntity m, 0, 0, 10
UpdateWorld
Check "before resting", CountCollisions(m), 1
UpdateWorld
Check "resting: records", CountCollisions(m), 0
Check "resting: wall's records", CountCollisions(w), 0
Check "resting: triangles examined", Stats3D(0), 0
PositionEntity m, 0, 0, 20
ResetEntity m
UpdateWorld
Check "reset: through the wall", EntityZ(m), 20
Check "reset: records", CountCollisions(m), 0
PositionEntity m, 0, 0, 0
EntityType m, 1
UpdateWorld
Check "retyped: back through the wall", EntityZ(m), 0
; A hidden wall is not met; shown again it is.
HideEntity w
PositionEntity m, 0, 0, 10
UpdateWorld
Check "hidden wall: not met", EntityZ(m), 10
ShowEntity w
PositionEntity m, 0, 0, 0
ResetEntity m
PositionEntity m, 0, 0, 10
UpdateWorld
Check "shown wall: met", EntityZ(m), 8.999
; A second rule for the same pair changes nothing: still polygons, not a sphere of
; radius 1 at the cube's centre (which would halt the mover at 10.5 - 2.001).
Collisions 1, 2, 1, 1
PositionEntity m, 0, 0, 0
ResetEntity m
PositionEntity m, 0, 0, 10
UpdateWorld
Check "second rule ignored", EntityZ(m), 8.999
ClearCollisions
PositionEntity m, 0, 0, 0
ResetEntity m
PositionEntity m, 0, 0, 20
UpdateWorld
Check "no rules: through", EntityZ(m), 20

; Two movers head on: A from 0 to 10 and B from 20 to 10 along x, both radius 1, each
; with a rule against the other. A goes first, against B where B was (20): no contact.
; B then meets A where A now is (10) when B's centre is at 12 (time 0.8), and halts at
; 12.001; the contact point is (11, 0, 0), the normal points from A to B. A took its step
; first, so it keeps the record B gave it.
Fresh
a = Mover(0, 0, 0)
b = CreatePivot()
PositionEntity b, 20, 0, 0
EntityType b, 2
Collisions 1, 2, 1, 1
Collisions 2, 1, 1, 1
PositionEntity a, 10, 0, 0
PositionEntity b, 10, 0, 0
UpdateWorld
CheckPosition "head on: A", a, 10, 0, 0
CheckPosition "head on: B", b, 12.001, 0, 0
Check "head on: A's records", CountCollisions(a), 1
Check "head on: B's records", CountCollisions(b), 1
CheckRecord "head on: B", b, 1, a, 11, 0, 0, 1, 0, 0, 0.8
CheckRecord "head on: A", a, 1, b, 11, 0, 0, 1, 0, 0, 0.8
Check "head on: B collided with type 1", EntityCollided(b, 1), a

; Sliding round a sphere: a mover from (-5, 0, 1) moved by (10, 0, 0) meets a sphere of
; radius 1 at the origin when its centre is at (-1.732051, 0, 1) (time 0.326795), normal
; (-0.866025, 0, 0.5), contact point (-0.866025, 0, 0.5). It halts 0.001 short, at x =
; -1.733206, and the target (5, 0, 1) projected onto the tangent plane 2.001 from the
; centre is (-0.049904, 0, 3.915564), 3.37 away, within the 6.73 left of the move; along
; the tangent nothing more is met.
Fresh
ball = CreatePivot()
EntityType ball, 2
m = Mover(-5, 0, 1)
Collisions 1, 2, 1, 2
TranslateEntity m, 10, 0, 0
UpdateWorld
CheckPosition "round a sphere", m, -0.049904, 0, 3.915564
Check "round a sphere: records", CountCollisions(m), 1
CheckRecord "round a sphere", m, 1, ball, -0.866025, 0, 0.5, -0.866025, 0, 0.5, 0.326795

; Settings: the type, set alone or with the descendants; copies keep type and radius
; (a copied mover of radius 3 halts 3.001 from the wall).
Fresh
p = CreatePivot()
c = CreatePivot(p)
EntityType p, 5
Check "type", GetEntityType(p), 5
Check "child keeps its type", GetEntityType(c), 0
EntityType p, 7, 1
Check "recursive: child", GetEntityType(c), 7
Check "pivot default", GetEntityType(CreatePivot()), 0
w = Wall(2)
m = Mover(0, 0, 0)
EntityRadius m, 3
twin = CopyEntity(m)
Check "copy keeps the type", GetEntityType(twin), 1
Collisions 1, 2, 2, 1
PositionEntity twin, 0, 0, 10
UpdateWorld
Check "copy keeps the radius", EntityZ(twin), 6.999
Check "distance after the update", EntityDistance(m, twin), 6.999
; An x radius of 0 with a y radius of 2 cannot be scaled to a sphere: the mover is swept
; as a point and halts 0.001 short of the wall.
EntityRadius twin, 0, 2
PositionEntity twin, 0, 0, 0
ResetEntity twin
PositionEntity twin, 0, 0, 10
UpdateWorld
CheckPosition "flat ellipsoid", twin, 0, 0, 9.999

; Boxes, met in their own space without their scale. A box from -1 to 1 scaled by 5
; stays 2 wide: met at z = 9 by a mover from the origin moved by 10, which halts at
; 7.999. Yawed 45 degrees at (0, 0, 10), its vertical edge at z = 10 - 1.41421 is met
; head on: the mover halts at 7.584786, normal (0, 0, -1). From (3, 0, 3) towards a box
; at the origin, the mover meets the edge at (1, y, 1) with its centre at 1.707107 on x
; and z (time 0.430964) and halts at 1.707814, normal (0.707107, 0, 0.707107).
Fresh
box = CreatePivot()
EntityBox box, -1, -1, -1, 2, 2, 2
ScaleEntity box, 5, 5, 5
PositionEntity box, 0, 0, 10
EntityType box, 2
Collisions 1, 2, 3, 1
m = Mover(0, 0, 0)
PositionEntity m, 0, 0, 10
UpdateWorld
CheckPosition "scaled box", m, 0, 0, 7.999
ScaleEntity box, 1, 1, 1
RotateEntity box, 0, 45, 0
PositionEntity m, 0, 0, 0
ResetEntity m
PositionEntity m, 0, 0, 10
UpdateWorld
CheckPosition "yawed box", m, 0, 0, 7.584786
CheckRecord "yawed box", m, 1, box, 0, 0, 8.585786, 0, 0, -1, 0.7585786
RotateEntity box, 0, 0, 0
PositionEntity box, 0, 0, 0
PositionEntity m, 3, 0, 3
ResetEntity m
PositionEntity m, 0, 0, 0
UpdateWorld
CheckPosition "box edge", m, 1.707814, 0, 1.707814
CheckRecord "box edge", m, 1, box, 1, 0, 1, Sqr(0.5), 0, Sqr(0.5), 0.430964

; Ten hits: inside a 64-sided cylinder of radius 10 (its faces turned inward), a mover
; 1 unit from the wall moved 16 units along it slides from face to face; the tenth hit
; puts it back where it started, and the nine records made so far stay. Moved only 3
; units it is not yet at the wall (it would meet it near x = 4.2).
Fresh
drum = CreateCylinder(64)
FlipMesh drum
ScaleEntity drum, 10, 10, 10
EntityType drum, 2
Collisions 1, 2, 2, 2
m = Mover(0, 0, 8.5)
EntityRadius m, 0.5
PositionEntity m, 16, 0, 8.5
UpdateWorld
CheckPosition "ten hits", m, 0, 0, 8.5
Check "ten hits: records", CountCollisions(m), 9
PositionEntity m, 3, 0, 8.5
UpdateWorld
CheckPosition "short of the wall", m, 3, 0, 8.5
Check "short of the wall: records", CountCollisions(m), 0

; The triangles looked at: a mover falling onto a 5000-triangle floor looks at a few
; leaves of at most 16, not the whole floor (at most 200 of them here).
Fresh
grid = CreateMesh()
s = CreateSurface(grid)
For z = 0 To 50
  For x = 0 To 50
    AddVertex s, x - 25, 0, z - 25
  Next
Next
For z = 0 To 49
  For x = 0 To 49
    v = z * 51 + x
    AddTriangle s, v, v + 51, v + 52
    AddTriangle s, v, v + 52, v + 1
  Next
Next
EntityType grid, 2
Collisions 1, 2, 2, 1
m = Mover(0.3, 5, 0.3)
PositionEntity m, 0.3, 0, 0.3
UpdateWorld
Check "grid: landed", EntityY(m), 1.001
examined = Stats3D(0)
If examined < 1 Or examined > 200 Then DebugLog "grid: " + examined + " triangles examined"
Check "grid: surface", CollisionSurface(m, 1), s
tri = CollisionTriangle(m, 1)
Check "grid: triangle under the mover", VertexX(s, TriangleVertex(s, tri, 0)), 0
Check "grid: triangle row", VertexZ(s, TriangleVertex(s, tri, 0)), 0

DebugLog checks + " checks, " + mismatches + " mismatches"
