; Damaged BSP maps, and files of other kinds named .bsp: each LoadBSP gives 0. The same
; writer's undamaged map loads and draws its 34 triangles (the square's 2 and the
; subdivided patch's 32), so the faults are the only difference.
; expect-stdout: control: loaded, 34 triangles drawn
; expect-stdout: refused 21 of 21
Include "include/bspfile.bas"
Include "include/md2file.bas"
Graphics3D 64, 48, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

map = LoadBSP(BSP(dir + "good.bsp"))
camera = CreateCamera()
PositionEntity camera, 0, 0, -400
RenderWorld
If map Then state$ = "loaded" Else state$ = "refused"
DebugLog "control: " + state + ", " + TrisRendered() + " triangles drawn"
refused = 0 : cases = 0
For fault = 1 To 17
  cases = cases + 1
  If LoadBSP(BSP(dir + "bad" + fault + ".bsp", fault)) = 0 Then refused = refused + 1 Else DebugLog "fault " + fault + " loaded"
Next
; A 0-byte file, a text file, an MD2 model named .bsp and a missing file.
f = WriteFile(dir + "empty.bsp") : CloseFile f
f = WriteFile(dir + "text.bsp") : WriteLine f, "IBSP is how this line starts, but it is no map, though long enough for a header." : CloseFile f
MD2 dir + "model.bsp", 2
For i = 1 To 4
  cases = cases + 1
  If i = 1 Then n$ = "empty.bsp"
  If i = 2 Then n$ = "text.bsp"
  If i = 3 Then n$ = "model.bsp"
  If i = 4 Then n$ = "missing.bsp"
  If LoadBSP(dir + n) = 0 Then refused = refused + 1 Else DebugLog n + " loaded"
Next
DebugLog "refused " + refused + " of " + cases
