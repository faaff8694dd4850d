; A function whose locals all live in registers runs without a frame. The stack must stay
; 16-byte aligned at its calls (formatting a float needs that) with an odd and with an
; even number of saved registers, and every level of a deep recursion keeps its values.
; expect-stdout: 100000 5050
; expect-stdout: 3.5 7.75 12.0
; expect-stdout: 1.5 3.0 4.5 6.0
; expect-stdout: 6765 75025
Function depth(n)
  If n = 0 Then Return 0
  Return depth(n - 1) + 1
End Function
Function sumTo(n)
  If n = 0 Then Return 0
  Return n + sumTo(n - 1) * 1
End Function
; one saved register
Function half$(a)
  Return Str(a * 0.5)
End Function
; two, three and four saved registers, each calling out to the float formatter
Function two$(a, b)
  Return Str(a * 0.25 + b * 0.5)
End Function
Function three$(a, b, c)
  Return Str(a + b + c * 0.5)
End Function
Function four$(a, b, c, d)
  If a > 0 Then Return four(a - 1, b, c, d)
  Return half(b) + " " + half(b * 2) + " " + half(c) + " " + half(d)
End Function
Function fib(n)
  If n < 2 Then Return n
  Return fib(n - 1) + fib(n - 2)
End Function
DebugLog depth(100000) + " " + sumTo(100)
DebugLog half(7) + " " + two(3, 14) + " " + three(4, 6, 4)
DebugLog four(3, 3, 9, 12)
DebugLog fib(20) + " " + fib(25)
