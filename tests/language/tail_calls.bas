; Calls of a function to itself in tail position become jumps in release builds, and
; `Return a + f(...)` adds into a hidden sum. The results, the order of side effects and
; the fresh zero locals of each call must be those of real calls.
; expect-stdout: 75025 21 3
; expect-stdout: 6 15
; expect-stdout: 5 4 3 2 1 0 | 15
; expect-stdout: 0 1 2 3 4 5 | 15
; expect-stdout: 30 | 200010000 | -2147483648
; expect-stdout: 0.75 3
Global total, trail$
Function fib(n)
  If n < 2 Then Return n
  Return fib(n - 1) + fib(n - 2)
End Function
Function gcd(a, b)
  If b = 0 Then Return a
  Return gcd(b, a Mod b)  ; both parameters change; the second reads the first
End Function
Function countdown(n)
  Local seen
  seen = seen + 1  ; 1 in every call: a call's locals start at zero
  total = total + seen
  If n = 0 Then Return 0
  Return countdown(n - 1)
End Function
Function note(n)
  trail = trail + n + " "
  Return n
End Function
Function ahead(n)  ; note(n) runs before the call
  If n = 0 Then Return note(0)
  Return note(n) + ahead(n - 1)
End Function
Function behind(n)  ; note(n) runs after the call returns: stays a real call
  If n = 0 Then Return note(0)
  Return behind(n - 1) + note(n)
End Function
Function twice(n)  ; a right operand that reads locals only may go first
  If n = 0 Then Return 0
  Return twice(n - 1) + n * 2
End Function
Function sum(n)
  If n = 0 Then Return 0
  Return n + sum(n - 1)
End Function
Function wrap(n)
  If n = 0 Then Return 2147483647
  Return 1 + wrap(n - 1)
End Function
Function halve#(x#, k)
  If k = 0 Then Return x
  Return halve(x / 2, k - 1)
End Function
Function digits(n, count)
  If n < 10 Then Return count + 1
  Return digits(n / 10, count + 1)
End Function
DebugLog fib(25) + " " + gcd(1071, 462) + " " + (countdown(2) * 0 + total)
total = 0 : x = countdown(0) : y = countdown(4)
DebugLog total + " " + (1 + 2 + 3 + 4 + 5)
r = ahead(5)
DebugLog trail + "| " + r
trail = "" : r = behind(5)
DebugLog trail + "| " + r
DebugLog twice(5) + " | " + sum(20000) + " | " + wrap(1)
DebugLog halve(6, 3) + " " + digits(472, 0)
