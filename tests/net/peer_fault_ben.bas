; The second to join the game whose host is killed (peer_fault_host.bas): the host's
; player leaves, he rejoins Ann, the new host, and they talk on.
; expect-stdout: 1 Hostess <all> go
; expect-stdout: 101 Hostess <all>
; expect-stdout: sent 1
; expect-stdout: 4 Ann Ben me too
Include "peer_common.bas"

; Until the session holds two players when he joins (both reported at once, before
; anything comes from the network: Ann joined first, so she is the elder), leave and
; join again.
start = MilliSecs()
Repeat
  JoinWhenUp("fault")
  one$ = Pending()
  two$ = Pending()
  If Left(two, 3) <> "100" Then
    StopNetGame
    knownCount = 0
    Delay 50
  EndIf
Until Left(two, 3) = "100" Or MilliSecs() - start > 30000
ann = NetMsgFrom()
b = CreateNetPlayer("Ben")
DebugLog Coming(30000)
DebugLog Coming(20000)
; Sending fails while he is still on his way to the new host.
start = MilliSecs()
Repeat
  sent = SendNetMsg(3, "still here", b, ann)
  If sent = 0 Then Delay 50
Until sent Or MilliSecs() - start > 20000
DebugLog "sent " + sent
DebugLog Coming(20000)
StopNetGame
