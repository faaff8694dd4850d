; A function opening with `If cond Then Return value` over its integer parameters tests
; that at its entry, before its frame exists. Each line would change if the early exit
; read a parameter from the wrong register, saw a local as anything but zero, or skipped
; work that the rest of the function does.
; expect-stdout: fib 0 1 1 55 6765
; expect-stdout: four 4 -26 -9 1239
; expect-stdout: locals 0 7 12
; expect-stdout: mixed one:1 3 two:2
; expect-stdout: count 28657 92735
; expect-stdout: sum 5050 500500
Function fib(n)
  If n < 2 Then Return n
  Return fib(n - 1) + fib(n - 2)
End Function
; the fourth parameter arrives in ecx, the guard reads all four
Function four(a, b, c, d)
  If a + b * c > d Then Return a - b * c - d
  Return a * 1000 + b * 100 + c * 10 + d
End Function
; a local read by the guard is zero on entry; later ones are not
Function locals(n)
  If n + total > 5 Then Return n + total
  total = n * 3
  Return total
End Function
; a string before the integers: the guard cannot read them early, the result is the same
Function mixed$(s$, n)
  If n = 1 Then Return s + ":" + n
  Return Str(n)
End Function
Function two$(n, s$)
  If n > 1 Then Return s + ":" + n
  Return "x"
End Function
Global calls
Function counted(n)
  calls = calls + 1
  If n < 2 Then Return n
  Return counted(n - 1) + counted(n - 2)
End Function
; the accumulator of a tail call is read as zero at entry
Function sumTo(n)
  If n = 0 Then Return 0
  Return n + sumTo(n - 1)
End Function
DebugLog "fib " + fib(0) + " " + fib(1) + " " + fib(2) + " " + fib(10) + " " + fib(20)
DebugLog "four " + four(0, 0, 0, 4) + " " + four(2, 4, 5, 8) + " " + four(1, 2, 3, 4) + " " + four(1, 2, 3, 9)
DebugLog "locals " + locals(0) + " " + locals(7) + " " + locals(4)
DebugLog "mixed " + mixed("one", 1) + " " + mixed("x", 3) + " " + two(2, "two")
c = counted(23)
DebugLog "count " + c + " " + calls
DebugLog "sum " + sumTo(100) + " " + sumTo(1000)
