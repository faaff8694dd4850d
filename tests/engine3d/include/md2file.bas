; Writes MD2 files byte by byte into a bank: a header, texture coordinates, triangles and
; key frames. Frame f places file vertex i at (f + i, 2 * i, 3 * i) with scale 1 and
; translation 0, so engine coordinates are (2 * i, 3 * i, f + i). Md2Fault spoils one
; field at a time (see MD2 below).
Global md2Bank = CreateBank(1 Shl 16), md2At

Function Md2Int(v)
  PokeInt md2Bank, md2At, v : md2At = md2At + 4
End Function
Function Md2Short(v)
  PokeShort md2Bank, md2At, v : md2At = md2At + 2
End Function
Function Md2Flt(v#)
  PokeFloat md2Bank, md2At, v : md2At = md2At + 4
End Function
Function Md2Text(s$)
  For i = 1 To Len(s) : PokeByte md2Bank, md2At, Asc(Mid(s, i, 1)) : md2At = md2At + 1 : Next
End Function
Function Md2Save$(path$)
  f = WriteFile(path) : WriteBytes md2Bank, f, 0, md2At : CloseFile f
  md2At = 0
  Return path
End Function

; Four vertices, four texture coordinates, two triangles (0 1 2) and (0 2 3), `frames`
; frames. Faults: 1 magic, 2 version, 3 vertex index beyond the vertices, 4 coordinate
; index beyond the coordinates, 5 frames past the end, 6 frame count 0, 7 frame size
; too small, 8 triangle count beyond the file, 9 negative offset, 10 cut after the header.
Function MD2$(path$, frames, fault = 0)
  verts = 4 : coords = 4 : tris = 2
  frameSize = 40 + 4 * verts
  If fault = 7 Then frameSize = 40
  ofsST = 68 : ofsTris = ofsST + 4 * coords : ofsFrames = ofsTris + 12 * tris
  ofsEnd = ofsFrames + frameSize * frames
  If fault = 1 Then Md2Text "IDP3" Else Md2Text "IDP2"
  If fault = 2 Then Md2Int 7 Else Md2Int 8
  Md2Int 64 : Md2Int 32 : Md2Int frameSize : Md2Int 0 : Md2Int verts : Md2Int coords
  If fault = 8 Then Md2Int 100000 Else Md2Int tris
  Md2Int 0
  n = frames
  If fault = 6 Then n = 0
  If fault = 5 Then n = frames + 1
  Md2Int n
  Md2Int 68
  If fault = 9 Then Md2Int -4 Else Md2Int ofsST
  Md2Int ofsTris : Md2Int ofsFrames : Md2Int ofsEnd : Md2Int ofsEnd
  If fault = 10 Then Return Md2Save(path)
  Md2Short 0 : Md2Short 0 : Md2Short 64 : Md2Short 0 : Md2Short 64 : Md2Short 32 : Md2Short 0 : Md2Short 32
  If fault = 3 Then Md2Short 4 Else Md2Short 0
  Md2Short 1 : Md2Short 2
  If fault = 4 Then Md2Short 9 Else Md2Short 0
  Md2Short 1 : Md2Short 2
  Md2Short 0 : Md2Short 2 : Md2Short 3 : Md2Short 0 : Md2Short 2 : Md2Short 3
  For f = 0 To frames - 1
    Md2Flt 1 : Md2Flt 1 : Md2Flt 1 : Md2Flt 0 : Md2Flt 0 : Md2Flt 0
    Md2Text "frame" : For i = 1 To 11 : PokeByte md2Bank, md2At, 0 : md2At = md2At + 1 : Next
    If fault <> 7 Then
      For i = 0 To verts - 1
        PokeByte md2Bank, md2At, f + i : PokeByte md2Bank, md2At + 1, 2 * i : PokeByte md2Bank, md2At + 2, 3 * i
        PokeByte md2Bank, md2At + 3, 0 : md2At = md2At + 4
      Next
    EndIf
  Next
  Return Md2Save(path)
End Function
