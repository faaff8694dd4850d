; Joins through the set-up window (see peer_dialog_host.bas), once the host is up; then
; leaves and joins by the name the host typed into its window.
; env: QUENDEL_INPUT=@SOURCE_DIR@/peer_dialog_join.input
; expect-stdout: dialog 1
; expect-stdout: 100 Host <all>
; expect-stdout: by name 1
Include "peer_common.bas"

Delay 1000
DebugLog "dialog " + StartNetGame()
g = CreateNetPlayer("Guest")
DebugLog Coming(10000)
SendNetMsg 3, "through the window", g, NetMsgFrom()
Wait(1000)
StopNetGame
DebugLog "by name " + JoinNetGame("dlg", "127.0.0.1")
CreateNetPlayer("Again")
Wait(2000)
StopNetGame
