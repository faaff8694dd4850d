; The host of three peers (with peer_alice.bas and peer_bob.bas, each its own process):
; it creates the game and its player, sees the two others arrive, sends to all and
; receives in turn, and leaves last but one, so that Alice becomes the host.
; Nothing pending: type 0, from -1, to 0, data "". The creator gets no arrival of its
; own player and never the host-role message.
; expect-stdout: host 2
; expect-stdout: nothing 0 type 0 from -1 to 0 data ""
; expect-stdout: own player local 1 Hostess, all <all>, unknown <unknown> 0, remote 0
; expect-stdout: 100 Alice <all>
; expect-stdout: 100 Bob <all>
; expect-stdout: nothing more none
; expect-stdout: remote local 0
; expect-stdout: -56 Alice Hostess turned
; expect-stdout: big from Bob length 5000 whole 1
; expect-stdout: 101 Bob <all>
; expect-stdout: 1 Alice Hostess Bob has gone
Include "peer_common.bas"

DebugLog "host " + HostNetGame("peers")
r = RecvNetMsg()
DebugLog "nothing " + r + " type " + NetMsgType() + " from " + NetMsgFrom() + " to " + NetMsgTo() + " data " + Chr(34) + NetMsgData() + Chr(34)
h = CreateNetPlayer("Hostess")
DeleteNetPlayer 12345
DebugLog "own player local " + NetPlayerLocal(h) + " " + NetPlayerName(h) + ", all " + NetPlayerName(0) + ", unknown " + NetPlayerName(999) + " " + NetPlayerLocal(999) + ", remote " + NetPlayerLocal(0)
DebugLog Coming(30000)
alice = NetMsgFrom()
DebugLog Coming(30000)
bob = NetMsgFrom()
DebugLog "nothing more " + Coming(300)
DebugLog "remote local " + NetPlayerLocal(alice)

; Everyone is here: a greeting of type 300 to all, a type-0 message that nobody is told
; of, then an empty type-7 message: Alice answers the greeting, then Bob's turn.
SendNetMsg 300, "hello", h
SendNetMsg 0, "never", h
SendNetMsg 7, "", h
DebugLog Coming(10000)
SendNetMsg 5, "your turn", h, bob
Wait(10000)
DebugLog "big from " + NameOf(NetMsgFrom()) + " length " + Len(NetMsgData()) + " whole " + (NetMsgData() = String("q", 5000))
SendNetMsg 6, "bye", h
DebugLog Coming(10000)
; Alice has seen Bob go too (she says so only then); the host leaves.
DebugLog Coming(10000)
StopNetGame
