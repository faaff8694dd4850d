; X files written by the program as text. A quad face gives the triangles (v1 v2 v3) and
; (v1 v3 v4); a loader matrix that mirrors z turns every triangle round; texture
; coordinates with fewer entries than vertices are ignored, a full set is kept; vertex
; colours drop the file's alpha; a frame becomes a named child with its transform; a
; material with a texture file carries the texture; a mesh referring to a top-level
; material by name uses it.
; expect-stdout: quad: 2 triangles: 00 10 11 / 00 11 01 | u 0.0 0.0
; expect-stdout: mirrored: 00 11 10 / 00 01 11 | z of the last corner: -1
; expect-stdout: coords: 0.0 1.0 0.5 | colour 255 127 0 255
; expect-stdout: frame: Arm at 5 0 0 | surfaces 2 | textured 1 plain 0
Graphics3D 64, 48, 0, 2
Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

; A square (0 0 0) (1 0 0) (1 1 0) (0 1 1) as one quad, with the given extra children.
Function Quad$(name$, children$)
  f = WriteFile(dir + name)
  WriteLine f, "xof 0302txt 0032"
  WriteLine f, "template Vector { <3d82ab5e-62da-11cf-ab39-0020af71e433> FLOAT x; FLOAT y; FLOAT z; }"
  WriteLine f, "Material Shared { 0.0;1.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { " + Chr(34) + "white.tga" + Chr(34) + "; } }"
  WriteLine f, "Mesh Square {"
  WriteLine f, "  4; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;1.0;;"
  WriteLine f, "  1; 4;0,1,2,3;;"
  WriteLine f, children
  WriteLine f, "}"
  CloseFile f
  Return dir + name
End Function

; A triangle's corners as (x y) pairs, in drawing order.
Function Corners$(s, t)
  c$ = ""
  For k = 0 To 2
    v = TriangleVertex(s, t, k)
    If k > 0 Then c = c + " "
    c = c + Int(VertexX(s, v)) + Int(VertexY(s, v))
  Next
  Return c
End Function

m = LoadMesh(Quad("quad.x", "MeshTextureCoords { 3; 0.0;0.5;, 1.0;0.5;, 1.0;1.0;; }"))
s = GetSurface(m, 1)
DebugLog "quad: " + CountTriangles(s) + " triangles: " + Corners(s, 0) + " / " + Corners(s, 1) + " | u " + VertexU(s, 1) + " " + VertexU(s, 2)

LoaderMatrix "x", 1, 0, 0, 0, 1, 0, 0, 0, -1
m = LoadMesh(dir + "quad.x")
s = GetSurface(m, 1)
DebugLog "mirrored: " + Corners(s, 0) + " / " + Corners(s, 1) + " | z of the last corner: " + Int(VertexZ(s, TriangleVertex(s, 1, 1)))
LoaderMatrix "x", 1, 0, 0, 0, 1, 0, 0, 0, 1

m = LoadMesh(Quad("coords.x", "MeshTextureCoords { 4; 0.0;0.5;, 1.0;0.5;, 1.0;1.0;, 0.5;0.0;; } MeshVertexColors { 4; 0;1.0;0.5;0.0;0.25;;, 1;1.0;1.0;1.0;1.0;;, 2;1.0;1.0;1.0;1.0;;, 3;1.0;1.0;1.0;1.0;;; }"))
s = GetSurface(m, 1)
DebugLog "coords: " + VertexU(s, 0) + " " + VertexU(s, 1) + " " + VertexV(s, 0) + " | colour " + Int(VertexRed(s, 0)) + " " + Int(VertexGreen(s, 0)) + " " + Int(VertexBlue(s, 0)) + " " + Int(VertexAlpha(s, 0) * 255)

; Two frames: Body holding Arm, Arm moved by 5 on x with a mesh of two faces, one in the
; shared (textured) material and one in an inline plain one.
f = WriteFile(dir + "white.tga")
WriteByte f, 0 : WriteByte f, 0 : WriteByte f, 2
For i = 1 To 9 : WriteByte f, 0 : Next
WriteShort f, 2 : WriteShort f, 2 : WriteByte f, 32 : WriteByte f, $28
For i = 1 To 4 : WriteInt f, $FFFFFFFF : Next
CloseFile f
f = WriteFile(dir + "frames.x")
WriteLine f, "xof 0303txt 0032"
WriteLine f, "Material Shared { 0.0;1.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { " + Chr(34) + "white.tga" + Chr(34) + "; } }"
WriteLine f, "Frame Body { Frame Arm { FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 5.0,0.0,0.0,1.0;; }"
WriteLine f, "  Mesh { 4; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;; 2; 3;0,1,2;, 3;0,2,3;;"
WriteLine f, "    MeshMaterialList { 2; 2; 0, 1;; { Shared } Material { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } } } } }"
CloseFile f
root = LoadAnimMesh(dir + "frames.x")
arm = FindChild(root, "Arm")
t1 = GetBrushTexture(GetSurfaceBrush(GetSurface(arm, 1)))
t2 = GetBrushTexture(GetSurfaceBrush(GetSurface(arm, 2)))
DebugLog "frame: " + EntityName(arm) + " at " + Int(EntityX(arm, True)) + " " + Int(EntityY(arm, True)) + " " + Int(EntityZ(arm, True)) + " | surfaces " + CountSurfaces(arm) + " | textured " + (t1 <> 0) + " plain " + (t2 <> 0)
