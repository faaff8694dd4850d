; Damaged X files, a 0-byte one and files of other kinds named .x: each load gives 0.
; Frames nested 60 deep load; 100 deep are refused.
; expect-stdout: control: 1 surface | 60 nested frames: 1
; expect-stdout: refused 12 of 12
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
