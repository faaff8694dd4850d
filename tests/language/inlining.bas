; Release builds put small functions in place of their calls, and a small recursive
; function one level into itself. Results, the order of side effects, fresh zero locals,
; early returns, globals and fields changed by the function, and the number of calls
; counted inside must all be those of real calls.
; expect-stdout: 57 | 5 7 | 12 | 0
; expect-stdout: 1 1 3 | 6.5 | -1 | 4
; expect-stdout: 21 24 12
; expect-stdout: 16 9 17 9
; expect-stdout: 3 3 1
; expect-stdout: 75025 242785 | 6765 21891
; expect-stdout: 10000 5000 20100
; expect-stdout: 13 7 | 3 11
Type Thing
  Field v
End Type
Global trail$, total, calls, holder.Thing
Function note(n)  ; a side effect that shows the order of evaluation
  trail = trail + n + " "
  Return n
End Function
Function pair(a, b)
  Return a * 10 + b
End Function
Function fresh()  ; its local starts at zero in every call
  Local c
  c = c + 1
  Return c
End Function
Function sumFresh(n)  ; fresh() in a loop: zero again in every turn
  For k = 1 To n : s = s + fresh() : Next
  Return s
End Function
Function firstOver(limit, stride)  ; returns from inside a loop; falls off the end with 0
  For i = 0 To 100 Step 1
    If i * stride > limit Then Return i
  Next
End Function
Function half#(x#)
  Return x / 2
End Function
Function sign(x)
  If x < 0 Then Return -1
  If x = 0 Then Return 0
  Return 1
End Function
Function addTotal(n)  ; changes a global
  total = total + n
  Return total
End Function
Function bump()  ; changes a field through a global handle
  holder\v = holder\v + 1
  Return holder\v
End Function
Function drop()  ; deletes the object a global handle holds
  Delete holder
  Return 1
End Function
Function fib(n)  ; counts its calls
  calls = calls + 1
  If n < 2 Then Return n
  Return fib(n - 1) + fib(n - 2)
End Function
Function alternating(n)  ; not a tail call: the inner copy recurses for real
  If n = 0 Then Return 0
  Return n - alternating(n - 1)
End Function
Function tri#(n)
  If n = 0 Then Return 0
  Return tri(n - 1) * 1.0 + n
End Function
Function divide(a, b)
  Return a / b
End Function

; Arguments and calls in order, in a chain of inlined calls.
r = pair(note(5), note(7))
DebugLog r + " | " + Trim(trail) + " | " + pair(1, 2) + " | " + firstOver(1000, 1)
DebugLog fresh() + " " + fresh() + " " + sumFresh(3) + " | " + (half(3) + half(10)) + " | " + sign(-4) + " | " + firstOver(10, 3)
; A global changed by the function: read before the call, and after it.
total = 10
a = total + addTotal(1)
b = addTotal(1) + total
DebugLog a + " " + b + " " + total
; A field changed by the function, seen through a second handle to the same object.
holder = New Thing
holder\v = 7
other.Thing = holder
x = bump() + other\v
y = other\v + bump()
DebugLog x + " " + other\v + " " + y + " " + holder\v
; Deletion by the function inside a loop: the handle it deleted equals Null.
found = 0
For k = 1 To 5
  holder = New Thing
  holder\v = k
  If k Mod 2 = 1 Then found = found + drop()
Next
count = 0
For t.Thing = Each Thing : count = count + 1 : Next
DebugLog found + " " + count + " " + (holder = Null)
; Recursion: the results and the number of calls are those of the plain function.
calls = 0
f = fib(25)
DebugLog f + " " + calls + " | " + fib(20) + " " + (calls - 242785)
DebugLog alternating(20000) + " " + alternating(9999) + " " + Int(tri(200))
; Statements and conditions that call: Eval, If, calls as arguments.
addTotal(1)
If sign(total) = 1 Then r = pair(sign(-1) + 2, 3) Else r = 0
DebugLog r + " " + pair(0, 7) + " | " + divide(7, 2) + " " + divide(pair(1, 1), 1)
