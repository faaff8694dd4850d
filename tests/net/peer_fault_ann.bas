; The first to join the game whose host is killed (peer_fault_host.bas): the host's
; player leaves, she becomes the host (once), and Ben reaches her and is answered.
; expect-stdout: 100 Hostess <all>
; expect-stdout: 100 Ben <all>
; expect-stdout: 1 Hostess <all> go
; expect-stdout: 101 Hostess <all>
; expect-stdout: 102 -1 <all>
; expect-stdout: 3 Ben Ann still here
Include "peer_common.bas"

JoinWhenUp("fault")
a = CreateNetPlayer("Ann")
DebugLog Coming(30000)
DebugLog Coming(30000)
DebugLog Coming(30000)
DebugLog Coming(20000)
DebugLog Coming(20000)
DebugLog Coming(20000)
SendNetMsg 4, "me too", a, NetMsgFrom()
Wait(2000)
StopNetGame
