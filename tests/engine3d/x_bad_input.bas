; Damaged X files, a 0-byte one and files of other kinds named .x: each load gives 0.
; Frames nested 60 deep load; 100 deep are refused.
; Damaged animation sets and skin weights are skipped, never fatal: each file of the
; second table loads with LoadAnimMesh, with the animation length 7 of the good key each
; holds beside the damage:
; 1 a key count larger than the keys (that AnimationKey dropped), 2 a key with four
; values for a position, 3 a target that names no frame, 4 an Animation without a
; target, 5 key type 7, 6 a time of -3 and one of 2.5, 7 a time past 2^31, 8 Animations
; nested 60 deep inside the set (only its own Animations are read), 9 SkinWeights naming
; vertices 3 and 4000000000 of 3, weights of 0, -1 and a count that lies, 10 SkinWeights
; naming no frame and one without a name, 11 an offset matrix of zeros (the bone's pose
; stands for it), 12 SkinWeights with a matrix cut short. Animations nested 100 deep
; are refused (the parser's limit).
; Compressed files (a copy of assimp-testmodels' test_cube_compressed.x): the copy
; loads with its 12 triangles; damaged, it is refused: the "CK" signature changed, the
; whole size one byte larger or 2 GB, a block's packed size past the file's end, the
; deflate stream's first block of a reserved type, the file cut in half.
; expect-stdout: control: 1 surface | 60 nested frames: 1
; expect-stdout: refused 12 of 12
; expect-stdout: damaged animation data: 12 of 12 loaded with the lengths expected | 100 nested sets refused: 1
; expect-stdout: compressed: 12 triangles | refused 6 of 6
Graphics3D 64, 48, 0, 2
Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

Function Save$(name$, header$, body$)
  f = WriteFile(dir + name)
  WriteLine f, header
  WriteLine f, body
  CloseFile f
  Return dir + name
End Function

Const good$ = "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; }"
Function Nested$(depth)
  s$ = ""
  For i = 1 To depth : s = s + "Frame F" + i + " { " : Next
  s = s + good
  For i = 1 To depth : s = s + " }" : Next
  Return s
End Function

DebugLog "control: " + CountSurfaces(LoadMesh(Save("good.x", "xof 0302txt 0032", good))) + " surface | 60 nested frames: " + (LoadAnimMesh(Save("deep.x", "xof 0302txt 0032", Nested(60))) <> 0)

Dim body$(12), header$(12)
For i = 1 To 12 : header(i) = "xof 0302txt 0032" : Next
header(1) = "xof 0301txt 0032"
header(2) = "xof 0302tzip0032" : body(2) = good
header(3) = "xof 0302txt 0016" : body(3) = good
body(4) = "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;;"
body(5) = "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,3;; }"
body(6) = "Mesh { 300000; 0.0;0.0;0.0;; 1; 3;0,1,2;; }"
body(7) = "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 4000000000;0,1,2;; }"
body(8) = Nested(100)
body(9) = "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; Material { 1.0; } } }"
body(10) = "Material M { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { " + Chr(34) + "never closed"
header(11) = "" : body(11) = ""
header(12) = "MM this is a 3DS-looking line"
refused = 0
For i = 1 To 12
  path$ = Save("bad" + i + ".x", header(i), body(i))
  ; case 11 is a 0-byte file
  If i = 11 Then f = WriteFile(path) : CloseFile f
  If LoadMesh(path) = 0 Then refused = refused + 1 Else DebugLog "case " + i + " loaded"
Next
If LoadMesh(dir + "missing.x") <> 0 Then DebugLog "missing file loaded"
DebugLog "refused " + refused + " of 12"

; The second table: a frame F holding a mesh, then the damaged data.
Const mesh3$ = "Mesh M { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; "
Const good7$ = "Animation { { F } AnimationKey { 2; 1; 7;3;1.0,2.0,3.0;;; } }"
Const offset$ = "1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;"
Function Q$(s$)
  Return Chr(34) + s + Chr(34)
End Function
Function Nest$(depth)
  n$ = ""
  For i = 1 To depth : n = n + "Animation { " : Next
  For i = 1 To depth : n = n + " }" : Next
  Return n
End Function
Dim anim$(12), skin$(12)
anim(1) = "Animation { { F } AnimationKey { 2; 5; 3;3;1.0,2.0,3.0;;; } } " + good7
anim(2) = "Animation { { F } AnimationKey { 2; 1; 9;4;1.0,2.0,3.0,4.0;;; } } " + good7
anim(3) = "Animation { { Nowhere } AnimationKey { 2; 1; 20;3;1.0,2.0,3.0;;; } } " + good7
anim(4) = "Animation { AnimationKey { 2; 1; 20;3;1.0,2.0,3.0;;; } } " + good7
anim(5) = "Animation { { F } AnimationKey { 7; 1; 20;3;1.0,2.0,3.0;;; } } " + good7
anim(6) = "Animation { { F } AnimationKey { 2; 2; -3;3;1.0,2.0,3.0;;, 2.5;3;1.0,2.0,3.0;;; } } " + good7
anim(7) = "Animation { { F } AnimationKey { 2; 1; 4000000000;3;1.0,2.0,3.0;;; } } " + good7
anim(8) = Nest(60) + " " + good7
skin(9) = "SkinWeights { " + Q("F") + "; 4; 0,3,1,4000000000; 1.0,1.0,1.0,1.0; " + offset + " } SkinWeights { " + Q("F") + "; 2; 0,1; 0.0,-1.0; " + offset + " } SkinWeights { " + Q("F") + "; 90; 0; 1.0; " + offset + " }"
skin(10) = "SkinWeights { " + Q("Nowhere") + "; 1; 0; 1.0; " + offset + " } SkinWeights { 1; 0; 1.0; " + offset + " }"
skin(11) = "SkinWeights { " + Q("F") + "; 3; 0,1,2; 1.0,1.0,1.0; 0.0,0.0,0.0,0.0, 0.0,0.0,0.0,0.0, 0.0,0.0,0.0,0.0, 0.0,0.0,0.0,0.0;; }"
skin(12) = "SkinWeights { " + Q("F") + "; 3; 0,1,2; 1.0,1.0,1.0; 1.0,0.0; }"
For i = 9 To 12 : anim(i) = good7 : Next
loaded = 0
For i = 1 To 12
  text$ = "Frame F { " + mesh3 + skin(i) + " } } AnimationSet { " + anim(i) + " }"
  m = LoadAnimMesh(Save("anim" + i + ".x", "xof 0303txt 0032", text))
  If m = 0 Then
    DebugLog "damaged case " + i + " refused"
  ElseIf AnimLength(m) <> 7 Then
    DebugLog "damaged case " + i + ": length " + AnimLength(m)
  Else
    ; Drawing deforms a skinned mesh: it must not fail either.
    RenderWorld
    loaded = loaded + 1
  EndIf
  If m <> 0 Then FreeEntity m
Next
deep = LoadAnimMesh(Save("deepanim.x", "xof 0303txt 0032", "Frame F { } AnimationSet { " + Nest(100) + " }"))
DebugLog "damaged animation data: " + loaded + " of 12 loaded with the lengths expected | 100 nested sets refused: " + (deep = 0)

; Compressed: the file's bytes in a bank, damaged one way at a time.
source$ = "/usr/share/assimp/models/X/test_cube_compressed.x"
size = FileSize(source)
bank = CreateBank(size)
f = ReadFile(source) : ReadBytes bank, f, 0, size : CloseFile f
Function SaveBank$(name$, bank, count)
  out = WriteFile(dir + name) : WriteBytes bank, out, 0, count : CloseFile out
  Return dir + name
End Function
m = LoadMesh(SaveBank("cube.x", bank, size))
tris = 0
If m <> 0 Then tris = CountTriangles(GetSurface(m, 1))
refused = 0
For i = 1 To 6
  copy = CreateBank(size) : CopyBank bank, 0, copy, 0, size
  cut = size
  Select i
    Case 1 : PokeByte copy, 24, Asc("X")
    Case 2 : PokeInt copy, 16, PeekInt(copy, 16) + 1
    Case 3 : PokeInt copy, 16, $7FFFFFFF
    Case 4 : PokeShort copy, 22, size
    Case 5 : PokeByte copy, 26, $FF
    Case 6 : cut = size / 2
  End Select
  If LoadMesh(SaveBank("damaged" + i + ".x", copy, cut)) = 0 Then refused = refused + 1 Else DebugLog "compressed case " + i + " loaded"
  FreeBank copy
Next
DebugLog "compressed: " + tris + " triangles | refused " + refused + " of 6"
