; 3DS files written by the program. With the default loader matrix a vertex stored at
; (1, 2, 3) loads at (1, 3, 2) and the face's winding turns; with LoaderMatrix "3ds" the
; identity, the file's coordinates and winding stay. Mapping v 0.25 becomes 0.75. A
; material with a texture map carries it; faces without a group keep the default brush
; (the colours are seen on screen in scenes/tds_scene.bas). The keyframer's nodes build
; the hierarchy; an object named by two nodes is used by the first only (the second
; would move "a" under "b"), and a node whose parent is unknown is dropped.
; expect-stdout: default: (1 3 2) (1 3 3) (2 3 2) | v 0.75
; expect-stdout: identity: (1 2 3) (2 2 3) (1 3 3) | v 0.75
; expect-stdout: materials: red texture 0 | textured texture 1 | plain texture 0
; expect-stdout: hierarchy: root has 2 (a b), a has 1 (c), c has 1 (helper)
; expect-stdout: LoadMesh: 3 surfaces
Include "include/tdsfile.bas"
Graphics3D 64, 48, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

Function OneTriangle$(path$)
  main = TdsBegin($4D4D) : ed = TdsBegin($3D3D)
  TdsTriangle "tri", 1, 2, 3
  TdsEnd ed : TdsEnd main
  Return TdsSave(path)
End Function

; The triangle's corners in drawing order, and the first corner's v.
Function Describe$(root)
  s = GetSurface(GetChild(root, 1), 1)
  d$ = ""
  For k = 0 To 2
    v = TriangleVertex(s, 0, k)
    d = d + "(" + Int(VertexX(s, v)) + " " + Int(VertexY(s, v)) + " " + Int(VertexZ(s, v)) + ") "
  Next
  Return d + "| v " + VertexV(s, TriangleVertex(s, 0, 0))
End Function

path$ = OneTriangle(dir + "one.3ds")
DebugLog "default: " + Describe(LoadAnimMesh(path))
LoaderMatrix "3ds", 1, 0, 0, 0, 1, 0, 0, 0, 1
DebugLog "identity: " + Describe(LoadAnimMesh(path))

; A 2x2 white texture beside the model.
f = WriteFile(dir + "white.tga")
WriteByte f, 0 : WriteByte f, 0 : WriteByte f, 2
For i = 1 To 9 : WriteByte f, 0 : Next
WriteShort f, 2 : WriteShort f, 2 : WriteByte f, 32 : WriteByte f, $28
For i = 1 To 4 : WriteInt f, $FFFFFFFF : Next
CloseFile f

main = TdsBegin($4D4D) : ed = TdsBegin($3D3D)
TdsMaterial "red", 255, 0, 0
TdsMaterial "textured", 0, 255, 0, "white.tga"
TdsTriangle "a", 0, 0, 0, "red"
TdsTriangle "b", 2, 0, 0, "textured"
TdsTriangle "c", 4, 0, 0
TdsEnd ed
kf = TdsBegin($B000)
TdsNode "a", $FFFF, 0
TdsNode "b", $FFFF, 1
TdsNode "c", 0, 2
TdsNode "a", 1, 3
TdsNode "$$$DUMMY", 2, 4, "helper"
TdsNode "b", 9, 5
TdsEnd kf
TdsEnd main
path$ = TdsSave(dir + "scene.3ds")
root = LoadAnimMesh(path)
a = FindChild(root, "a") : b = FindChild(root, "b") : c = FindChild(root, "c")
Function Colour$(mesh)
  br = GetSurfaceBrush(GetSurface(mesh, 1))
  t = GetBrushTexture(br)
  s$ = "texture " + (t <> 0)
  Return s
End Function
DebugLog "materials: red " + Colour(a) + " | textured " + Colour(b) + " | plain " + Colour(c)
DebugLog "hierarchy: root has " + CountChildren(root) + " (" + EntityName(GetChild(root, 1)) + " " + EntityName(GetChild(root, 2)) + "), a has " + CountChildren(a) + " (" + EntityName(GetChild(a, 1)) + "), c has " + CountChildren(c) + " (" + EntityName(GetChild(c, 1)) + ")"
DebugLog "LoadMesh: " + CountSurfaces(LoadMesh(path)) + " surfaces"
