; The host that is killed mid-session (see peer_fault_ann.bas): once both others are in
; and told to go on, it says "kill me" and waits; the test kills its process there.
; expect-stdout: kill me
Include "peer_common.bas"

HostNetGame("fault")
h = CreateNetPlayer("Hostess")
Wait(30000)
Wait(30000)
SendNetMsg 1, "go", h
DebugLog "kill me"
Wait(50000)
