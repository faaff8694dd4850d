; Shared by the peer-session tests: waiting for the next message within a time limit,
; a message as one line, and joining a session that may not be up yet. Players are
; named in the lines by the names their arrival (type 100) gave them, so a line still
; names a player after it has left.
Dim knownIds(16)
Dim knownNames$(16)
Global knownCount = 0

Function Remember(id)
  If knownCount < 16 Then
    knownIds(knownCount) = id
    knownNames(knownCount) = NetPlayerName(id)
    knownCount = knownCount + 1
  EndIf
End Function

Function NameOf$(id)
  If id = 0 Then Return NetPlayerName(0)
  If id = -1 Then Return "-1"
  For i = 0 To knownCount - 1
    If knownIds(i) = id Then Return knownNames(i)
  Next
  Return NetPlayerName(id)
End Function

; Waits up to ms milliseconds for a message; 1 when one came.
Function Wait(ms)
  start = MilliSecs()
  Repeat
    If RecvNetMsg() Then
      If NetMsgType() = 100 Then Remember(NetMsgFrom())
      Return 1
    EndIf
    Delay 2
  Until MilliSecs() - start > ms
  Return 0
End Function

; The last message: "TYPE FROM TO [DATA]", or "none".
Function Msg$(came)
  If came = 0 Then Return "none"
  m$ = NetMsgType() + " " + NameOf(NetMsgFrom()) + " " + NameOf(NetMsgTo())
  If NetMsgData() <> "" Then m = m + " " + NetMsgData()
  Return m
End Function

Function Coming$(ms)
  Return Msg(Wait(ms))
End Function

; The message pending now, without waiting for the network.
Function Pending$()
  came = RecvNetMsg()
  If came And NetMsgType() = 100 Then Remember(NetMsgFrom())
  Return Msg(came)
End Function

; Joins the session called name on this machine, trying until it is up (20 s at most).
Function JoinWhenUp(name$)
  start = MilliSecs()
  Repeat
    r = JoinNetGame(name, "127.0.0.1")
    If r = 0 Then Delay 50
  Until r <> 0 Or MilliSecs() - start > 20000
  Return r
End Function
