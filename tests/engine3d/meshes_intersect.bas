; MeshesIntersect: whether a triangle of one mesh, placed by its world transform, meets
; a triangle of the other. Cube a stands at the origin (-1 to 1 on each axis); cube b is
; placed, turned (yaw) and scaled as each case says, optionally under a parent at
; (10, 0, 0) (its local position then is 10 less on x). Nested cubes have no triangles
; that meet. Yawed 45 degrees, b's corner reaches x = centre - 1.414: into a from 2.2,
; not from 2.5. The answer is the same both ways round.
; expect-stdout: crossing: 1 1
; expect-stdout: apart: 0 0
; expect-stdout: nested: 0 0
; expect-stdout: yawed corner in: 1 1
; expect-stdout: yawed corner out: 0 0
; expect-stdout: scaled across: 1 1
; expect-stdout: scaled clear: 0 0
; expect-stdout: parented across: 1 1
; expect-stdout: parented clear: 0 0
; expect-stdout: unchanged: 1
; expect-stdout: a shrunk by ScaleMesh: 0 | a copy shares it: 0 | CopyMesh of the original: 1
Graphics3D 320, 240, 0, 2

.cases
Data "crossing", 1, 1, 1, 0, 1, 0
Data "apart", 3, 0, 0, 0, 1, 0
Data "nested", 0, 0, 0, 0, 0.5, 0
Data "yawed corner in", 2.2, 0, 0, 45, 1, 0
Data "yawed corner out", 2.5, 0, 0, 45, 1, 0
Data "scaled across", 2.5, 0, 0, 0, 2, 0
Data "scaled clear", 3.5, 0, 0, 0, 2, 0
Data "parented across", 1, 0.5, 0.5, 0, 1, 1
Data "parented clear", 2.5, 0.5, 0.5, 45, 1, 1
Data ""

Restore cases
Repeat
  Read label$
  If label = "" Then Exit
  Read x#, y#, z#, yaw#, scale#, parented
  ClearWorld 1, 0, 0
  a = CreateCube()
  parent = 0
  If parented Then
    parent = CreatePivot()
    PositionEntity parent, 10, 0, 0
    x = x - 10
  EndIf
  b = CreateCube(parent)
  PositionEntity b, x, y, z
  RotateEntity b, 0, yaw, 0
  ScaleEntity b, scale, scale, scale
  DebugLog label + ": " + MeshesIntersect(a, b) + " " + MeshesIntersect(b, a)
Forever

; The collider follows the geometry: b from 0.5 to 2.5 crosses a; shrunk to a tenth, a
; no longer reaches it; a copy made with CopyEntity shares the geometry, one made with
; CopyMesh before the change keeps the old size.
ClearWorld 1, 0, 0
a = CreateCube()
b = CreateCube()
PositionEntity b, 1.5, 1.5, 1.5
old = CopyMesh(a)
unchanged = MeshesIntersect(a, b)
ScaleMesh a, 0.1, 0.1, 0.1
twin = CopyEntity(a)
DebugLog "unchanged: " + unchanged
DebugLog "a shrunk by ScaleMesh: " + MeshesIntersect(a, b) + " | a copy shares it: " + MeshesIntersect(twin, b) + " | CopyMesh of the original: " + MeshesIntersect(old, b)
