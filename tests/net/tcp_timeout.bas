; The read time-out at its default: the peer (net_test.py's silent_server) sends two
; bytes and then nothing, so ReadInt returns after 10 seconds with those two bytes and
; the stream's state -1. The one test that waits the time-out out.
; expect-stdout: value 513 eof -1 waited 10 s 1
port = Int(GetEnv("QUENDEL_TEST_PORT"))
start = MilliSecs()
Repeat
  s = OpenTCPStream("127.0.0.1", port)
  If s = 0 Then Delay 20
Until s <> 0 Or MilliSecs() - start > 20000
start = MilliSecs()
v = ReadInt(s)
waited = MilliSecs() - start
DebugLog "value " + v + " eof " + Eof(s) + " waited 10 s " + (waited >= 9900 And waited < 15000)
CloseTCPStream s
