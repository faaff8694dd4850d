; Joins the host that is sent garbage (peer_garbage_host.bas) once the noise is over.
; expect-stdout: joined 1
Include "peer_common.bas"

Delay 4000
DebugLog "joined " + JoinWhenUp("sturdy")
p = CreateNetPlayer("Late")
Wait(10000)
SendNetMsg 9, "after the noise", p, NetMsgFrom()
Wait(1000)
StopNetGame
