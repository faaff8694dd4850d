; Models converted by q3dmake --import at build time (models/imported/).
; hand.obj (import/make_models.py): a triangle at z = 2 facing +z in the file's
; right-handed frame comes out at z = -2 facing -z, its corners in clockwise order, v
; measured from the top; its material is the brush (texture "textures\sub/grid.png"
; reduced to its file name, missing beside the model): orange at alpha 0.75 over the
; blue clear colour in full ambient light from the front (the camera at z = -5), culled
; from behind.
; tree.gltf: a node moved 5 along z holds a node turned 90 degrees about y holding the
; triangle (1,0,0) (0,1,0) (0,0,0); turned and moved, then mirrored in z, that is
; (0,0,-4) (0,1,-5) (0,0,-5), listed in the reverse order (coordinates to 1/1000). Its first node's animation (to 2 up in one second) comes
; out as keys at frames 0 and 30 (30 a second) and a length of 30: at frame 15 it is 1
; up, at 24 1.6.
; Third-party files (assimp-testmodels): LoadMesh gives one surface per material, and
; both LoadMesh and LoadAnimMesh give every triangle assimp reported at conversion.
; expect-stdout: hand: 1 surfaces, 1 triangles, 3 vertices
; expect-stdout: corner 0: 0.0 1.0 -2.0 uv 0.0 0.0 normal 0.0 0.0 -1.0
; expect-stdout: corner 1: 1.0 0.0 -2.0 uv 1.0 1.0 normal 0.0 0.0 -1.0
; expect-stdout: corner 2: 0.0 0.0 -2.0 uv 0.0 1.0 normal 0.0 0.0 -1.0
; expect-stdout: texture: grid.png 0
; expect-stdout: front: 191 96 64 | back: 0 0 255
; expect-stdout: tree: 0.0 0.0 -5.0 | 0.0 1.0 -5.0 | 0.0 0.0 -4.0
; expect-stdout: tree nodes: moved turned 0.0 0.0 -5.0 yaw 90
; expect-stdout: animated: length 30 | at 15: 0.0 1.0 -5.0 | at 24: 0.0 1.6 -5.0
; expect-stdout: box: 1 surfaces, 12 triangles | tree 12 triangles | assimp 1 materials, 12 triangles
; expect-stdout: spider: 4 surfaces, 1368 triangles | tree 1368 triangles | assimp 4 materials, 1368 triangles
; expect-stdout: duck: 1 surfaces, 4212 triangles | tree 4212 triangles | assimp 1 materials, 4212 triangles
Graphics3D 160, 120, 0, 2
Global models$ = GetEnv("Q3D_MODELS") + "/imported/"

Function Corner$(s, t, c)
  v = TriangleVertex(s, t, c)
  Return VertexX(s, v) + " " + VertexY(s, v) + " " + VertexZ(s, v) + " uv " + VertexU(s, v) + " " + VertexV(s, v) + " normal " + VertexNX(s, v) + " " + VertexNY(s, v) + " " + VertexNZ(s, v)
End Function
Function Near#(x#)
  Return Floor(x * 1000 + 0.5) / 1000
End Function
Function Place$(s, t, c)
  v = TriangleVertex(s, t, c)
  Return Near(VertexX(s, v)) + " " + Near(VertexY(s, v)) + " " + Near(VertexZ(s, v))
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
; Triangles of an entity and all its descendants.
Function TreeTriangles(e)
  n = 0
  If EntityClass(e) = "Mesh" Then
    For i = 1 To CountSurfaces(e) : n = n + CountTriangles(GetSurface(e, i)) : Next
  EndIf
  For i = 1 To CountChildren(e) : n = n + TreeTriangles(GetChild(e, i)) : Next
  Return n
End Function
; The counts of what assimp reported when the model was converted (q3dmake --info).
Function Reported$(stem$)
  f = ReadFile(models + stem + ".info")
  line$ = ReadLine(f)
  CloseFile f
  line = Mid(line, Instr(line, ": ") + 2)
  Return Mid(line, Instr(line, ", ") + 2)
End Function

hand = LoadMesh(models + "hand.q3d")
s = GetSurface(hand, 1)
DebugLog "hand: " + CountSurfaces(hand) + " surfaces, " + CountTriangles(s) + " triangles, " + CountVertices(s) + " vertices"
For c = 0 To 2 : DebugLog "corner " + c + ": " + Corner(s, 0, c) : Next
t = GetBrushTexture(GetSurfaceBrush(s), 0)
DebugLog "texture: " + Mid(TextureName(t), Len(models) + 1) + " " + TextureWidth(t)

AmbientLight 255, 255, 255
camera = CreateCamera()
CameraClsColor camera, 0, 0, 255
PositionEntity camera, 0.25, 0.25, -5
RenderWorld
front$ = Check(80, 60, 191, 96, 64)
PositionEntity camera, 0.25, 0.25, 1
TurnEntity camera, 0, 180, 0
RenderWorld
DebugLog "front: " + front + " | back: " + Check(80, 60, 0, 0, 255)
FreeEntity hand

tree = LoadMesh(models + "tree.q3d")
s = GetSurface(tree, 1)
DebugLog "tree: " + Place(s, 0, 0) + " | " + Place(s, 0, 1) + " | " + Place(s, 0, 2)
FreeEntity tree
tree = LoadAnimMesh(models + "tree.q3d")
turned = GetChild(tree, 1)
DebugLog "tree nodes: " + EntityName(tree) + " " + EntityName(turned) + " " + EntityX(turned, True) + " " + EntityY(turned, True) + " " + EntityZ(turned, True) + " yaw " + Int(EntityYaw(turned, True))
SetAnimTime tree, 15
half$ = EntityX(tree) + " " + EntityY(tree) + " " + EntityZ(tree)
SetAnimTime tree, 24
DebugLog "animated: length " + AnimLength(tree) + " | at 15: " + half + " | at 24: " + EntityX(tree) + " " + EntityY(tree) + " " + EntityZ(tree)
FreeEntity tree

Function Report(stem$)
  flat = LoadMesh(models + stem + ".q3d")
  tris = 0
  For i = 1 To CountSurfaces(flat) : tris = tris + CountTriangles(GetSurface(flat, i)) : Next
  whole = LoadAnimMesh(models + stem + ".q3d")
  DebugLog stem + ": " + CountSurfaces(flat) + " surfaces, " + tris + " triangles | tree " + TreeTriangles(whole) + " triangles | assimp " + Reported(stem)
  FreeEntity flat : FreeEntity whole
End Function
Report "box"
Report "spider"
Report "duck"
End
