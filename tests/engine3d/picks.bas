; Picks and line of sight, worked out by hand. A 320 x 240 view with zoom 1: the frustum
; is 2 wide and 1.5 high at the near plane (1), the far plane at 1000.
;
; CameraPick at the viewport centre of an unrotated camera at the origin runs along +z to
; the far plane: it meets the front face (z = 9) of a cube at (0, 0, 10) at time 9/1000.
; At pixel (80, 120) it runs along (-500, 0, 1000): at z = 9, x = -4.5, on the front face
; of a cube at (-5, 0, 10); at (160, 60) along (0, 375, 1000): y = 3.375 at z = 9, on a
; cube at (0, 4, 10). Orthographic, pixel (80, 120) runs straight ahead from (-0.5, 0, 0).
;
; LinePick with a radius: from the origin along (0, 0, 20), a line misses a cube at
; (1.2, 0, 10) (x from 0.2 to 2.2); with radius 0.5 it meets the cube's vertical edge
; x = 0.2, z = 9 when the centre is at z = 9 - sqrt(0.25 - 0.04) = 8.541742 (time
; 0.427087), normal (-0.4, 0, -0.916515); the picked point, the centre less the radius
; along the normal, is on the edge (0.2, 0, 9).
;
; expect-stdout: 119 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 320, 240, 0, 2

