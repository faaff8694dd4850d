; CopyStream onto and off a TCP stream, against a Python peer (net_test.py's
; copy_peer): a file of 200,003 bytes goes out in 1,000-byte pieces (the last one
; short), which the peer checks byte for byte. The peer's 150,001 bytes come back into
; a file just made by WriteFile (a file takes writes at its end), all of them, until the
; peer closes.
; expect-stdout: connected 1
; expect-stdout: sent eof 0
; expect-stdout: received 150001 pattern 1 eof 1
port = Int(GetEnv("QUENDEL_TEST_PORT"))
dir$ = GetEnv("TEMP") + "/"
TCPTimeouts 10000, 0

size = 200003
bank = CreateBank(size)
For k = 0 To size - 1
  PokeByte bank, k, (k * 7) Mod 256
Next
f = WriteFile(dir + "out.bin")
WriteBytes bank, f, 0, size
CloseFile f

start = MilliSecs()
Repeat
  s = OpenTCPStream("127.0.0.1", port)
  If s = 0 Then Delay 20
Until s <> 0 Or MilliSecs() - start > 20000
DebugLog "connected " + (s <> 0)

f = ReadFile(dir + "out.bin")
CopyStream f, s, 1000
CloseFile f
DebugLog "sent eof " + Eof(s)

f = WriteFile(dir + "new.bin")
CopyStream s, f
CloseFile f
back = FileSize(dir + "new.bin")
f = ReadFile(dir + "new.bin")
ReadBytes bank, f, 0, back
CloseFile f
ok = 1
For k = 0 To back - 1
  If PeekByte(bank, k) <> (k * 13 + 5) Mod 256 Then ok = 0
Next
DebugLog "received " + back + " pattern " + ok + " eof " + Eof(s)
CloseTCPStream s
