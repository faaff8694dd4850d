; A Basic server talking to a client in Python (net_test.py's outside_client), so the
; bytes on the wire are checked by code we did not write: Python packs values with its
; struct module and checks the exact bytes of the answers. Its last string claims
; 2147483647 bytes, sends five and closes: the read ends at once with those five.
; expect-stdout: from python 200 40000 -7 0.25 games|line one
; expect-stdout: lying length 5 tail! eof 1
port = Int(GetEnv("QUENDEL_TEST_PORT"))
TCPTimeouts 10000, 10000
server = CreateTCPServer(port)
s = AcceptTCPStream(server)
b = ReadByte(s) : sh = ReadShort(s) : i = ReadInt(s) : f# = ReadFloat(s) : t$ = ReadString(s) : l$ = ReadLine(s)
DebugLog "from python " + b + " " + sh + " " + i + " " + f + " " + t + "|" + l
WriteByte s, 300
WriteShort s, -1
WriteInt s, -2
WriteFloat s, 1.5
WriteString s, "abc"
WriteLine s, "xy"
t$ = ReadString(s)
DebugLog "lying length " + Len(t) + " " + t + " eof " + Eof(s)
CloseTCPServer server
