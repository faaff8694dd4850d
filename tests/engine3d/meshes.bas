; Meshes and surfaces: the primitives' vertex and triangle counts and bounds, building a
; surface by hand, vertex colours, AddMesh merging equal brushes, FitMesh, FlipMesh twice,
; the mesh transforms, copies (CopyMesh owns its geometry, CopyEntity shares it),
; UpdateNormals against normals worked out by hand, and LightMesh.
; expect-stdout: 84 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 320, 240, 0, 2

Function Counts(label$, mesh, surfaces, v1, t1, v2, t2)
  Check label + ": surfaces", CountSurfaces(mesh), surfaces
  s = GetSurface(mesh, 1)
  Check label + ": vertices", CountVertices(s), v1
  Check label + ": triangles", CountTriangles(s), t1
  If surfaces > 1 Then
    s = GetSurface(mesh, 2)
    Check label + ": second vertices", CountVertices(s), v2
    Check label + ": second triangles", CountTriangles(s), t2
  EndIf
End Function

; Primitives: counts from the segment rules.
cube = CreateCube()
Counts "cube", cube, 1, 24, 12, 0, 0
Counts "sphere 8", CreateSphere(), 1, 151, 224, 0, 0
Counts "sphere 2", CreateSphere(2), 1, 13, 8, 0, 0
Counts "cylinder 8", CreateCylinder(), 2, 18, 16, 16, 12
Counts "cylinder open", CreateCylinder(5, 0), 1, 12, 10, 0, 0
Counts "cone 8", CreateCone(), 2, 17, 8, 8, 6
Counts "cone open", CreateCone(3, 0), 1, 7, 3, 0, 0
sphere = CreateSphere(8)
Check "cube width", MeshWidth(cube), 2
Check "sphere width", MeshWidth(sphere), 2
Check "sphere height", MeshHeight(sphere), 2
Check "sphere depth", MeshDepth(sphere), 2
cone = CreateCone(8)
Check "cone height", MeshHeight(cone), 2
Check "cone apex", VertexY(GetSurface(cone, 1), 0), 1
Check "empty mesh width", MeshWidth(CreateMesh()), 0

; A surface by hand.
m = CreateMesh()
s = CreateSurface(m)
Check "first vertex", AddVertex(s, 0, 0, 0), 0
Check "second vertex", AddVertex(s, 0, 1, 0, 0.5, 0.25), 1
AddVertex s, 1, 0, 0
Check "first triangle", AddTriangle(s, 0, 1, 2), 0
Check "triangle corner 2", TriangleVertex(s, 0, 2), 2
Check "u", VertexU(s, 1), 0.5
Check "v of set 1 too", VertexV(s, 1, 1), 0.25
VertexTexCoords s, 1, 0.75, 0.125, 1, 1
Check "set 1 u", VertexU(s, 1, 1), 0.75
Check "set 0 kept", VertexU(s, 1, 0), 0.5
Check "w", VertexW(s, 1), 1
VertexColor s, 0, 300, -5, 128, 0.5
Check "red clamped", VertexRed(s, 0), 255
Check "green clamped", VertexGreen(s, 0), 0
Check "blue", VertexBlue(s, 0), 128
Check "alpha truncated", VertexAlpha(s, 0), 127.0 / 255
VertexCoords s, 2, 1, 0, 3
Check "moved vertex", VertexZ(s, 2), 3
Check "depth follows", MeshDepth(m), 3

; AddMesh: into an empty mesh one surface; again, merged by equal brushes.
a = CreateMesh()
AddMesh cube, a
AddMesh cube, a
Check "merged surfaces", CountSurfaces(a), 1
Check "merged vertices", CountVertices(GetSurface(a, 1)), 48
Check "second copy's triangle offset", TriangleVertex(GetSurface(a, 1), 12, 0), 24

; FitMesh into (0,0,0)-(10,2,2) uniformly: scale 1, centred at (5, 1, 1).
f = CreateCube()
FitMesh f, 0, 0, 0, 10, 2, 2, 1
Check "fit width", MeshWidth(f), 2
Check "fit vertex 0 x", VertexX(GetSurface(f, 1), 0), 4
Check "fit vertex 0 y", VertexY(GetSurface(f, 1), 0), 2
Check "fit vertex 0 z", VertexZ(GetSurface(f, 1), 0), 0
FitMesh f, 0, 0, 0, -4, 6, 8
Check "fit negative width", MeshWidth(f), 4
Check "fit min x", VertexX(GetSurface(f, 1), 0), -4

