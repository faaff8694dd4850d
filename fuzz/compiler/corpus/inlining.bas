; Calls the release build inlines: leaf functions in assignments, conditions, arguments
; and returns, with early returns and loops; a recursive function one level into itself.
Global g
Function clamp(x, lo, hi)
  If x < lo Then Return lo
  If x > hi Then Return hi
  Return x
End Function
Function scan#(n)
  For i = 1 To n
    If i * i > n Then Return i * 0.5
  Next
End Function
Function bump()
  g = g + 1
  Return g
End Function
Function walk(n)
  If n < 2 Then Return n
  Return walk(n - 1) + walk(n - 2) * clamp(n, 0, 3)
End Function
Function depth(n)
  If n = 0 Then Return 0
  Return 1 - depth(n - 1)
End Function
a = clamp(bump(), 2, 5) + bump()
If clamp(a, 0, 4) = 4 Then a = a + scan(50)
DebugLog a + " " + walk(12) + " " + depth(7) + " " + scan(clamp(a, 1, 9))
