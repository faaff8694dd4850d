; Release builds load an array's base once before a loop that calls nothing, into a
; register the loop keeps. Each case must see the array as it is: re-dimensioned by a
; called function or by Dim inside the loop (such loops keep loading it), re-dimensioned
; between two loops that hold it, several arrays and object fields in one loop, labels,
; Exit, Return and Goto out of it, and inlined functions in it.
; expect-stdout: 55 | 856 | 0 45 485 | r 120
; expect-stdout: 10 20 30 | 55 220 275 27.5
; expect-stdout: 7 81 -4945 | 4 -1 -1 | 115
Dim a(10), b(10), c(10), grid(4, 5)
Global limit, tag$
Type Cell
  Field v, w#
End Type
Function regrow$()  ; re-dimensions a, filled anew; too large to be inlined
  Dim a(20)
  For i = 0 To 20 : a(i) = 100 + i : Next
  tag = tag + "r"
  Return tag
End Function
Function shrinkLimit()
  limit = limit - 1
  Return 0
End Function
Function clamp(x)  ; inlined into the loops that call it: a label and a jump inside them
  If x > 9 Then Return 9
  Return x
End Function
Function firstAbove(v)
  For i = 0 To 10
    If a(i) > v Then Return i
  Next
  Return -1
End Function

For i = 0 To 10 : a(i) = i : Next
s = 0
For i = 0 To 10 : s = s + a(i) : Next
; A call in the loop re-dimensions a: the element after it is the new array's.
r = 0
For i = 0 To 12
  r = r + a(i Mod 11)
  If i = 4 Then regrow()
Next
; Dim inside the loop.
q = 0
For k = 1 To 3
  Dim b(k * 5)
  For i = 0 To k * 5 : b(i) = i * k : Next
  For i = 0 To k * 5 : q = q + b(i) : Next
Next
DebugLog s + " | " + r + " | " + b(0) + " " + b(15) + " " + q + " | " + tag + " " + a(20)

; Three arrays and fields of three objects in one loop: registers for all of them do not fit.
Dim a(10), b(10), c(10)
p.Cell = New Cell : o.Cell = New Cell : n.Cell = New Cell
For i = 1 To 10
  a(i) = i : b(i) = i * 2 : c(i) = i * 3
  p\v = p\v + a(i) : o\v = o\v + b(i) + c(i) - a(i)
  n\v = p\v + o\v + n\v * 0 + c(i) - c(i)
  n\w = n\w + a(i) * 0.5
Next
DebugLog a(10) + " " + b(10) + " " + c(10) + " | " + p\v + " " + o\v + " " + n\v + " " + n\w
; While, Repeat, Exit and Goto out, a function changing the global the test reads, inlined calls.
limit = 10 : w = 0
While w < limit
  w = w + 1
  If a(w) > 6 Then Exit
Wend
u = 0 : j = 0
Repeat
  j = j + 1
  u = u + clamp(b(j) + a(j))
  If j >= 10 Then Goto out
Forever
.out
v = 0 : limit = 10
For i = 1 To 10
  v = v + a(i)
  If i > limit Then v = v - 1000
  shrinkLimit()
Next
For i = 0 To 4 : For j = 0 To 5 : grid(i, j) = i * 10 + j : Next : Next
g = 0
For i = 0 To 4 : g = g + grid(i, 5 - i) : Next
DebugLog w + " " + u + " " + v + " | " + firstAbove(3) + " " + firstAbove(41) + " " + firstAbove(1000) + " | " + g
