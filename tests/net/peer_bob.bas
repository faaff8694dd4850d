; The second to join (see peer_host.bas): he joins once Alice is in, so that joining
; reports the two players already there in the session's order and then nothing; a
; name that differs in case finds no session. He sends a message larger than the
; receive buffer and leaves first.
; expect-stdout: arrivals 100 Hostess <all> | 100 Alice <all> | none
; expect-stdout: wrong case 0
; expect-stdout: 44 Hostess <all> hello
; expect-stdout: 7 Hostess <all>
; expect-stdout: 5 Hostess Bob your turn
; expect-stdout: 6 Hostess <all> bye
Include "peer_common.bas"

; Until the session holds two players when he joins (both are reported at once, before
; anything comes from the network), leave and join again.
start = MilliSecs()
Repeat
  JoinWhenUp("peers")
  one$ = Pending()
  two$ = Pending()
  If Left(two, 3) <> "100" Then
    StopNetGame
    knownCount = 0
    Delay 50
  EndIf
Until Left(two, 3) = "100" Or MilliSecs() - start > 30000
DebugLog "arrivals " + one + " | " + two + " | " + Pending()
StopNetGame
DebugLog "wrong case " + JoinNetGame("Peers", "127.0.0.1")
JoinWhenUp("peers")
Wait(1000) : Wait(1000)
b = CreateNetPlayer("Bob")
DebugLog Coming(10000)
DebugLog Coming(10000)
DebugLog Coming(10000)
SendNetMsg 2, String("q", 5000), b, NetMsgFrom()
DebugLog Coming(10000)
DeleteNetPlayer b
StopNetGame
