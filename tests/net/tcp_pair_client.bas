; The client half of the Basic pair (see tcp_pair_server.bas): it connects once the
; server listens, sends every value type and a block, and checks the answers.
; expect-stdout: connected to 127.0.0.1 port 1
; expect-stdout: answer 255 4464 -246912 5.0 hello, server and back|line back
; expect-stdout: block back 100000 pattern 1 eof 0
port = Int(GetEnv("QUENDEL_TEST_PORT"))
start = MilliSecs()
Repeat
  s = OpenTCPStream("127.0.0.1", port)
  If s = 0 Then Delay 20
Until s <> 0 Or MilliSecs() - start > 20000
DebugLog "connected to " + DottedIP(TCPStreamIP(s)) + " port " + (TCPStreamPort(s) = port)

WriteByte s, 300
WriteShort s, -1
WriteInt s, -123456
WriteFloat s, 2.5
WriteString s, "hello, server"
WriteLine s, "a line"
block = CreateBank(100000)
For k = 0 To 99999
  PokeByte block, k, k Mod 251
Next
WriteBytes block, s, 0, 100000

b = ReadByte(s) : sh = ReadShort(s) : i = ReadInt(s) : f# = ReadFloat(s) : t$ = ReadString(s) : l$ = ReadLine(s)
DebugLog "answer " + b + " " + sh + " " + i + " " + f + " " + t + "|" + l

ResizeBank block, 0
ResizeBank block, 100000
n = ReadBytes(block, s, 0, 100000)
ok = 1
For k = 0 To 99999
  If PeekByte(block, k) <> k Mod 251 Then ok = 0
Next
DebugLog "block back " + n + " pattern " + ok + " eof " + Eof(s)
CloseTCPStream s
