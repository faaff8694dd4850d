; Damaged MD2 files, and files of other kinds named .md2: each LoadMD2 gives 0. The same
; writer's undamaged file loads, so the faults are the only difference.
; expect-stdout: control: 3 frames
; expect-stdout: refused 13 of 13
Include "include/md2file.bas"
Graphics3D 64, 48, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

DebugLog "control: " + MD2AnimLength(LoadMD2(MD2(dir + "good.md2", 3))) + " frames"
refused = 0 : cases = 0
For fault = 1 To 10
  cases = cases + 1
  m = LoadMD2(MD2(dir + "bad" + fault + ".md2", 3, fault))
  If m = 0 Then refused = refused + 1 Else DebugLog "fault " + fault + " loaded"
Next
; A 0-byte file, a text file and a missing file.
f = WriteFile(dir + "empty.md2") : CloseFile f
f = WriteFile(dir + "text.md2") : WriteLine f, "this is not a model at all, though long enough for a header" : CloseFile f
For i = 1 To 3
  cases = cases + 1
  If i = 1 Then n$ = "empty.md2"
  If i = 2 Then n$ = "text.md2"
  If i = 3 Then n$ = "missing.md2"
  If LoadMD2(dir + n) = 0 Then refused = refused + 1 Else DebugLog n + " loaded"
Next
DebugLog "refused " + refused + " of " + cases
