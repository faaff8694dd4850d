; Functions opening with `If cond Then Return value`: parameters in every argument
; register (the fourth in ecx, a string in the sixth), locals zero on entry, the
; accumulator of a tail call, and counts of calls that an early exit must not skip.
; expect-stdout: fib 0 1 1 55 6765
; expect-stdout: four 4 -26 -9 1239
; expect-stdout: locals 0 7 12
; expect-stdout: mixed one:1 3 two:2 36 101
; expect-stdout: count 28657 92735
; expect-stdout: sum 5050 500500
Function fib(n)
  If n < 2 Then Return n
  Return fib(n - 1) + fib(n - 2)
End Function
; the fourth parameter arrives in ecx, the condition reads all four
Function four(a, b, c, d)
  If a + b * c > d Then Return a - b * c - d
  Return a * 1000 + b * 100 + c * 10 + d
End Function
; a local read by the condition is zero on entry; later ones are not
Function locals(n)
  If n + total > 5 Then Return n + total
  total = n * 3
  Return total
End Function
; a string before the integers, and after them
Function mixed$(s$, n)
  If n = 1 Then Return s + ":" + n
  Return Str(n)
End Function
Function two$(n, s$)
  If n > 1 Then Return s + ":" + n
  Return "x"
End Function
; six integer-class parameters: the last argument register is taken, by a string
Function six(a, b, c, d, e, s$)
  If a + zero > 100 Then Return a
  zero = 1
  Return Len(s) * 10 + e + zero
End Function
Global calls
Function counted(n)
  calls = calls + 1
  If n < 2 Then Return n
  Return counted(n - 1) + counted(n - 2)
End Function
; the accumulator of a tail call starts at zero
Function sumTo(n)
  If n = 0 Then Return 0
  Return n + sumTo(n - 1)
End Function
DebugLog "fib " + fib(0) + " " + fib(1) + " " + fib(2) + " " + fib(10) + " " + fib(20)
DebugLog "four " + four(0, 0, 0, 4) + " " + four(2, 4, 5, 8) + " " + four(1, 2, 3, 4) + " " + four(1, 2, 3, 9)
DebugLog "locals " + locals(0) + " " + locals(7) + " " + locals(4)
DebugLog "mixed " + mixed("one", 1) + " " + mixed("x", 3) + " " + two(2, "two") + " " + six(1, 2, 3, 4, 5, "abc") + " " + six(101, 0, 0, 0, 0, "")
c = counted(23)
DebugLog "count " + c + " " + calls
DebugLog "sum " + sumTo(100) + " " + sumTo(1000)
