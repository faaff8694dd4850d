; Writes 3DS files chunk by chunk into a bank: TdsBegin puts a chunk's id and a length
; that TdsEnd patches.
Global tdsBank = CreateBank(1 Shl 16), tdsAt

Function TdsShort(v)
  PokeShort tdsBank, tdsAt, v : tdsAt = tdsAt + 2
End Function
Function TdsInt(v)
  PokeInt tdsBank, tdsAt, v : tdsAt = tdsAt + 4
End Function
Function TdsFlt(v#)
  PokeFloat tdsBank, tdsAt, v : tdsAt = tdsAt + 4
End Function
Function TdsStr(s$)
  For i = 1 To Len(s) : PokeByte tdsBank, tdsAt, Asc(Mid(s, i, 1)) : tdsAt = tdsAt + 1 : Next
  PokeByte tdsBank, tdsAt, 0 : tdsAt = tdsAt + 1
End Function
Function TdsBegin(id)
  TdsShort id : TdsInt 0
  Return tdsAt - 6
End Function
Function TdsEnd(start)
  PokeInt tdsBank, start + 2, tdsAt - start
End Function
Function TdsSave$(path$)
  f = WriteFile(path) : WriteBytes tdsBank, f, 0, tdsAt : CloseFile f
  tdsAt = 0
  Return path
End Function

; An object of three vertices (x, y, z), (x + 1, y, z), (x, y + 1, z) in file axes, one
; face (0 1 2), texture coordinates (0, 0.25), (1, 0.25), (0, 1) and, when material is
; given, the face in that material's group.
Function TdsTriangle(name$, x#, y#, z#, material$ = "")
  o = TdsBegin($4000) : TdsStr name
  m = TdsBegin($4100)
  v = TdsBegin($4110) : TdsShort 3
  TdsFlt x : TdsFlt y : TdsFlt z
  TdsFlt x + 1 : TdsFlt y : TdsFlt z
  TdsFlt x : TdsFlt y + 1 : TdsFlt z
  TdsEnd v
  f = TdsBegin($4120) : TdsShort 1 : TdsShort 0 : TdsShort 1 : TdsShort 2 : TdsShort 7
  If material <> "" Then g = TdsBegin($4130) : TdsStr material : TdsShort 1 : TdsShort 0 : TdsEnd g
  TdsEnd f
  t = TdsBegin($4140) : TdsShort 3
  TdsFlt 0 : TdsFlt 0.25 : TdsFlt 1 : TdsFlt 0.25 : TdsFlt 0 : TdsFlt 1
  TdsEnd t
  TdsEnd m
  TdsEnd o
End Function

; A material with a diffuse colour in bytes and, when map is given, a texture map.
Function TdsMaterial(name$, r, g, b, map$ = "")
  m = TdsBegin($AFFF)
  n = TdsBegin($A000) : TdsStr name : TdsEnd n
  c = TdsBegin($A020) : c2 = TdsBegin($11)
  PokeByte tdsBank, tdsAt, r : PokeByte tdsBank, tdsAt + 1, g : PokeByte tdsBank, tdsAt + 2, b : tdsAt = tdsAt + 3
  TdsEnd c2 : TdsEnd c
  If map <> "" Then t = TdsBegin($A200) : t2 = TdsBegin($A300) : TdsStr map : TdsEnd t2 : TdsEnd t
  TdsEnd m
End Function

; A keyframer object node: its name, parent id ($FFFF none) and own id; a dummy node
; ("$$$DUMMY") takes its instance name.
Function TdsNode(name$, parent, id, instance$ = "")
  n = TdsBegin($B002)
  h = TdsBegin($B010) : TdsStr name : TdsShort 0 : TdsShort 0 : TdsShort parent : TdsEnd h
  If instance <> "" Then i = TdsBegin($B011) : TdsStr instance : TdsEnd i
  i = TdsBegin($B030) : TdsShort id : TdsEnd i
  TdsEnd n
End Function

; The keyframer's header (0xB00A): revision 5, a name, the animation length (16 bits, as
; the loader reads it).
Function TdsHeader(length)
  h = TdsBegin($B00A) : TdsShort 5 : TdsStr "MAXSCENE" : TdsShort length : TdsShort 0 : TdsEnd h
End Function

; An object node with tracks: TdsNodeBegin, then TdsTrack and its TdsKey calls, each
; track closed by TdsEnd, then TdsEnd of the node.
Function TdsNodeBegin(name$, parent, id)
  n = TdsBegin($B002)
  h = TdsBegin($B010) : TdsStr name : TdsShort 0 : TdsShort 0 : TdsShort parent : TdsEnd h
  i = TdsBegin($B030) : TdsShort id : TdsEnd i
  Return n
End Function

; A track (0xB020 position, 0xB021 rotation, 0xB022 scale) of count keys.
Function TdsTrack(id, count)
  t = TdsBegin(id)
  TdsShort 0 : For i = 1 To 4 : TdsShort 0 : Next : TdsShort count : TdsShort 0
  Return t
End Function

; A key: its frame, its spline flags (one float of 99 written for each bit of the low
; five, which the loader must pass over), and three values (position, scale) or four
; (rotation: angle in radians, then the axis).
Function TdsKey(frame, spline, a#, b#, c#, d# = 0, four = False)
  TdsInt frame : TdsShort spline
  For bit = 0 To 4
    If spline And (1 Shl bit) Then TdsFlt 99
  Next
  TdsFlt a : TdsFlt b : TdsFlt c
  If four Then TdsFlt d
End Function
