; The asset layer loads each kind of entry from an enciphered archive and leaves the
; extraction folder empty after every load: names with a folder part, the three forms of
; the extraction folder, an archive path with "\" separators, entries asked for in
; other letter cases than stored ("winner.png" for "Winner.png"), a model naming its
; texture three times (extracted once, deleted after the load), a model without
; textures, and what vlm_closepack resets.
; env: TEMP=
; expect-stdout: VLM : Current output directory out\
; expect-stdout: VLM : Extracting out\image001.png in the temporary folder
; expect-stdout: image 16x16, left in out: []
; expect-stdout: VLM : Current output directory out/
; expect-stdout: VLM : Extracting out/image001.png in the temporary folder
; expect-stdout: image 16x16, left in out: []
; expect-stdout: VLM : Current output directory out\
; expect-stdout: VLM : Extracting out\image001.png in the temporary folder
; expect-stdout: image 16x16, left in out: []
; expect-stdout: VLM : Current output directory out\
; expect-stdout: VLM : Extracting out\image001.png in the temporary folder
; expect-stdout: archive ..\game\DATAS.VLM: image 16, left in out: []
; expect-stdout: VLM : Current output directory out/
; expect-stdout: VLM : Extracting out/winner.png in the temporary folder
; expect-stdout: sprite Sprite, left in out: []
; expect-stdout: VLM : Extracting out/bark.png in the temporary folder
; expect-stdout: brush 1, left in out: []
; expect-stdout: VLM : Extracting out/particles.png in the temporary folder
; expect-stdout: texture 256x256, left in out: []
; expect-stdout: VLM : Extracting out/hum.wav in the temporary folder
; expect-stdout: sound 1, left in out: []
; expect-stdout: VLM : Extracting mesh : out/tree.q3d in the temporary folder
; expect-stdout: VLM : Scaning 3D object : out/tree.q3d in the temporary folder
; expect-stdout: VLM : Extracting file : bark.png in the temporary folder
; expect-stdout: VLM : Extracting completed ...
; expect-stdout: VLM : Kill temporary file n°1 : out/bark.png
; expect-stdout: tree: 3 vertices, texture out/bark.png, left in out: []
; expect-stdout: VLM : Extracting mesh : out/plain.q3d in the temporary folder
; expect-stdout: VLM : Scaning 3D object : out/plain.q3d in the temporary folder
; expect-stdout: plain: 1 surface, left in out: []
; expect-stdout: VLM : Extracting out/IMAGE001.PNG in the temporary folder
; expect-stdout: VLM : Extracting out/Particles.PNG in the temporary folder
; expect-stdout: VLM : Extracting out/BARK.png in the temporary folder
; expect-stdout: VLM : Extracting out/HUM.WAV in the temporary folder
; expect-stdout: VLM : Extracting out/Hum.Wav in the temporary folder
; expect-stdout: VLM : Extracting mesh : out/TREE.Q3D in the temporary folder
; expect-stdout: VLM : Scaning 3D object : out/TREE.Q3D in the temporary folder
; expect-stdout: VLM : Extracting file : bark.png in the temporary folder
; expect-stdout: VLM : Extracting completed ...
; expect-stdout: VLM : Kill temporary file n°1 : out/bark.png
; expect-stdout: other cases: 111111, left in out: []
; expect-stdout: closed: [] [] key 0A19C6D5E3B2F7A0C4E91
; expect-stdout: workspace: [DATAS.VLM out]
; env: quendelpath=@SOURCE_DIR@/../../game
Include "../../game/vlm.bas"
Include "include/workspace.bas"

Graphics3D 64, 48, 0, 2
enter_workspace()

; The extraction folder as given: without a separator it gets "\".
Restore folders
For form = 1 To 3
  Read folder$
  vlm_openpak "DATAS.VLM", "", folder
  image = vlm_loadimage("pictures\sub\image001.png")
  DebugLog "image " + ImageWidth(image) + "x" + ImageHeight(image) + ", left in out: [" + folder_files("out") + "]"
  vlm_closepack
Next

; An archive path with "\" separators.
vlm_openpak "..\game\DATAS.VLM", "", "out"
image = vlm_loadimage("image001.png")
DebugLog "archive ..\game\DATAS.VLM: image " + ImageWidth(image) + ", left in out: [" + folder_files("out") + "]"
vlm_closepack

vlm_openpak "DATAS.VLM", "", "out/"
sprite = vlm_loadsprite("winner.png", 3, 0)
DebugLog "sprite " + EntityClass(sprite) + ", left in out: [" + folder_files("out") + "]"
brush = vlm_loadbrush("assets/bark.png", 1, 2, 2)
DebugLog "brush " + (brush <> 0) + ", left in out: [" + folder_files("out") + "]"
texture = vlm_loadtexture("particles.png", 50)
DebugLog "texture " + TextureWidth(texture) + "x" + TextureHeight(texture) + ", left in out: [" + folder_files("out") + "]"
sound = vlm_loadsound("hum.wav")
DebugLog "sound " + (sound <> 0) + ", left in out: [" + folder_files("out") + "]"
tree = vlm_loadmesh("models\tree.q3d", 0)
surface = GetSurface(tree, 1)
DebugLog "tree: " + CountVertices(surface) + " vertices, texture " + TextureName(GetBrushTexture(GetSurfaceBrush(surface))) + ", left in out: [" + folder_files("out") + "]"
plain = vlm_loadmesh("plain.q3d", 0)
DebugLog "plain: " + CountSurfaces(plain) + " surface, left in out: [" + folder_files("out") + "]"
; Entries asked for in other letter cases than stored: the library writes the stored
; name, the loaders and DeleteFile find it by the name asked for.
image = vlm_loadimage("IMAGE001.PNG")
texture = vlm_loadtexture("Particles.PNG", 1)
brush = vlm_loadbrush("BARK.png", 1, 1, 1)
sound = vlm_loadsound("HUM.WAV")
channel = vlm_playmusic("Hum.Wav")
tree = vlm_loadmesh("TREE.Q3D", 0)
DebugLog "other cases: " + (image <> 0) + (texture <> 0) + (brush <> 0) + (sound <> 0) + (channel <> 0) + (tree <> 0) + ", left in out: [" + folder_files("out") + "]"
vlm_closepack
DebugLog "closed: [" + vlm_archivename + "] [" + vlm_extractdirectory + "] key " + vlm_archivekey
DebugLog "workspace: [" + folder_files(".") + "]"

.folders
Data "out", "out/", "out\"
