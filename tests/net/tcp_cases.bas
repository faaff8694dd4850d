; TCP streams in one process, case by case: a port that is taken, an accept with nothing
; waiting, connecting by name, what is readable, a read cut short by the read time-out
; (state -1, the bytes that came are kept, later writes do nothing), CloseTCPServer
; closing what it accepted (the clients see Eof 1), writing to a peer that has gone
; (state -1, the program goes on), and connections that cannot be made.
; expect-stdout: second server on the port 0
; expect-stdout: accept with none waiting 0
; expect-stdout: connections 1 1 1 1 peer of accepted is client 1
; expect-stdout: readable 9 hello
; expect-stdout: short time-out value 513 eof -1 avail 0
; expect-stdout: server closed: client eof 1
; expect-stdout: write to a peer that has gone eof -1
; expect-stdout: connect to a closed port 0 to no host 0
port = Int(GetEnv("QUENDEL_TEST_PORT"))
TCPTimeouts 2000, 0
server = CreateTCPServer(port)
DebugLog "second server on the port " + CreateTCPServer(port)
DebugLog "accept with none waiting " + AcceptTCPStream(server)

TCPTimeouts 2000, 2000
c1 = OpenTCPStream("127.0.0.1", port)
a1 = AcceptTCPStream(server)
c2 = OpenTCPStream("localhost", port)
a2 = AcceptTCPStream(server)
DebugLog "connections " + (c1 <> 0) + " " + (a1 <> 0) + " " + (c2 <> 0) + " " + (a2 <> 0) + " peer of accepted is client " + (TCPStreamIP(a1) = TCPStreamIP(c1))

Function WaitAvail(s, n)
  start = MilliSecs()
  While ReadAvail(s) < n And MilliSecs() - start < 5000
    Delay 2
  Wend
  Return ReadAvail(s)
End Function

Function WaitEof(s)
  start = MilliSecs()
  While Eof(s) = 0 And MilliSecs() - start < 5000
    Delay 2
  Wend
  Return Eof(s)
End Function

WriteString c2, "hello"
DebugLog "readable " + WaitAvail(a2, 9) + " " + ReadString(a2)

TCPTimeouts 300, 2000
WriteShort c1, 513
v = ReadInt(a1)
WriteInt a1, 5
DebugLog "short time-out value " + v + " eof " + Eof(a1) + " avail " + ReadAvail(a1)

CloseTCPServer server
DebugLog "server closed: client eof " + WaitEof(c2)

For k = 1 To 100
  WriteInt c1, k
  Delay 1
Next
DebugLog "write to a peer that has gone eof " + Eof(c1)
CloseTCPStream c1
CloseTCPStream c2

DebugLog "connect to a closed port " + OpenTCPStream("127.0.0.1", port) + " to no host " + OpenTCPStream("", port)
