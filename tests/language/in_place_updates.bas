; x = x op f(...) on a local held in a register works on the register after the call:
; the call cannot change the local, and float registers are kept around it.
; expect-stdout: 48 -2.0 5
Function g(n)
  Return n * 3
End Function
Function h#(x#)
  Return x / 2
End Function
Function run()
  a = 10 : a = a - g(2) : a = a * g(a) : b# = 9 : b = b / h(b) : b = b - h(8) : c = 6 : c = c Xor g(1)
  DebugLog a + " " + b + " " + c
End Function
run()
