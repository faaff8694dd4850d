; Writes small BSP maps (magic "IBSP", version 46) byte by byte into a bank: one texture,
; one plane, one node over two leaves (clusters 0 and 1), a square polygon face of two
; triangles (file x and y 0 to 64 at z 0: engine x -64 to 0, z 0 to 64 at y 0, facing up)
; and beside it a 3 x 3 patch, which one midpoint subdivision makes 5 x 5 vertices and
; 32 triangles: 34 triangles drawn in all. BspFault spoils one thing at a time (see BSP).
Global bspBank = CreateBank(1 Shl 16), bspAt
; The texture's flags and contents (solid) of the maps written next.
Global bspTextureFlags = 0, bspTextureContents = 1

Function BspInt(v)
  PokeInt bspBank, bspAt, v : bspAt = bspAt + 4
End Function
Function BspFlt(v#)
  PokeFloat bspBank, bspAt, v : bspAt = bspAt + 4
End Function
Function BspText(s$, size)
  For i = 1 To size
    c = 0
    If i <= Len(s) Then c = Asc(Mid(s, i, 1))
    PokeByte bspBank, bspAt, c : bspAt = bspAt + 1
  Next
End Function
; A lump's directory entry: offset and length.
Function BspLump(lump, start)
  PokeInt bspBank, 8 + 8 * lump, start : PokeInt bspBank, 12 + 8 * lump, bspAt - start
End Function
Function BspVertex(x#, y#, z#)
  BspFlt x : BspFlt y : BspFlt z
  BspFlt x / 64 : BspFlt y / 64 : BspFlt 0 : BspFlt 0
  BspFlt 0 : BspFlt 0 : BspFlt 1
  PokeInt bspBank, bspAt, $FFC08040 : bspAt = bspAt + 4
End Function
; A face record: texture, type, vertices, mesh vertices, lightmap, patch size.
Function BspFace(texture, kind, start, count, firstMesh, meshCount, lightmap, w, h)
  BspInt texture : BspInt -1 : BspInt kind : BspInt start : BspInt count : BspInt firstMesh : BspInt meshCount
  BspInt lightmap
  For i = 1 To 4 : BspInt 0 : Next
  For i = 1 To 12 : BspFlt 0 : Next
  BspInt w : BspInt h
End Function

; Faults: 1 magic, 2 version 47, 3 a lump passing the end of the file, 4 two lumps
; overlapping, 5 a node's plane beyond the planes, 6 a node's child beyond the leaves,
; 7 a leaf's face list beyond the leaf faces, 8 a leaf face beyond the faces, 9 a face's
; vertices beyond the vertices, 10 a mesh vertex beyond its face's vertices, 11 a mesh
; vertex count not a multiple of 3, 12 a texture beyond the textures, 13 a lightmap beyond
; the lightmaps, 14 a patch of even width, 15 visibility rows beyond their lump,
; 16 the file cut after the header, 17 a node whose child is itself (a loop).
Function BSP$(path$, fault = 0)
  bspAt = 0
  If fault = 1 Then BspText "IBSQ", 4 Else BspText "IBSP", 4
  If fault = 2 Then BspInt 47 Else BspInt 46
  For i = 1 To 34 : BspInt 0 : Next
  If fault = 16 Then
    PokeInt bspBank, 8 + 8, 144 : PokeInt bspBank, 12 + 8, 72
    Return BspSave(path)
  EndIf
  s = bspAt : BspText "textures/test/wall", 64 : BspInt bspTextureFlags : BspInt bspTextureContents : BspLump 1, s
  s = bspAt : BspFlt 1 : BspFlt 0 : BspFlt 0 : BspFlt -1000 : BspLump 2, s
  s = bspAt
  If fault = 5 Then BspInt 5 Else BspInt 0
  If fault = 17 Then BspInt 0 Else BspInt -1
  If fault = 6 Then BspInt -9 Else BspInt -2
  BspInt -8 : BspInt -8 : BspInt -8 : BspInt 72 : BspInt 72 : BspInt 72
  BspLump 3, s
  s = bspAt
  BspInt 0 : BspInt 0 : BspInt -8 : BspInt -8 : BspInt -8 : BspInt 72 : BspInt 72 : BspInt 72 : BspInt 0
  If fault = 7 Then BspInt 5 Else BspInt 2
  BspInt 0 : BspInt 0
  BspInt 1 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0 : BspInt 0
  BspLump 4, s
  s = bspAt : BspInt 0
  If fault = 8 Then BspInt 7 Else BspInt 1
  BspLump 5, s
  s = bspAt
  BspVertex 0, 0, 0 : BspVertex 64, 0, 0 : BspVertex 64, 64, 0 : BspVertex 0, 64, 0
  For j = 0 To 2
    For i = 0 To 2
      BspVertex 64 + i * 32, j * 32, 32 + 16 * (i = 1) * (j = 1)
    Next
  Next
  BspLump 10, s
  vertices = s
  s = bspAt
  ; Clockwise seen from the front (+z in the file, up in the engine), as maps have them.
  BspInt 0 : BspInt 2 : BspInt 1 : BspInt 0 : BspInt 3
  If fault = 10 Then BspInt 9 Else BspInt 2
  BspLump 11, s
  If fault = 4 Then PokeInt bspBank, 8 + 8 * 11, vertices
  s = bspAt
  texture = 0 : lightmap = -1 : count = 4 : meshes = 6 : w = 3
  If fault = 12 Then texture = 3
  If fault = 13 Then lightmap = 2
  If fault = 9 Then count = 40
  If fault = 11 Then meshes = 5
  If fault = 14 Then w = 4
  BspFace texture, 1, 0, count, 0, meshes, lightmap, 0, 0
  BspFace 0, 2, 4, 9, 0, 0, -1, w, 3
  BspLump 13, s
  s = bspAt
  If fault = 15 Then BspInt 100 Else BspInt 2
  BspInt 1 : PokeByte bspBank, bspAt, 3 : PokeByte bspBank, bspAt + 1, 3 : bspAt = bspAt + 2
  BspLump 16, s
  If fault = 3 Then PokeInt bspBank, 12 + 8 * 10, 4000
  Return BspSave(path)
End Function

Function BspSave$(path$)
  f = WriteFile(path) : WriteBytes bspBank, f, 0, bspAt : CloseFile f
  Return path
End Function
