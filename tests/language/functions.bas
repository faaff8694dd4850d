; Functions: typed results, default parameters, recursion, string and object parameters
; and results, statement calls that discard the result, and more arguments than the
; registers hold (integers, floats and strings mixed, some passed on the stack).
; expect-stdout: Hello, Ann|Hi, Bob
; expect-stdout: 100 0 9 55
; expect-stdout: 2.5 0.5
; expect-stdout: 385 385.0
; expect-stdout: a1.0b2c3.0d4e5.0f6.5g7.0h8i9.0j10k11.0l12.5
; expect-stdout: pt 3 4
; expect-stdout: 0 ""
; expect-stdout: side effect 1
; expect-stdout: Active strings :0
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Type Point
  Field x, y
End Type
Global calls
Function greet$(name$, greeting$ = "Hello")
  Return greeting + ", " + name
End Function
Function clamp%(value, low = 0, high = 100)
  If value < low Then Return low
  If value > high Then Return high
  Return value
End Function
Function fib(n)
  If n < 2 Then Return n
  Return fib(n - 1) + fib(n - 2)
End Function
Function half#(v#, by# = 2)
  Return v / by
End Function
Function sum10(a, b, c, d, e, f, g, h, i, j)
  Return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i + 10 * j
End Function
Function fsum10#(a#, b#, c#, d#, e#, f#, g#, h#, i#, j#)
  Return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i + 10 * j
End Function
Function mixed$(a$, b#, c$, d, e$, f#, g$, h, i$, j#, k$, l#)
  Return a + b + c + d + e + f + g + h + i + j + k + l
End Function
Function makePoint.Point(x, y)
  p.Point = New Point
  p\x = x : p\y = y
  Return p
End Function
Function describe$(p.Point)
  Return "pt " + p\x + " " + p\y
End Function
Function nothing$()
End Function
Function bump()
  calls = calls + 1
  Return calls
End Function
Function run()
  DebugLog greet("Ann") + "|" + greet("Bob", "Hi")
  DebugLog clamp(150) + " " + clamp(-5) + " " + clamp(-5, 9, 20) + " " + fib(10)
  DebugLog half(5) + " " + half(1, 2)
  DebugLog sum10(1, 2, 3, 4, 5, 6, 7, 8, 9, 10) + " " + fsum10(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)
  DebugLog mixed("a", 1, "b", 2.5, "c", 3, "d", 4.5, "e", 5, "f", 6.5) + mixed("g", 7, "h", 8.5, "i", 9, "j", 10.5, "k", 11, "l", 12.5)
  DebugLog describe(makePoint(3, 4))
  DebugLog Len(nothing()) + " " + Chr(34) + nothing() + Chr(34)
  bump
  greet("discarded")
  DebugLog "side effect " + calls
  Delete Each Point
End Function
run()
RuntimeStats
