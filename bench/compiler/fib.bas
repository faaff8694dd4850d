; Recursive Fibonacci: calls and integer arithmetic.
Function fib(n)
  If n < 2 Then Return n
  Return fib(n - 1) + fib(n - 2)
End Function
t = MilliSecs()
r = fib(35)
DebugLog "ms " + (MilliSecs() - t) + " result " + r
