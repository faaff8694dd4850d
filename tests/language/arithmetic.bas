; Integer and float arithmetic: integer division truncates toward zero, any float makes
; the operation a float, float-to-integer rounds to nearest with ties to even.
; expect-stdout: 14 -3 -1 1
; expect-stdout: 0.25 3.5 8.0 1.5 -1.5
; expect-stdout: 2 4 -2 2 3
; expect-stdout: 17 -8 268435455 -1 2
; expect-stdout: -2147483648 2147483647 -8 0
; expect-stdout: 7 -4 9 1.5 -1 -1.0 0
; expect-stdout: 64.0 0.5 -4.0
; expect-stdout: 17 36 9 3
; expect-stdout: Active strings :0
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Function run()
  a = 1000 : b = 70 : m = -7 : two = 2
  DebugLog (a / b) + " " + (m / two) + " " + (m Mod two) + " " + (7 Mod -2)
  one# = 1 : q = 4
  DebugLog (one / q) + " " + (Float(7) / 2) + " " + (2 ^ 3) + " " + (7.5 Mod 2) + " " + (-7.5 Mod 2)
  x# = 2.5 : y# = 3.5 : z# = -2.5
  i = x : j = y : k = z
  DebugLog i + " " + j + " " + k + " " + Int(2.5) + " " + Int(2.6)
  s = 1
  DebugLog (s Shl 4 Or 1) + " " + (-16 Sar 1) + " " + (-16 Shr 4) + " " + (-1 Shl 32) + " " + (s Shl 33)
  big = 2147483647
  DebugLog (big + 1) + " " + big + " " + (m - 1 + two * -0) + " " + (big - big)
  DebugLog Abs(-7) + " " + Abs(-4) * -1 + " " + Abs(9) + " " + Abs(-1.5) + " " + Sgn(-9) + " " + Sgn(-0.5) + " " + Sgn(0)
  DebugLog (2 ^ 3 ^ 2) + " " + (2 ^ -1) + " " + (-2 ^ 2)
  ; precedence and a deep expression that runs out of registers
  p = 1 : r = 2 : t = 3
  DebugLog (p + r * t + (p + (r + (t + (p + r * (t - p)))))) - 1 + " " + ((p + r) * (r + t) * (t + p) - 24) + " " + (t * t Mod 10) + " " + (10 - 4 - 3)
End Function
run()
RuntimeStats
