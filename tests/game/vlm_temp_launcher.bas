; Under the launcher (no debugger, the log discarded) with TEMP unset: the launcher's
; private folder is TEMP, extraction goes there and leaves nothing. Each check that fails
; ends the program with a runtime error naming it (exit status 1).
; mode: release
; host: launcher
; env: TEMP=
; env: quendelpath=@SOURCE_DIR@/../../game
; reject-stderr: VLM
; reject-stderr: check failed
Include "../../game/vlm.bas"
Include "include/workspace.bas"

Function check(ok, what$)
  If Not ok Then RuntimeError "check failed: " + what
End Function

Graphics 64, 48, 0, 2
enter_workspace()
temp$ = GetEnv("TEMP")
check(Instr(temp, "/quendel-") > 0, "TEMP is the private folder, not " + temp)
vlm_openpak "DATAS.VLM", "", ""
check(vlm_extractdirectory = temp + "\", "extraction folder " + vlm_extractdirectory)
check(ImageWidth(vlm_loadimage("image001.png")) = 16, "the image loads")
vlm_closepack
check(folder_files(temp) = "game", "TEMP holds " + folder_files(temp))
