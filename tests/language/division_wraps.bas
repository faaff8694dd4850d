; Integer division wraps like the other operators: -2147483648 / -1 is -2147483648 and
; Mod -1 is 0, folded or computed, with the divisor a constant, a variable or a field.
; expect-stdout: -2147483648 0 -2147483648 0
; expect-stdout: -2147483648 0 -7 0
; expect-stdout: -2147483648 1 -3 -1
Type Box
  Field d
End Type
m = -2147483647 - 1
d = -1
b.Box = New Box
b\d = -1
DebugLog (m / d) + " " + (m Mod d) + " " + (m / b\d) + " " + (m Mod b\d)
DebugLog (m / -1) + " " + (m Mod -1) + " " + (7 / d) + " " + (-7 Mod d)
DebugLog (-2147483648 / -1) + " " + (-2147483648 Mod -1 + 1) + " " + (-7 / 2) + " " + (-7 Mod 2)
