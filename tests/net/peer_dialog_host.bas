; The set-up window creates a game when driven by scripted input (peer_dialog_host.input):
; the name typed with a correction is "dlg"; peer_dialog_join.bas finds it in its own
; window's list and joins it by a double click, then leaves and joins it by name.
; env: QUENDEL_INPUT=@SOURCE_DIR@/peer_dialog_host.input
; expect-stdout: dialog 2
; expect-stdout: 100 Guest <all>
; expect-stdout: 3 Guest Host through the window
; expect-stdout: 101 Guest <all>
; expect-stdout: 100 Again <all>
Include "peer_common.bas"

DebugLog "dialog " + StartNetGame()
h = CreateNetPlayer("Host")
DebugLog Coming(30000)
DebugLog Coming(10000)
DebugLog Coming(10000)
DebugLog Coming(10000)
StopNetGame
