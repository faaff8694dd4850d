; With TEMP unset (the runner sets it empty) the host gives the run a private folder and
; sets TEMP to it; the asset layer extracts there, never into "/", and a load leaves
; nothing behind. The folder holds the workspace "game" and nothing else. When the
; program itself empties TEMP, the runtime's temporary folder (here TMP, the same private
; folder) takes its place.
; env: TEMP=
; env: quendelpath=@SOURCE_DIR@/../../game
; expect-sequence: TEMP set: 1, private: 1
; expect-sequence: extraction folder is TEMP + "\": 1
; expect-sequence: image 16
; expect-sequence: TEMP holds: [game]
; expect-sequence: root holds image001.png: 0
; expect-sequence: TEMP emptied: the runtime's folder: 1, image 16, left: [game]
Include "../../game/vlm.bas"
Include "include/workspace.bas"

Graphics 64, 48, 0, 2
enter_workspace()
temp$ = GetEnv("TEMP")
DebugLog "TEMP set: " + (temp <> "") + ", private: " + (Instr(temp, "/quendel-") > 0)
vlm_openpak "DATAS.VLM", "", ""
DebugLog "extraction folder is TEMP + " + Chr(34) + "\" + Chr(34) + ": " + (vlm_extractdirectory = temp + "\")
image = vlm_loadimage("image001.png")
DebugLog "image " + ImageWidth(image)
vlm_closepack
DebugLog "TEMP holds: [" + folder_files(temp) + "]"
DebugLog "root holds image001.png: " + FileType("/image001.png")

SetEnv "TEMP", ""
vlm_openpak "DATAS.VLM", "", ""
folder$ = vlm_extractdirectory
image = vlm_loadimage("image001.png")
vlm_closepack
DebugLog "TEMP emptied: the runtime's folder: " + (folder = SystemProperty("tempdir") And folder <> "/") + ", image " + ImageWidth(image) + ", left: [" + folder_files(temp) + "]"