Function Cube(x#, y#, z#)
  c = CreateCube()
  PositionEntity c, x, y, z
  EntityPickMode c, 2
  Return c
End Function

Function CheckPicked(label$, entity, x#, y#, z#, nx#, ny#, nz#, time#)
  Check label + ": entity", PickedEntity(), entity
  Check label + ": x", PickedX(), x
  Check label + ": y", PickedY(), y
  Check label + ": z", PickedZ(), z
  Check label + ": nx", PickedNX(), nx
  Check label + ": ny", PickedNY(), ny
  Check label + ": nz", PickedNZ(), nz
  Check label + ": time", PickedTime(), time
End Function

camera = CreateCamera()
centre = Cube(0, 0, 10)
left = Cube(-5, 0, 10)
up = Cube(0, 4, 10)
Check "centre pick", CameraPick(camera, 160, 120), centre
CheckPicked "centre pick", centre, 0, 0, 9, 0, 0, -1, 0.009
s = GetSurface(centre, 1)
Check "centre pick: surface", PickedSurface(), s
tri = PickedTriangle()
For corner = 0 To 2
  Check "centre pick: front triangle", VertexZ(s, TriangleVertex(s, tri, corner)), -1
Next
Check "left pick", CameraPick(camera, 80, 120), left
CheckPicked "left pick", left, -4.5, 0, 9, 0, 0, -1, 0.009
Check "upper pick", CameraPick(camera, 160, 60), up
CheckPicked "upper pick", up, 0, 3.375, 9, 0, 0, -1, 0.009
CameraProjMode camera, 2
Check "orthographic pick", CameraPick(camera, 80, 120), centre
CheckPicked "orthographic pick", centre, -0.5, 0, 9, 0, 0, -1, 0.009
; A hidden cube is not picked.
HideEntity centre
Check "hidden", CameraPick(camera, 80, 120), 0
ShowEntity centre

; LinePick with and without a radius; a miss leaves all but entity and time.
ClearWorld 1, 0, 0
edge = Cube(1.2, 0, 10)
Check "thin line", LinePick(0, 0, 0, 0, 0, 20), 0
Check "thick line", LinePick(0, 0, 0, 0, 0, 20, 0.5), edge
CheckPicked "thick line", edge, 0.2, 0, 9, -0.4, 0, -0.916515, 0.427087
Check "thick line: surface", PickedSurface(), GetSurface(edge, 1)
Check "miss", LinePick(0, 0, 0, 0, 20, 0), 0
CheckPicked "miss", 0, 0.2, 0, 9, -0.4, 0, -0.916515, 1

; Pick modes: 1 a sphere of the x radius (2 here: met at z = 8, time 0.4; with a line
; radius of 0.5 at 7.5, the point still on the sphere), 3 the box without the entity's
; scale (met at z = 9), 2 the entity's own geometry (a pivot has none), 0 never. A plane
; is met from above only.
ClearWorld 1, 0, 0
ball = CreatePivot()
PositionEntity ball, 0, 0, 10
EntityRadius ball, 2
EntityPickMode ball, 1
Check "sphere", LinePick(0, 0, 0, 0, 0, 20), ball
CheckPicked "sphere", ball, 0, 0, 8, 0, 0, -1, 0.4
Check "sphere: no surface", PickedSurface(), 0
Check "sphere: no triangle", PickedTriangle(), -1
Check "sphere, radius 0.5", LinePick(0, 0, 0, 0, 0, 20, 0.5), ball
CheckPicked "sphere, radius 0.5", ball, 0, 0, 8, 0, 0, -1, 0.375
EntityPickMode ball, 3
ScaleEntity ball, 3, 3, 3
Check "box", LinePick(0, 0, 0, 0, 0, 20), ball
CheckPicked "box", ball, 0, 0, 9, 0, 0, -1, 0.45
EntityPickMode ball, 2
Check "pivot's geometry", LinePick(0, 0, 0, 0, 0, 20), 0
EntityPickMode ball, 0
Check "mode 0", LinePick(0, 0, 0, 0, 0, 20, 5), 0
ground = CreatePlane()
EntityPickMode ground, 2
Check "plane from above", LinePick(0, 5, 0, 0, -10, 0), ground
CheckPicked "plane from above", ground, 0, 0, 0, 0, 1, 0, 0.5
Check "plane from below", LinePick(0, -5, 0, 0, 10, 0), 0

; EntityPick runs along the entity's k axis, which carries its scale: yawed -90 degrees
; the k axis is +x, and a sphere of radius 1 at (10, 0, 0) is met 9 along, at 9/20 of a
; range of 20, or 9/40 when the entity is scaled by 2.
ClearWorld 1, 0, 0
eye = CreatePivot()
RotateEntity eye, 0, -90, 0
target = CreatePivot()
PositionEntity target, 10, 0, 0
EntityPickMode target, 1
Check "entity pick", EntityPick(eye, 20), target
CheckPicked "entity pick", target, 9, 0, 0, -1, 0, 0, 0.45
ScaleEntity eye, 2, 2, 2
Check "scaled entity pick", EntityPick(eye, 20), target
Check "scaled entity pick: time", PickedTime(), 0.225

; Line of sight: a wall that is no obscurer does not block it; an obscurer does, but not
; beyond the destination; the pick result stays as the last pick left it.
ClearWorld 1, 0, 0
a = CreatePivot()
b = CreatePivot()
PositionEntity b, 0, 0, 20
wall = Cube(0, 0, 10)
EntityPickMode wall, 2, 0
Check "through a non-obscurer", EntityVisible(a, b), 1
EntityPickMode wall, 2
Check "behind an obscurer", EntityVisible(a, b), 0
Check "both ways", EntityVisible(b, a), 0
PositionEntity b, 0, 0, 5
Check "obscurer beyond", EntityVisible(a, b), 1
EntityPickMode wall, 0, 1
PositionEntity b, 0, 0, 20
Check "obscurer without a pick mode", EntityVisible(a, b), 1
Check "pick result kept", PickedEntity(), target

; Picks add the triangles they look at to the count UpdateWorld started.
UpdateWorld
EntityPickMode wall, 2
LinePick 0, 0, 0, 0, 0, 20
If Stats3D(0) < 1 Or Stats3D(0) > 12 Then DebugLog "pick: " + Stats3D(0) + " triangles examined"

DebugLog checks + " checks, " + mismatches + " mismatches"
