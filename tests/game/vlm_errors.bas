; One failing call of the asset layer per case (the case is the command line); the table
; of cases and their messages is in CMakeLists.txt.
; env: quendelpath=@SOURCE_DIR@/../../game
Include "../../game/vlm.bas"
Include "include/workspace.bas"

Graphics3D 64, 48, 0, 2
enter_workspace()
CopyFile fixtures + "otherkey.vlm", "OTHER.VLM"

Select CommandLine()
  Case "nopack" : vlm_openpak "missing.vlm", "", "out"
  Case "sprite" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadsprite "sprites\x.png", 3, 0
  Case "sound" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadsound "s.ogg"
  Case "music" : vlm_openpak "DATAS.VLM", "", "out" : vlm_playmusic "m.mid"
  Case "image" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadimage "i.jpg"
  Case "brush" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadbrush "b.jpg", 1, 1, 1
  Case "texture" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadtexture "t.png", 1
  Case "mesh" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadmesh "m.q3d", 0
  Case "unreadable" : vlm_openpak "OTHER.VLM", "", "out" : vlm_loadtexture "zeros.bin", 1
  Case "closed" : vlm_openpak "DATAS.VLM", "", "out" : vlm_closepack : vlm_loadimage "image001.png"
  Case "badimage" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadimage "broken.png"
  Case "badsprite" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadsprite "broken.png", 3, 0
  Case "badbrush" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadbrush "broken.png", 1, 1, 1
  Case "badtexture" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadtexture "broken.png", 1
  Case "badmesh" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadmesh "broken.q3d", 0
  Case "nofolder" : vlm_openpak "DATAS.VLM", "", "nowhere" : vlm_loadimage "image001.png"
  Case "evilmesh" : vlm_openpak "DATAS.VLM", "", "out" : vlm_loadmesh "evil.q3d", 0
End Select
DebugLog "no error"
