; UDP streams on this machine, case by case: addresses as text, host lookup, the local
; and sender addresses, receiving with nothing waiting, every value type in one
; datagram, a datagram larger than every earlier one, an empty one, port 0 (the
; sender's own port), the last message kept when a receive times out, a datagram too
; large to send (the error state, permanent) and a port already taken.
; expect-stdout: dotted 127.0.0.1 | 255.255.255.255 | 0.0.0.0 | 192.168.1.20
; expect-stdout: lookup numeric 1 127.0.0.1
; expect-stdout: lookup localhost 127.0.0.1
; expect-stdout: lookup empty 0
; expect-stdout: local ip 0.0.0.0 port ok 1 sender before 0.0.0.0 same port 1
; expect-stdout: nothing waiting 0 avail 0 eof 1
; expect-stdout: values from 127.0.0.1 port of a 1 avail 25
; expect-stdout: values 44 65535 -123456 2.5 hello 1 eof 1
; expect-stdout: larger 1000 then 60000 whole 1 last byte 77
; expect-stdout: empty from 127.0.0.1 avail 0 eof 1
; expect-stdout: port 0 to own port 1 text loop
; expect-stdout: kept after time-out 0 avail 3
; expect-stdout: too large eof -1 avail 0 receive 0
; expect-stdout: port taken 0
home = (127 Shl 24) Or 1
DebugLog "dotted " + DottedIP(home) + " | " + DottedIP(-1) + " | " + DottedIP(0) + " | " + DottedIP((192 Shl 24) Or (168 Shl 16) Or (1 Shl 8) Or 20)

n = CountHostIPs("127.0.0.1")
DebugLog "lookup numeric " + n + " " + DottedIP(HostIP(1))
n = CountHostIPs("localhost")
found$ = ""
For i = 1 To n
  If HostIP(i) = home Then found$ = DottedIP(HostIP(i))
Next
DebugLog "lookup localhost " + found$
DebugLog "lookup empty " + CountHostIPs("")

a = CreateUDPStream()
b = CreateUDPStream(0)
DebugLog "local ip " + DottedIP(UDPStreamIP(a)) + " port ok " + (UDPStreamPort(a) > 0 And UDPStreamPort(a) <> UDPStreamPort(b)) + " sender before " + DottedIP(UDPMsgIP(a)) + " same port " + (UDPMsgPort(a) = UDPStreamPort(a))

DebugLog "nothing waiting " + RecvUDPMsg(b) + " avail " + ReadAvail(b) + " eof " + Eof(b)

; A receive waits up to this long; loopback delivers at once.
UDPTimeouts 5000

WriteByte a, 300
WriteShort a, -1
WriteInt a, -123456
WriteFloat a, 2.5
WriteString a, "hello"
WriteLine a, "end"
SendUDPMsg a, home, UDPStreamPort(b)
from = RecvUDPMsg(b)
DebugLog "values from " + DottedIP(from) + " port of a " + (UDPMsgPort(b) = UDPStreamPort(a)) + " avail " + ReadAvail(b)
v1 = ReadByte(b) : v2 = ReadShort(b) : v3 = ReadInt(b) : v4# = ReadFloat(b) : v5$ = ReadString(b)
DebugLog "values " + v1 + " " + v2 + " " + v3 + " " + v4 + " " + v5 + " " + (ReadLine(b) = "end") + " eof " + Eof(b)

small = CreateBank(1000)
big = CreateBank(60000)
PokeByte big, 59999, 77
WriteBytes small, a, 0, 1000
SendUDPMsg a, home, UDPStreamPort(b)
RecvUDPMsg b
firstSize = ReadAvail(b)
WriteBytes big, a, 0, 60000
SendUDPMsg a, home, UDPStreamPort(b)
RecvUDPMsg b
second = ReadAvail(b)
PokeByte big, 59999, 0
got = ReadBytes(big, b, 0, 60000)
DebugLog "larger " + firstSize + " then " + second + " whole " + (got = 60000) + " last byte " + PeekByte(big, 59999)

SendUDPMsg a, home, UDPStreamPort(b)
from = RecvUDPMsg(b)
DebugLog "empty from " + DottedIP(from) + " avail " + ReadAvail(b) + " eof " + Eof(b)

WriteString a, "loop"
SendUDPMsg a, home
RecvUDPMsg a
DebugLog "port 0 to own port " + (UDPMsgPort(a) = UDPStreamPort(a)) + " text " + ReadString(a)

WriteLine a, "abc"
SendUDPMsg a, home, UDPStreamPort(b)
RecvUDPMsg b
ReadByte b
ReadByte b
UDPTimeouts 0
DebugLog "kept after time-out " + RecvUDPMsg(b) + " avail " + ReadAvail(b)

huge = CreateBank(70000)
WriteBytes huge, a, 0, 70000
SendUDPMsg a, home, UDPStreamPort(b)
WriteString b, "to a"
SendUDPMsg b, home, UDPStreamPort(a)
UDPTimeouts 1000
DebugLog "too large eof " + Eof(a) + " avail " + ReadAvail(a) + " receive " + RecvUDPMsg(a)

DebugLog "port taken " + CreateUDPStream(UDPStreamPort(b))
CloseUDPStream a
CloseUDPStream b
