; A host that a Python peer showers with garbage datagrams (net_test.py's garbage
; sender) before a Basic peer joins: it stays up and hears the newcomer.
; expect-stdout: host 2
; expect-stdout: 100 Late <all>
; expect-stdout: 9 Late Sturdy after the noise
Include "peer_common.bas"

DebugLog "host " + HostNetGame("sturdy")
h = CreateNetPlayer("Sturdy")
DebugLog Coming(40000)
DebugLog Coming(10000)
Wait(1000)
StopNetGame