; FlipMesh reverses windings and normals; twice restores.
p = CreateCube()
ps = GetSurface(p, 1)
FlipMesh p
Check "flipped corner 0", TriangleVertex(ps, 0, 0), 2
Check "flipped normal", VertexNZ(ps, 0), 1
FlipMesh p
Check "restored corner 0", TriangleVertex(ps, 0, 0), 0
Check "restored normal", VertexNZ(ps, 0), -1

; Transforms. Vertex 0 of a cube is (-1, 1, -1).
r = CreateCube()
rs = GetSurface(r, 1)
RotateMesh r, 0, 90, 0
Check "yaw 90 x", VertexX(rs, 0), 1
Check "yaw 90 z", VertexZ(rs, 0), -1
Check "yaw 90 normal x", VertexNX(rs, 0), 1
ScaleMesh r, 2, 3, 4
Check "scaled height", MeshHeight(r), 6
PositionMesh r, 10, 0, 0
Check "positioned x", VertexX(rs, 0), 12

; Copies: CopyMesh owns its geometry; CopyEntity shares it.
c1 = CopyMesh(cube)
ScaleMesh c1, 2, 2, 2
Check "CopyMesh scaled", MeshWidth(c1), 4
Check "original untouched", MeshWidth(cube), 2
c2 = CopyEntity(cube)
ScaleMesh c2, 3, 3, 3
Check "CopyEntity shares geometry", MeshWidth(cube), 6
AddMesh c2, cube
Check "adding a sharing copy", CountVertices(GetSurface(cube, 1)), 48

; UpdateNormals sums the unit normal of every triangle at a position. Corner (-1, 1, -1)
; is in both triangles of the -z face, in one of the -x face and one of the +y face:
; (-1, 1, -2) / sqr(6).
n = CreateCube()
ns = GetSurface(n, 1)
UpdateNormals n
k# = 1 / Sqr(6)
Check "cube corner nx", VertexNX(ns, 0), -k
Check "cube corner ny", VertexNY(ns, 0), k
Check "cube corner nz", VertexNZ(ns, 0), -2 * k
; Two triangles folded along the y axis: (0,0,0),(0,1,0),(1,0,0) faces -z and
; (0,0,0),(0,0,1),(0,1,0) faces -x (its own copies of the shared corners); a degenerate
; triangle adds nothing and a vertex on no triangle keeps a zero normal.
h = CreateMesh()
hs = CreateSurface(h)
AddVertex hs, 0, 0, 0 : AddVertex hs, 0, 1, 0 : AddVertex hs, 1, 0, 0
AddVertex hs, 0, 0, 0 : AddVertex hs, 0, 0, 1 : AddVertex hs, 0, 1, 0
AddVertex hs, 5, 5, 5
AddTriangle hs, 0, 1, 2
AddTriangle hs, 3, 4, 5
AddTriangle hs, 0, 0, 1
UpdateNormals h
q# = 1 / Sqr(2)
Check "shared corner nx", VertexNX(hs, 3), -q
Check "shared corner ny", VertexNY(hs, 3), 0
Check "shared corner nz", VertexNZ(hs, 3), -q
Check "other copy nz", VertexNZ(hs, 0), -q
Check "unshared corner nz", VertexNZ(hs, 2), -1
Check "unshared corner nx", VertexNX(hs, 2), 0
Check "far corner nx", VertexNX(hs, 4), -1
Check "lone vertex", Abs(VertexNX(hs, 6)) + Abs(VertexNY(hs, 6)) + Abs(VertexNZ(hs, 6)), 0

; LightMesh with range 0 adds the colour everywhere and makes vertices opaque.
l = CreateCube()
ls = GetSurface(l, 1)
For i = 0 To 23 : VertexColor ls, i, 0, 0, 0, 0 : Next
LightMesh l, 10, 20, 30
Check "lit red", VertexRed(ls, 5), 10
Check "lit green", VertexGreen(ls, 5), 20
Check "lit blue", VertexBlue(ls, 5), 30
Check "lit alpha", VertexAlpha(ls, 5), 1

DebugLog checks + " checks, " + mismatches + " mismatches"
