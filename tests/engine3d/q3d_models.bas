; Q3D models written by q3dmake (models/*.json) loaded back. The panel: three surfaces
; (two triangle lists of one brush merge, the default brush has its own), vertex data
; as written, bounds, the brushes' colour and texture seen on screen. Its texture is
; named "Checker.tga" and found beside the model as "checker.tga" by the case fallback.
; "Mixed.q3d" (the panel) and "mixed.q3d" (the tree) are different files: each name opens
; its own.
; The tree through LoadAnimMesh keeps its nodes (names, places, a bone as a pivot,
; vertex colours packed, normals made for a mesh written without them); through
; LoadMesh (by an upper-case name, which the case fallback finds) it is one mesh in the
; root's space.
; expect-stdout: panel: 3 surfaces | 4 4 3 vertices | 2 2 1 triangles
; expect-stdout: vertex: 0.0 -1.0 0.0 | uv 1.0 2.0 | normal 0.0 0.0 -1.0 | last 0.0 -1.25 0.5
; expect-stdout: bounds: 2.0 2.5 0.5
; expect-stdout: texture: models/checker.tga 8 | none on the others: 0 0
; expect-stdout: drawn: red 255 0 0 | blue 0 0 255 | orange 255 128 0 | clear 0 0 0
; expect-stdout: case: 3 and 2 surfaces
; expect-stdout: tree: Mesh trunk 2 children | branch 2.0 0.0 0.0 | leaf 2.0 3.0 0.0 | bone Pivot 0.0 1.0 0.0
; expect-stdout: colours: 255.0 127.0 63.0 127 | white: 255.0 255.0 255.0 255 | normal -1.0
; expect-stdout: flat tree: 2 surfaces | bounds 2.0 5.0 2.0 | 0 children
Graphics3D 160, 120, 0, 2

Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
models$ = GetEnv("Q3D_MODELS") + "/"

; 8 x 8 texels: red on the left half, blue on the right.
Function WriteChecker(name$)
  f = WriteFile(name)
  WriteByte f, 0 : WriteByte f, 0 : WriteByte f, 2
  For i = 1 To 9 : WriteByte f, 0 : Next
  WriteShort f, 8 : WriteShort f, 8
  WriteByte f, 32 : WriteByte f, $28
  For y = 0 To 7
    For x = 0 To 7
      If x < 4 Then WriteInt f, $FFFF0000 Else WriteInt f, $FF0000FF
    Next
  Next
  CloseFile f
End Function

Function Rgb$(x, y)
  c = ReadPixel(x, y)
  Return ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
End Function
; The expected colour when the pixel is within 2 of it (device rounding), else the pixel.
Function Check$(x, y, r, g, b)
  c = ReadPixel(x, y)
  If Abs(((c Shr 16) And 255) - r) <= 2 And Abs(((c Shr 8) And 255) - g) <= 2 And Abs((c And 255) - b) <= 2 Then
    Return r + " " + g + " " + b
  EndIf
  Return Rgb(x, y)
End Function
Function XYZ$(e)
  Return EntityX(e, True) + " " + EntityY(e, True) + " " + EntityZ(e, True)
End Function

CreateDir dir + "Models"
CopyFile models + "panel.q3d", dir + "Models/Panel.q3d"
WriteChecker dir + "Models/checker.tga"

panel = LoadMesh(dir + "Models/Panel.q3d")
s1 = GetSurface(panel, 1) : s2 = GetSurface(panel, 2) : s3 = GetSurface(panel, 3)
DebugLog "panel: " + CountSurfaces(panel) + " surfaces | " + CountVertices(s1) + " " + CountVertices(s2) + " " + CountVertices(s3) + " vertices | " + CountTriangles(s1) + " " + CountTriangles(s2) + " " + CountTriangles(s3) + " triangles"
DebugLog "vertex: " + VertexX(s1, 2) + " " + VertexY(s1, 2) + " " + VertexZ(s1, 2) + " | uv " + VertexU(s1, 2) + " " + VertexV(s1, 2) + " | normal " + VertexNX(s1, 2) + " " + VertexNY(s1, 2) + " " + VertexNZ(s1, 2) + " | last " + VertexX(s3, 0) + " " + VertexY(s3, 0) + " " + VertexZ(s3, 0)
DebugLog "bounds: " + MeshWidth(panel) + " " + MeshHeight(panel) + " " + MeshDepth(panel)
t = GetBrushTexture(GetSurfaceBrush(s1), 0)
DebugLog "texture: " + Right(TextureName(t), 18) + " " + TextureWidth(t) + " | none on the others: " + GetBrushTexture(GetSurfaceBrush(s2), 0) + " " + GetBrushTexture(GetSurfaceBrush(s3), 0)

camera = CreateCamera()
PositionEntity camera, 0, 0, -3
RenderWorld
DebugLog "drawn: red " + Check(60, 60, 255, 0, 0) + " | blue " + Check(73, 60, 0, 0, 255) + " | orange " + Check(90, 60, 255, 128, 0) + " | clear " + Rgb(80, 20)
FreeEntity panel

upper = LoadMesh(models + "Mixed.q3d")
lower = LoadMesh(models + "mixed.q3d")
DebugLog "case: " + CountSurfaces(upper) + " and " + CountSurfaces(lower) + " surfaces"
FreeEntity upper : FreeEntity lower

tree = LoadAnimMesh(models + "tree.q3d")
branch = FindChild(tree, "branch") : leaf = FindChild(tree, "leaf") : bone = FindChild(tree, "bone")
DebugLog "tree: " + EntityClass(tree) + " " + EntityName(tree) + " " + CountChildren(tree) + " children | branch " + XYZ(branch) + " | leaf " + XYZ(leaf) + " | bone " + EntityClass(bone) + " " + XYZ(bone)
s = GetSurface(tree, 1)
w = GetSurface(branch, 1)
DebugLog "colours: " + VertexRed(s, 0) + " " + VertexGreen(s, 0) + " " + VertexBlue(s, 0) + " " + Int(VertexAlpha(s, 0) * 255) + " | white: " + VertexRed(w, 1) + " " + VertexGreen(w, 1) + " " + VertexBlue(w, 1) + " " + Int(VertexAlpha(w, 1) * 255) + " | normal " + VertexNZ(w, 0)

flat = LoadMesh(models + "TREE.Q3D")
DebugLog "flat tree: " + CountSurfaces(flat) + " surfaces | bounds " + MeshWidth(flat) + " " + MeshHeight(flat) + " " + MeshDepth(flat) + " | " + CountChildren(flat) + " children"
End
