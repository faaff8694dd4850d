; x = a op b with both operands locals or constants goes straight into x's register (a
; sum of registers as one lea); integers wrap, and x may be an operand itself.
; expect-stdout: 7 -3 -2147483648 2147483647 -2 | 7 -1 0 7
; expect-stdout: 0 10 150 -4 | 4.5 -0.5 3.5 1.0
Function ints(p, q, big)
  a = p + q : b = p - 5 : c = big + 1 : d = c - 1 : e = big + big
  x = 2 : x = q + x : y = 1 : y = y - p : z = p : z = z - z : w = q : w = p + w
  DebugLog a + " " + b + " " + c + " " + d + " " + e + " | " + x + " " + y + " " + z + " " + w
  m = c - -2147483648 : n = q * 2 : o = p * 15 * q : s = 1 : s = p - q - s
  f# = p : g# = q : h# = f + g / 2 : k# = f - g / 2
  If p > 0 Then f = 0 : f = f + p Else f = -0.0
  DebugLog m + " " + n + " " + o + " " + s + " | " + (h - 2.5 + 2.5) + " " + (k * 1) + " " + (g * 1 - f + 0.5) + " " + (f * 0.5)
End Function
ints(2, 5, 2147483647)
