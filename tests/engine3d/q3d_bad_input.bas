; Damaged and hostile Q3D files, written byte by byte: each ends the load with 0 and
; nothing else. A valid file built by the same helpers loads, so the helpers are right;
; 100 nested nodes load and 101 do not. LoadAnimMesh sees the same files.
; expect-stdout: control: 1 surface, 3 vertices | LoadAnimMesh: Mesh
; expect-stdout: 100 nested nodes: 100 entities
; expect-stdout: refused 28 of 28
Graphics3D 64, 48, 0, 2

Include "include/q3d_bytes.bas"

; A whole file: one node with the triangle mesh; the chosen fault goes in as it is made.
Function Model$(name$, fault)
  q = Top(1 + (fault = 1))
  If fault = 2 Then
    tx = Begin("TEXS") : PutStr "../up.tga" : PutInt 1 : PutInt 2 : For i = 1 To 5 : PutFlt 0 : Next : Finish tx
  ElseIf fault = 3 Then
    tx = Begin("TEXS") : PutStr "sub\in.tga" : PutInt 1 : PutInt 2 : For i = 1 To 5 : PutFlt 0 : Next : Finish tx
  ElseIf fault = 16 Then
    tx = Begin("TEXS") : PutText "no end" : Finish tx
  Else
    tx = Begin("TEXS") : PutStr "none.tga" : PutInt 1 : PutInt 2 : For i = 1 To 5 : PutFlt 0 : Next : Finish tx
  EndIf
  b = Begin("BRUS")
  If fault = 4 Then PutInt 9 Else PutInt 1
  PutStr "b" : For i = 1 To 5 : PutFlt 1 : Next : PutInt 1 : PutInt 0
  If fault = 5 Then PutInt 1 Else PutInt 0
  If fault = 4 Then For i = 1 To 8 : PutInt -1 : Next
  Finish b
  n = NodeHead("root")
  x = Begin("XTRA") : PutInt 7 : Finish x
  mb = 0 : tb = -1 : corner = 2
  If fault = 6 Then mb = 1
  If fault = 7 Then tb = 1
  If fault = 8 Then corner = 3
  If fault = 9 Then corner = -1
  TriMesh mb, tb, corner, 1000 * (fault = 12), fault = 20
  If fault = 10 Then
    c = NodeHead("bone") : bo = Begin("BONE") : PutInt 3 : PutFlt 1 : Finish bo : Finish c
  EndIf
  If fault = 11 Then
    k = Begin("KEYS") : PutInt 7 : PutInt 0 : PutFlt 1 : Finish k
  EndIf
  If fault = 13 Then at = at - 1
  Finish n
  If fault = 14 Then PokeInt bank, n - 4, at - n + 8
  If fault = 15 Then PokeInt bank, n - 4, -8
  Finish q
  If fault = 17 Then PokeByte bank, 3, Asc("X")
  If fault = 18 Then at = at - 6
  If fault = 19 Then at = 6
  Return Save(name)
End Function

; A file whose root node is a bone.
Function BoneRoot$()
  q = Top()
  n = NodeHead("mesh") : TriMesh -1, -1, 2 : Finish n
  n = NodeHead("bone") : bo = Begin("BONE") : PutInt 0 : PutFlt 1 : Finish bo : Finish n
  Finish q
  Return Save("boneroot.q3d")
End Function

Function Nested$(depth)
  q = Top()
  Dim starts(depth)
  For i = 1 To depth
    starts(i) = NodeHead("n" + i)
    If i = 1 Then TriMesh -1, -1, 2
  Next
  For i = depth To 1 Step -1 : Finish starts(i) : Next
  Finish q
  Return Save("nested" + depth + ".q3d")
End Function

Function CountTree(e)
  n = 1
  For i = 1 To CountChildren(e) : n = n + CountTree(GetChild(e, i)) : Next
  Return n
End Function

control$ = Model("control.q3d", 0)
m = LoadMesh(control)
s = GetSurface(m, 1)
a = LoadAnimMesh(control)
DebugLog "control: " + CountSurfaces(m) + " surface, " + CountVertices(s) + " vertices | LoadAnimMesh: " + EntityClass(a)
deep = LoadAnimMesh(Nested(100))
DebugLog "100 nested nodes: " + CountTree(deep) + " entities"

Global refused, tried
Function Refuse(file$)
  tried = tried + 2
  If LoadMesh(file) = 0 Then refused = refused + 1
  If LoadAnimMesh(file) = 0 Then refused = refused + 1
End Function

For fault = 1 To 20 : Refuse Model("fault" + fault + ".q3d", fault) : Next
Refuse BoneRoot()
Refuse Nested(101)
Refuse dir + "missing.q3d"
Refuse control + "x"
Refuse Left(control, Len(control) - 4)
; A name that is all extension.
f = WriteFile(dir + ".q3d") : CloseFile f
Refuse dir + ".q3d"
; Known extensions whose loaders are still to come.
CopyFile control, dir + "control.x" : Refuse dir + "control.x"
CopyFile control, dir + "control.3DS" : Refuse dir + "control.3DS"
DebugLog "refused " + (refused / 2) + " of " + (tried / 2)
End
