; Release builds test a self-recursive function's guard (`If c Then Return v` at its
; start) at its calls in the copy of itself that they inline, instead of calling. The
; results and the work counted past the guard must be those of real calls: arguments
; that wrap, locals that are zero when the guard runs and assigned later, floats, two
; parameters, and arguments with side effects (tested in the call, not copied).
; expect-stdout: 6765 10945 | 832040 832039
; expect-stdout: 1 25 2002 | 13 12
; expect-stdout: 210065408 1917715072 | 0
; expect-stdout: 1.54688 1039 | 13.2891 2650
; expect-stdout: 21 6 5 4 3 2 2 3 2 4 3 2 2 | 2 1
Global calls, trail$
Function fib(n)
  If n < 2 Then Return n
  calls = calls + 1
  Return fib(n - 1) + fib(n - 2)
End Function
Function binomial(n, k)  ; two parameters, Or in the guard, a local assigned after it
  If k = 0 Or k = n Then Return 1 + bonus
  bonus = 1000
  Return binomial(n - 1, k - 1) + binomial(n - 1, k) - bonus + 1000
End Function
Function leaves(n, cut)  ; counts the calls that pass the guard
  If n <= cut Then Return 1
  calls = calls + 1
  Return leaves(n - 2, cut) * 1 + leaves(n - 1, cut)
End Function
Function wrapStep(n, d)  ; n + d wraps to a negative number
  If n < 0 Then Return n
  Return wrapStep(n + d, d) * 2
End Function
Function shrink#(x#, depth)
  If x < 1.0 Or depth > 30 Then Return x + depth
  Return shrink(x * 0.5, depth + 1) * 0.75
End Function
Function note(n)
  trail = trail + " " + n
  Return n
End Function
Function noted(n)  ; the argument has a side effect: the call stays as it is
  If n < 3 Then Return n
  Return noted(note(n - 1) - 0) * 1 + noted(n - 2)
End Function
calls = 0
DebugLog fib(20) + " " + calls + " | " + fib(30) + " " + (fib(30) - 1)
calls = 0
DebugLog binomial(1, 1) + " " + binomial(25, 1) + " " + binomial(14, 5) + " | " + leaves(6, 1) + " " + calls
DebugLog wrapStep(1000000000, 600000000) + " " + (wrapStep(5, 700000000) * 8) + " | " + wrapStep(2147483647, 1)
DebugLog shrink(3, 0) + " " + Int(shrink(100, 0) * 1000 + 0.5) + " | " + shrink(4, 28) + " " + Int(shrink(50000, 28) + 0.5)
trail = ""
DebugLog noted(7) + trail + " | " + noted(2) + " " + noted(1)
