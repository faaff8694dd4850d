; A skinned X mesh written by the program and loaded with LoadAnimMesh: three small
; squares (side 0.4) on one top-level mesh, seen by an orthographic camera (80 pixels a
; unit). Frame "Bone" stands at (3, 0, 0) and its position keys take it to (3, 2, 0) at
; frame 10, where it stays until 20 (the length); frame "Still" has no keys. The red square (centre (0, 0)) is weighted 1 to
; Bone, whose offset matrix (a move by -3 on x) cancels where the bone stands, so it
; stays put at rest and rises 2 with the bone; the green one (centre (1, 0)) is weighted
; 0.25 to Bone and 0.75 to Still (renormalised: it rises a quarter as much); the blue
; one (centre (2, 0)) has weights only in a SkinWeights naming a frame that does not
; exist, so it follows the mesh. Malformed weights are skipped, never fatal: a vertex
; index beyond the 12 vertices, weights of 0 and -1, a count larger than the object
; holds. The program projects each expected centre and compares it with the centroid of
; that colour's pixels (within half a pixel); thousandths when they match.
; The top-level mesh becomes a child of the root named after it, skinned, with an
; animator of its own over itself and its bone entries (Bone and Still): the root's
; animator plays them.
; expect-stdout: child: Squares | own animator 1
; expect-stdout: bind pose: 0 0 | 1000 0 | 2000 0
; expect-stdout: frame 10: 0 2000 | 1000 500 | 2000 0
; expect-stdout: played to 5: 0 1000 | 1000 250 | 2000 0
; expect-stdout: static load: 1 surfaces 3 | bind pose 0 0 | 1000 0 | 2000 0
Graphics3D 320, 240, 0, 2
SetBuffer BackBuffer()
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

Global camera = CreateCamera()
CameraProjMode camera, 2
CameraRange camera, 2, 100
PositionEntity camera, 0.5, 1, -5
CameraClsColor camera, 0, 0, 0

Include "include/centroid.bas"

Function Found$(x#, y#, r, g, b)
  CameraProject camera, x, y, 0
  ex# = ProjectedX() : ey# = ProjectedY()
  If Not Centroid(ex, ey, r, g, b) Then Return "missing"
  If Abs(mx - ex) <= 0.5 And Abs(my - ey) <= 0.5 Then Return Thousandths(x) + " " + Thousandths(y)
  Return "pixels " + mx + " " + my + " for " + ex + " " + ey
End Function

Function Squares$(rise#)
  RenderWorld
  Return Found(0, 2 * rise, 255, 0, 0) + " | " + Found(1, 0.5 * rise, 0, 255, 0) + " | " + Found(2, 0, 0, 0, 255)
End Function

; A square of side 0.4 centred on (x, y), as four vertices.
Function Square$(x#, y#)
  s$ = ""
  For c = 0 To 3
    dx# = -0.2 : dy# = -0.2
    If c = 1 Or c = 2 Then dx = 0.2
    If c >= 2 Then dy = 0.2
    s = s + (x + dx) + ";" + (y + dy) + ";0.0;,"
  Next
  Return s
End Function

Function Material$(r, g, b)
  Return "Material { " + r + ".0;" + g + ".0;" + b + ".0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }"
End Function

Const identity$ = "1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, "
f = WriteFile(dir + "skinned.x")
WriteLine f, "xof 0303txt 0032"
WriteLine f, "Frame Bone { FrameTransformMatrix { " + identity + "3.0,0.0,0.0,1.0;; } }"
WriteLine f, "Frame Still { FrameTransformMatrix { " + identity + "0.0,0.0,0.0,1.0;; } }"
WriteLine f, "Mesh Squares { 12; " + Square(0, 0) + Square(1, 0) + Left(Square(2, 0), Len(Square(2, 0)) - 1) + ";"
WriteLine f, "  6; 3;0,1,2;, 3;0,2,3;, 3;4,5,6;, 3;4,6,7;, 3;8,9,10;, 3;8,10,11;;"
WriteLine f, "  MeshMaterialList { 3; 6; 0,0,1,1,2,2;; " + Material(1, 0, 0) + " " + Material(0, 1, 0) + " " + Material(0, 0, 1) + " }"
WriteLine f, "  XSkinMeshHeader { 2; 2; 2; }"
WriteLine f, "  SkinWeights { " + Chr(34) + "Bone" + Chr(34) + "; 10; 0,1,2,3,4,5,6,7,99,8; 1.0,1.0,1.0,1.0,0.25,0.25,0.25,0.25,1.0,0.0; " + identity + "-3.0,0.0,0.0,1.0;; }"
WriteLine f, "  SkinWeights { " + Chr(34) + "Still" + Chr(34) + "; 5; 4,5,6,7,9; 0.75,0.75,0.75,0.75,-1.0; " + identity + "0.0,0.0,0.0,1.0;; }"
WriteLine f, "  SkinWeights { " + Chr(34) + "Nowhere" + Chr(34) + "; 4; 8,9,10,11; 1.0,1.0,1.0,1.0; " + identity + "0.0,0.0,0.0,1.0;; }"
WriteLine f, "  SkinWeights { " + Chr(34) + "Bone" + Chr(34) + "; 50; 10; 1.0; " + identity + "0.0,0.0,0.0,1.0;; }"
WriteLine f, "}"
WriteLine f, "AnimationSet { Animation { { Bone } AnimationKey { 2; 3; 0;3;3.0,0.0,0.0;;, 10;3;3.0,2.0,0.0;;, 20;3;3.0,2.0,0.0;;; } } }"
CloseFile f

root = LoadAnimMesh(dir + "skinned.x")
mesh = FindChild(root, "Squares")
EntityFX mesh, 17
DebugLog "child: " + EntityName(GetChild(root, CountChildren(root))) + " | own animator " + (AnimLength(mesh) = 20)
DebugLog "bind pose: " + Squares(0)
SetAnimTime root, 10
DebugLog "frame 10: " + Squares(1)
Animate root, 1, 1
For i = 1 To 5 : UpdateWorld : Next
DebugLog "played to 5: " + Squares(0.5)
FreeEntity root

; A static load reads the same mesh without skinning: one mesh, at the bind pose.
flat = LoadMesh(dir + "skinned.x")
EntityFX flat, 17
DebugLog "static load: " + (flat <> 0) + " surfaces " + CountSurfaces(flat) + " | bind pose " + Squares(0)
