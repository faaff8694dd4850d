; Joins peer_brief_host.bas's game, creates a player, sends to the host's player and
; leaves straight away, without waiting for anything to be delivered.
; expect-stdout: joined 1
Include "peer_common.bas"

DebugLog "joined " + JoinWhenUp("brief")
b = CreateNetPlayer("Brief")
Repeat : Until RecvNetMsg() And NetMsgType() = 100  ; the host's player, to address it
SendNetMsg 7, "last words", b, NetMsgFrom()
StopNetGame
