; Field accesses through the same variable share one load of the object's field block
; until something could change the variable or free the block: a call, an assignment of
; the variable, a Delete, a jump. Each line below would read a stale or freed block if
; that sharing went too far.
; expect-stdout: alias 5 5 7
; expect-stdout: reassigned 1 2 2
; expect-stdout: function 2 30
; expect-stdout: branch 1 2
; expect-stdout: deleted 10 30 | 20 30
; expect-stdout: gosub 1 9
; expect-stdout: loop 6 3
; expect-stdout: pinned 15 2 3 4 5
Type Cell
  Field v, w#
End Type
Global g.Cell
Function replaceG()
  g = New Cell : g\v = 30
End Function
Function bump(c.Cell)
  c\v = c\v + 1
End Function
a.Cell = New Cell : b.Cell = a
a\v = 5 : x = b\v : y = a\v : b\v = 7
DebugLog "alias " + x + " " + y + " " + a\v
c.Cell = New Cell : c\v = 2
a\v = 1 : x = a\v : a = c : y = a\v : z = a\v
DebugLog "reassigned " + x + " " + y + " " + z
g = New Cell : g\v = 1 : bump(g) : x = g\v : replaceG() : y = g\v
DebugLog "function " + x + " " + y
k = 0
d.Cell = New Cell : d\v = 1 : x = d\v
If k Then d = c
y = d\v
k = 1
If k Then d = c
z = d\v
DebugLog "branch " + x + " " + z
Delete Each Cell
For i = 1 To 3 : e.Cell = New Cell : e\v = i * 10 : Next
t$ = "deleted"
For e.Cell = Each Cell
  t = t + " " + e\v
  If e\v = 10 Then Delete e : e = First Cell
Next
t = t + " |"
For e.Cell = Each Cell : t = t + " " + e\v : Next
DebugLog t
g = New Cell : g\v = 1 : x = g\v
Gosub swap
DebugLog "gosub " + x + " " + g\v
Delete Each Cell
n = 0 : f.Cell = New Cell : f\v = 1 : f.Cell = New Cell : f\v = 2 : f.Cell = New Cell : f\v = 3
f = First Cell : total = 0
While f <> Null
  total = total + f\v : n = n + 1 : f = After f
Wend
DebugLog "loop " + total + " " + n
; the division's label in the middle of the statement ends the shared loads, but the
; register that holds p's block for the store is not given to q, r, s or u
p.Cell = New Cell : q.Cell = New Cell : r.Cell = New Cell : s.Cell = New Cell : u.Cell = New Cell
p\v = 1 : q\v = 2 : r\v = 3 : s\v = 4 : u\v = 5 : n = 7 : m = 7
x = p\v
p\v = n / m + q\v + r\v + s\v + u\v
DebugLog "pinned " + p\v + " " + q\v + " " + r\v + " " + s\v + " " + u\v
End
.swap
g = New Cell : g\v = 9
Return
