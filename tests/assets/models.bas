; The two models out of the packed archive as the game places them: the tree at scale 0.25 and
; the cracker at scale 2, every vertex taken to world space. The tree: eight surfaces (needles,
; bark, four bauble colours, garland, star), about 68 units high, within the canopy radius of
; 30, its needle cards (the surface textured with the needles) all above 4, so snowballs and
; parcels pass under them; its textures extracted beside it and loaded. The cracker: body and
; ends, about 10 long, no textures, and v running along it (u around), so the power-up
; brush wraps it without a seam. Both files read byte by byte as the game's texture scan reads
; them: the chunk after the header is TEXS, and the names in it are bare lower-case file names
; found in the archive.
; env: quendelpath=@SOURCE_DIR@
; env: QUENDEL_CLOCK=fixed:20
; expect-stdout: xmastree002.q3d: TEXS first: yes | xmastree_needles.png in the archive: yes | xmastree_bark.jpg in the archive: yes
; expect-stdout: cracker.q3d: TEXS first: yes
; expect-stdout: xmastree002.q3d: 8 surfaces | height 63 to 72: yes | within 30 of the axis: yes | needles above 4: yes | textures loaded: 2
; expect-stdout: cracker.q3d: 2 surfaces | length 9.6 to 11.2: yes | within 2 of the axis: yes | v along the length: yes | textures loaded: 0
Graphics3D 320, 240, 0, 2
Include "include/archive.bas"

Global low#, high#, reach#, lowNeedle#, vAlong
Global texturesLoaded

Function Yes$(condition)
  If condition Then Return "yes"
  Return "no"
End Function

; Extracts the model and the textures it names, loads it, scales it as the game does and
; measures it: extent along one axis, reach from it, the needles' lowest point, how closely v
; follows the position along the axis.
Function Measure(name$, textures$, scale#, axis)
  n = 0
  While Part(textures, n, ",") <> ""
    Extract(Part(textures, n, ","))
    n = n + 1
  Wend
  path$ = Extract(name)
  mesh = LoadMesh(path)
  If mesh = 0 Then RuntimeError "cannot load " + name
  ScaleEntity mesh, scale, scale, scale
  DeleteFile path
  For k = 0 To n - 1 : DeleteFile extractDir + Part(textures, k, ",") : Next
  low = 1e9 : high = -1e9 : reach = 0 : lowNeedle = 1e9 : vAlong = True : texturesLoaded = 0
  For s = 1 To CountSurfaces(mesh)
    surface = GetSurface(mesh, s)
    t = GetBrushTexture(GetSurfaceBrush(surface), 0)
    needles = False
    If t Then
      If TextureWidth(t) > 0 Then texturesLoaded = texturesLoaded + 1
      needles = Instr(TextureName(t), "xmastree_needles.png") > 0
    EndIf
    For v = 0 To CountVertices(surface) - 1
      TFormPoint VertexX(surface, v), VertexY(surface, v), VertexZ(surface, v), mesh, 0
      If axis = 1 Then
        along# = TFormedY() : r# = Sqr(TFormedX() ^ 2 + TFormedZ() ^ 2)
      Else
        along# = TFormedX() : r# = Sqr(TFormedY() ^ 2 + TFormedZ() ^ 2)
        ; the cracker is 5 long and centred, so v is (x / scale + 2.5) / 5
        If Abs(VertexV(surface, v) - (along / scale + 2.5) / 5) > 0.05 Then vAlong = False
      EndIf
      If along < low Then low = along
      If along > high Then high = along
      If r > reach Then reach = r
      If needles And along < lowNeedle Then lowNeedle = along
    Next
  Next
  Return CountSurfaces(mesh)
End Function

; The TEXS chunk's names, each with whether it is a bare lower-case name in the archive; "" and
; a complaint when the first chunk is something else.
Function TextureScan$(name$)
  path$ = Extract(name)
  f = ReadFile(path)
  tag$ = ""
  For i = 1 To 4 : tag = tag + Chr(ReadByte(f)) : Next
  ReadInt(f) : ReadInt(f)
  chunk$ = ""
  For i = 1 To 4 : chunk = chunk + Chr(ReadByte(f)) : Next
  size = ReadInt(f)
  report$ = name + ": TEXS first: " + Yes(tag = "QD3D" And chunk = "TEXS")
  done = 0
  While done < size And Not Eof(f)
    texture$ = ""
    c = ReadByte(f) : done = done + 1
    While c <> 0 And Not Eof(f)
      texture = texture + Chr(c)
      c = ReadByte(f) : done = done + 1
    Wend
    For i = 1 To 7 : ReadInt(f) : Next   ; flags, blend, position, scale, rotation
    done = done + 28
    bare = texture = Lower(texture) And Instr(texture, "/") = 0 And Instr(texture, "\") = 0 And texture <> ""
    report = report + " | " + texture + " in the archive: " + Yes(bare And VLMTestFileExist(archive, texture) = 1)
  Wend
  CloseFile f
  DeleteFile path
  Return report
End Function

DebugLog TextureScan("xmastree002.q3d")
DebugLog TextureScan("cracker.q3d")
surfaces = Measure("xmastree002.q3d", "xmastree_needles.png,xmastree_bark.jpg", 0.25, 1)
DebugLog "xmastree002.q3d: " + surfaces + " surfaces | height 63 to 72: " + Yes(high - low >= 63 And high - low <= 72) + " | within 30 of the axis: " + Yes(reach <= 30) + " | needles above 4: " + Yes(lowNeedle > 4 And lowNeedle < 1e9) + " | textures loaded: " + texturesLoaded
surfaces = Measure("cracker.q3d", "", 2, 0)
DebugLog "cracker.q3d: " + surfaces + " surfaces | length 9.6 to 11.2: " + Yes(high - low >= 9.6 And high - low <= 11.2) + " | within 2 of the axis: " + Yes(reach <= 2) + " | v along the length: " + Yes(vAlong) + " | textures loaded: " + texturesLoaded
