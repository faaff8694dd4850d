; The texture scan of extracted models, on well-formed, damaged and hostile files. Every
; scan ends (a hang is a timeout of the test); only bare names found in the archive are
; extracted, each once; the deletion afterwards removes just those. The hostile model's
; names reach for files outside the extraction folder "out": out/../x and out/a/b.png are
; sentinels that must keep their text, and no entry is extracted under a shortened name.
; env: TEMP=
; env: quendelpath=@SOURCE_DIR@/../../game
; expect-sequence: tree.q3d: extracted [bark.png], then []
; expect-sequence: plain.q3d: extracted [], then []
; expect-sequence: skipped.q3d: extracted [bark.png], then []
; expect-sequence: lying.q3d: extracted [], then []
; expect-sequence: negative.q3d: extracted [], then []
; expect-sequence: overshoot.q3d: extracted [], then []
; expect-sequence: truncated.q3d: extracted [], then []
; expect-sequence: nonul.q3d: extracted [], then []
; expect-sequence: VLM : Refused texture name : ../x
; expect-sequence: VLM : Refused texture name : a/b.png
; expect-sequence: VLM : Refused texture name : ..\x
; expect-sequence: VLM : Refused texture name : /abs.png
; expect-sequence: VLM : Refused texture name : c:d.png
; expect-sequence: VLM : Refused texture name : 
; expect-sequence: VLM : Refused texture name : ..
; expect-sequence: VLM : Refused texture name : x"b.png
; expect-sequence: evil.q3d: extracted [bark.png], then []
; expect-sequence: VLM : Refused texture name : ../X.PNG
; expect-sequence: crate.x: extracted [bark.png], then []
; expect-sequence: VLM : Refused texture name : A/B.PNG
; expect-sequence: crate.3ds: extracted [bark.png], then []
; expect-sequence: sentinels: out/../x [sentinel] out/a/b.png [sentinel]
; expect-sequence: workspace: [DATAS.VLM out x], out: [a]
Include "../../game/vlm.bas"
Include "include/workspace.bas"

enter_workspace()
write_text "x", "sentinel"
CreateDir "out/a"
write_text "out/a/b.png", "sentinel"
vlm_openpak "DATAS.VLM", "", "out\"

Restore models
Repeat
  Read model$, kind
  If model = "" Then Exit
  vlm_extractfile model
  vlm_get3dobjecttexture vlm_extractdirectory + model, kind
  DeleteFile vlm_extractdirectory + model
  extracted$ = folder_files("out")
  vlm_deletetmpfile
  DebugLog model + ": extracted [" + without(extracted, "a") + "], then [" + without(folder_files("out"), "a") + "]"
Forever
vlm_closepack
DebugLog "sentinels: out/../x [" + file_text("out/../x") + "] out/a/b.png [" + file_text("out/a/b.png") + "]"
DebugLog "workspace: [" + folder_files(".") + "], out: [" + folder_files("out") + "]"

; The names of a listing without one of them.
Function without$(names$, name$)
  names = " " + names + " "
  Local at = Instr(names, " " + name + " ")
  If at > 0 Then names = Left(names, at) + Mid(names, at + Len(name) + 2)
  Return Trim(names)
End Function

.models
Data "tree.q3d", 3, "plain.q3d", 3, "skipped.q3d", 3, "lying.q3d", 3, "negative.q3d", 3
Data "overshoot.q3d", 3, "truncated.q3d", 3, "nonul.q3d", 3, "evil.q3d", 3, "crate.x", 2, "crate.3ds", 1
Data "", 0
