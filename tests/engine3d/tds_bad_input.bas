; Damaged 3DS files, and files of other kinds named .3ds: each load gives 0. The same
; helpers' undamaged file loads, so each fault is the only difference.
; expect-stdout: control: 1 child
; expect-stdout: refused 11 of 11
Include "include/tdsfile.bas"
Graphics3D 64, 48, 0, 2
Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

; Faults: 1 wrong first chunk, 2 a face naming vertex 3 of 3, 3 a group naming face 1 of
; 1, 4 a vertex count beyond its chunk, 5 a sub-chunk longer than its parent, 6 a chunk
; length below its header, 7 a name without its NUL, 8 a track's key count beyond it.
Function Faulty$(fault)
  If fault = 1 Then main = TdsBegin($4D4E) Else main = TdsBegin($4D4D)
  ed = TdsBegin($3D3D)
  o = TdsBegin($4000) : TdsStr "obj"
  m = TdsBegin($4100)
  v = TdsBegin($4110)
  If fault = 4 Then TdsShort 4 Else TdsShort 3
  For i = 1 To 9 : TdsFlt i : Next
  TdsEnd v
  f = TdsBegin($4120) : TdsShort 1 : TdsShort 0 : TdsShort 1
  If fault = 2 Then TdsShort 3 Else TdsShort 2
  TdsShort 0
  g = TdsBegin($4130) : TdsStr "none" : TdsShort 1
  If fault = 3 Then TdsShort 1 Else TdsShort 0
  TdsEnd g
  TdsEnd f
  TdsEnd m
  If fault = 5 Then PokeInt tdsBank, m + 2, 100000
  If fault = 6 Then PokeInt tdsBank, m + 2, 3
  TdsEnd o
  TdsEnd ed
  If fault = 7 Then n = TdsBegin($3D3D) : o = TdsBegin($4000) : PokeByte tdsBank, tdsAt, 65 : tdsAt = tdsAt + 1 : TdsEnd o : TdsEnd n
  If fault = 8 Then
    kf = TdsBegin($B000) : n = TdsBegin($B002) : t = TdsBegin($B020)
    TdsShort 0 : For i = 1 To 4 : TdsShort 0 : Next : TdsShort 60000 : TdsShort 0
    TdsEnd t : TdsEnd n : TdsEnd kf
  EndIf
  TdsEnd main
  Return TdsSave(dir + "bad" + fault + ".3ds")
End Function

DebugLog "control: " + CountChildren(LoadAnimMesh(Faulty(0))) + " child"
refused = 0 : cases = 0
For fault = 1 To 8
  cases = cases + 1
  If LoadAnimMesh(Faulty(fault)) = 0 Then refused = refused + 1 Else DebugLog "fault " + fault + " loaded"
Next
f = WriteFile(dir + "empty.3ds") : CloseFile f
f = WriteFile(dir + "text.3ds") : WriteLine f, "MM is how this line starts, and it is no model" : CloseFile f
For i = 1 To 3
  cases = cases + 1
  If i = 1 Then n$ = "empty.3ds"
  If i = 2 Then n$ = "text.3ds"
  If i = 3 Then n$ = "missing.3ds"
  If LoadMesh(dir + n) = 0 Then refused = refused + 1 Else DebugLog n + " loaded"
Next
DebugLog "refused " + refused + " of " + cases
