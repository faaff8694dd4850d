; The first to join (see peer_host.bas): she becomes the host when the host leaves,
; and is told so once.
; expect-stdout: joined 1
; expect-stdout: 100 Hostess <all>
; expect-stdout: 100 Bob <all>
; expect-stdout: 44 Hostess <all> hello
; expect-stdout: 7 Hostess <all>
; expect-stdout: 6 Hostess <all> bye
; expect-stdout: 101 Bob <all>
; expect-stdout: 101 Hostess <all>
; expect-stdout: 102 -1 <all>
; expect-stdout: once none
Include "peer_common.bas"

DebugLog "joined " + JoinWhenUp("peers")
a = CreateNetPlayer("Alice")
DebugLog Coming(30000)
host = NetMsgFrom()
DebugLog Coming(30000)
DebugLog Coming(10000)
DebugLog Coming(10000)
SendNetMsg 200, "turned", a, host
DebugLog Coming(10000)
DebugLog Coming(10000)
SendNetMsg 1, "Bob has gone", a, host
DebugLog Coming(10000)
DebugLog Coming(10000)
DebugLog "once " + Coming(500)
StopNetGame
