; Hosts a game that peer_brief_join.bas joins only to create a player, send one message
; and leave at once: what it sent before leaving must all arrive, then its departure.
; expect-stdout: host 2
; expect-stdout: 100 Brief <all>
; expect-stdout: 7 Brief Keeper last words
; expect-stdout: 101 Brief <all>
Include "peer_common.bas"

DebugLog "host " + HostNetGame("brief")
k = CreateNetPlayer("Keeper")
DebugLog Coming(30000)
DebugLog Coming(10000)
DebugLog Coming(10000)
StopNetGame
