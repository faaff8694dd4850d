; A field or element on the right of an operator is read by the operator's instruction
; itself; its address may use rcx, the left operand stays where it is, and a deeper
; operand still computes into its own register.
; expect-stdout: 17 3 70 2 15 15 | 15.0 6.0 26.0 0.4
; expect-stdout: 0 1 0 1 0 1 | 1 1 1 0
; expect-stdout: 956 205 210 7.5 2.75
Type Box
  Field n, f#, v[3]
End Type
Dim grid(4, 4), scale#(3)
Function run(k)
  b.Box = New Box
  b\n = 7 : b\f = 2.5 : b\v[2] = 5
  For i = 0 To 4 : For j = 0 To 4 : grid(i, j) = i * 10 + j : Next : Next
  scale(1) = 1.5 : scale(2) = -4
  x = k + b\n : y = k - b\n : z = k * b\n : w = k And b\n : u = k Or b\n : t = k Xor b\v[2]
  f# = k : g# = f * scale(1) : h# = f + scale(2) : q# = f * b\f + 1 : r# = 1 / b\f
  DebugLog x + " " + y + " " + z + " " + w + " " + u + " " + t + " | " + g + " " + h + " " + q + " " + r
  DebugLog (k < b\n) + " " + (k > grid(0, 4)) + " " + (k <= b\v[2]) + " " + (f < scale(1) * 8) + " " + (f >= b\f * 5) + " " + (f > scale(2)) + " | " + (b\n = grid(0, 4) + 3) + " " + (k = grid(1, 0)) + " " + (f = scale(2) + 14) + " " + (f <> b\f * 4)
  DebugLog k + (grid(k - 6, 3) + grid(4, k - 7) * grid(2, 1)) + " " + (grid(k - 6, 0) * 5 + grid(1, k - 10) - b\v[k - 8] * 1) + " " + (b\n * (grid(1, 0) + b\v[2] * grid(0, 4))) + " " + ((f + scale(2)) * 2 - scale(1) - b\f * 2 + 1.0 / (b\f * 2) * 10) + " " + ((scale(k - 9) - scale(2)) / (b\f - b\f * 0.2) * 1.0)
End Function
run(10)
