; Q3D files written byte by byte into a bank and saved in the temp folder: numbers,
; strings, chunks with their lengths patched when they end, a node's head and a small
; triangle mesh (the helpers of the damaged-file tests).
Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
Global bank = CreateBank(1 Shl 16), at

Function PutInt(v)
  PokeInt bank, at, v : at = at + 4
End Function
Function PutFlt(v#)
  PokeFloat bank, at, v : at = at + 4
End Function
Function PutText(s$)
  For i = 1 To Len(s) : PokeByte bank, at, Asc(Mid(s, i, 1)) : at = at + 1 : Next
End Function
Function PutStr(s$)
  PutText s : PokeByte bank, at, 0 : at = at + 1
End Function
; A chunk: its tag and a length patched by Finish. Returns where the content starts.
Function Begin(t$)
  PutText t : PutInt 0
  Return at
End Function
Function Finish(start)
  PokeInt bank, start - 4, at - start
End Function
Function Save$(name$)
  f = WriteFile(dir + name) : WriteBytes bank, f, 0, at : CloseFile f
  at = 0
  Return dir + name
End Function

Function Top(version = 1)
  t = Begin("QD3D") : PutInt version
  Return t
End Function
Function NodeHead(name$)
  n = Begin("NODE") : PutStr name
  For i = 1 To 3 : PutFlt 0 : Next
  For i = 1 To 3 : PutFlt 1 : Next
  PutFlt 1 : PutFlt 0 : PutFlt 0 : PutFlt 0
  Return n
End Function
; A mesh of three white vertices and one triangle (0, 1, corner) under brush tb; sets
; coordinate sets of a million floats each, extra bytes after the vertices.
Function TriMesh(brush, tb, corner, sets = 0, extra = 0)
  m = Begin("MESH") : PutInt brush
  v = Begin("VRTS") : PutInt 0 : PutInt sets : PutInt 1000000 * (sets <> 0)
  PutFlt 0 : PutFlt 0 : PutFlt 0
  PutFlt 0 : PutFlt 1 : PutFlt 0
  PutFlt 1 : PutFlt 0 : PutFlt 0
  For i = 1 To extra : PutInt 0 : Next
  Finish v
  t = Begin("TRIS") : PutInt tb : PutInt 0 : PutInt 1 : PutInt corner : Finish t
  Finish m
End Function
