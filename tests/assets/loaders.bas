; Every entry of the packed DATAS.VLM, extracted the game's way and loaded with the loader the
; game uses for it (the loader column of tools/assets/manifest.tsv): any load that gives 0
; fails the test with the entry's name. A model's textures (its "textures=" rule) are
; extracted beside it first, as the game's texture scan does, and must then be on the loaded
; model's surfaces with a size; the tree's textures count as loaded only that way.
; env: quendelpath=@SOURCE_DIR@
; env: QUENDEL_CLOCK=fixed:20
; expect-stdout: loaded 40 entries of 40
Graphics3D 320, 240, 0, 2
Include "include/archive.bas"

Global modelTextures$ = "|"   ; bare names of textures seen loaded on a model's surfaces

Function BareName$(path$)
  While Instr(path, "/")
    path = Mid(path, Instr(path, "/") + 1)
  Wend
  Return path
End Function

; The model and the textures its rule names, extracted together; 0 if any texture is missing
; from the loaded surfaces.
Function LoadModel(path$, rules$)
  textures$ = ""
  at = Instr(rules, "textures=")
  If at Then textures = Part(Mid(rules, at + 9), 0, " ")
  If textures = "none" Then textures = ""
  n = 0
  While Part(textures, n, ",") <> ""
    If Extract(Part(textures, n, ",")) = "" Then Return 0
    n = n + 1
  Wend
  mesh = LoadMesh(path)
  If mesh = 0 Then Return 0
  For s = 1 To CountSurfaces(mesh)
    t = GetBrushTexture(GetSurfaceBrush(GetSurface(mesh, s)), 0)
    If t Then
      If TextureWidth(t) > 0 Then modelTextures = modelTextures + BareName(TextureName(t)) + "|"
    EndIf
  Next
  For k = 0 To n - 1
    name$ = Part(textures, k, ",")
    DeleteFile extractDir + name
    If Instr(modelTextures, "|" + name + "|") = 0 Then Return 0
  Next
  Return mesh
End Function

Function Load(name$, kind$, loader$, rules$)
  path$ = Extract(name)
  If path = "" Then Return 0
  Select loader
    Case "LoadSound" : h = LoadSound(path)
    Case "PlayMusic" : h = PlayMusic(path)
    Case "LoadImage" : h = LoadImage(path)
    Case "LoadSprite" : h = LoadSprite(path, 3, 0)
    Case "LoadBrush" : h = LoadBrush(path, 1, 1, 1)
    Case "LoadTexture" : h = LoadTexture(path, 50)
    Case "LoadMesh" : h = LoadModel(path, rules)
    Default : h = 0
  End Select
  DeleteFile path
  Return h
End Function

manifest = ReadFile(GetEnv("FLURROW_MANIFEST"))
If manifest = 0 Then RuntimeError "no manifest at " + GetEnv("FLURROW_MANIFEST")
header = True
deferred$ = ""
While Not Eof(manifest)
  row$ = ReadLine(manifest)
  If row = "" Or Left(row, 1) = "#" Then
    ; comments and blank lines
  ElseIf header Then
    header = False
  ElseIf Part(row, 4, Chr(9)) = "ready" Then
    name$ = Part(row, 0, Chr(9))
    kind$ = Part(row, 1, Chr(9))
    loader$ = Part(row, 2, Chr(9))
    total = total + 1
    If kind = "model-texture" Then
      deferred = deferred + name + "|"
    ElseIf Load(name, kind, loader, Part(row, 5, Chr(9))) Then
      loaded = loaded + 1
    Else
      DebugLog "cannot load " + name + " with " + loader
    EndIf
  EndIf
Wend
CloseFile manifest

; Textures used only by models: loaded when a model's surfaces carry them.
While deferred <> ""
  name$ = Part(deferred, 0, "|")
  deferred = Mid(deferred, Len(name) + 2)
  If Instr(modelTextures, "|" + name + "|") Then
    loaded = loaded + 1
  Else
    DebugLog "cannot load " + name + " through a model"
  EndIf
Wend
DebugLog "loaded " + loaded + " entries of " + total
