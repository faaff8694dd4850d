; Floor and Ceil are compiled inline: the same results as the runtime's floorf and ceilf
; at the edges (negative zero, halves, the 2^23 and 2^31 bounds, infinities, NaN), for
; locals in registers and in memory, and next to call arguments held in registers.
; expect-stdout: -0.5: -1.0 (-0.5) 0 (1/0 is -Infinity)
; expect-stdout: 0.5: 0 (1/0 is Infinity) 1.0 (0.5)
; expect-stdout: -1.5: -2.0 (-0.5) -1.0 (0.5)
; expect-stdout: 2.5: 2.0 (-0.5) 3.0 (0.5)
; expect-stdout: -0.0: 0 (1/0 is -Infinity) 0 (1/0 is -Infinity)
; expect-stdout: -3.0: -3.0 (0.0) -3.0 (0.0)
; expect-stdout: 0.99999994: 0 (1/0 is Infinity) 1.0 (5.96046e-008)
; expect-stdout: -0.99999994: -1.0 (-5.96046e-008) 0 (1/0 is -Infinity)
; expect-stdout: 8388607.5: 8388610.0 (-0.5) 8388610.0 (0.5)
; expect-stdout: -8388607.5: -8388610.0 (-0.5) -8388610.0 (0.5)
; expect-stdout: 2147483520: 2.14748e+009 (0.0) 2.14748e+009 (0.0)
; expect-stdout: 2147483648: 2.14748e+009 (0.0) 2.14748e+009 (0.0)
; expect-stdout: -2147483648: -2.14748e+009 (0.0) -2.14748e+009 (0.0)
; expect-stdout: -2147483904: -2.14748e+009 (0.0) -2.14748e+009 (0.0)
; expect-stdout: 1e-45: 0 (1/0 is Infinity) 1.0 (1.0)
; expect-stdout: -1e-45: -1.0 (-1.0) 0 (1/0 is -Infinity)
; expect-stdout: big: Infinity (NaN) Infinity (NaN)
; expect-stdout: -big: -Infinity (NaN) -Infinity (NaN)
; expect-stdout: nan: NaN (NaN) NaN (NaN)
; expect-stdout: 14321 -2 -1
; expect-stdout: 4.0 -8.0 1.0
; Numbers print with six digits and zero without its sign: show the sign of a zero by
; dividing by it, and the distance from x, which is exact near the large bounds.
Function show$(v#, x#)
  If v = 0 Then Return "0 (1/0 is " + (1.0 / v) + ")"
  Return v + " (" + (v - x) + ")"
End Function
Function sum5(a, b, c, d, e)
  Return a + b * 10 + c * 100 + d * 1000 + e * 10000
End Function
Function around#(x#)
  ; the argument and a local in registers live across the inline code and a call
  y# = x * 2
  Return Floor(x) + Ceil(y) - Len(Str(x)) * 0
End Function
Data "-0.5", "0.5", "-1.5", "2.5", "-0.0", "-3.0", "0.99999994", "-0.99999994"
Data "8388607.5", "-8388607.5", "2147483520", "2147483648", "-2147483648", "-2147483904"
Data "1e-45", "-1e-45", "big", "-big", "nan", ""
Dim inMemory#(1)
Repeat
  Read text$
  If text = "" Then Exit
  x# = Float(text)
  If text = "big" Then x = 1e30 * 1e30
  If text = "-big" Then x = -1e30 * 1e30
  If text = "nan" Then x = Sqr(-1.0)
  inMemory(0) = x
  DebugLog text + ": " + show(Floor(inMemory(0)), x) + " " + show(Ceil(x), x)
Forever
; the fifth argument's Floor runs after the fourth sits in ecx
z# = 1.75
DebugLog sum5(1, 2, 3, 4, Int(Floor(z))) + " " + Int(Floor(-z)) + " " + Int(Ceil(-z))
DebugLog around(1.5) + " " + around(-2.5) + " " + Floor(Ceil(0.25) + 0.5)
