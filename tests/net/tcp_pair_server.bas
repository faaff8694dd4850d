; The server half of a Basic pair (the client is tcp_pair_client.bas, in a process of
; its own): it reads every stream value type and a 100000-byte block, answers with
; values of its own, and sees Eof 1 once the client has closed.
; expect-stdout: accepted from 127.0.0.1 port known 1
; expect-stdout: got 44 65535 -123456 2.5 hello, server|a line
; expect-stdout: block 100000 pattern 1
; expect-stdout: client closed eof 1 read after 0
port = Int(GetEnv("QUENDEL_TEST_PORT"))
TCPTimeouts 10000, 10000
server = CreateTCPServer(port)
s = AcceptTCPStream(server)
DebugLog "accepted from " + DottedIP(TCPStreamIP(s)) + " port known " + (TCPStreamPort(s) > 0)

b = ReadByte(s) : sh = ReadShort(s) : i = ReadInt(s) : f# = ReadFloat(s) : t$ = ReadString(s) : l$ = ReadLine(s)
DebugLog "got " + b + " " + sh + " " + i + " " + f + " " + t + "|" + l

block = CreateBank(100000)
n = ReadBytes(block, s, 0, 100000)
ok = 1
For k = 0 To 99999
  If PeekByte(block, k) <> k Mod 251 Then ok = 0
Next
DebugLog "block " + n + " pattern " + ok

WriteByte s, -1
WriteShort s, 70000
WriteInt s, i * 2
WriteFloat s, f * 2
WriteString s, t + " and back"
WriteLine s, "line back"
WriteBytes block, s, 0, 100000

start = MilliSecs()
While Eof(s) = 0 And MilliSecs() - start < 10000
  Delay 5
Wend
DebugLog "client closed eof " + Eof(s) + " read after " + ReadInt(s)
CloseTCPServer server
