; Stores into object variables keep counted references without calling the runtime unless
; a count reaches zero. A deleted object's header stays taken while any variable holds it
; and returns to its type's free list when the last one lets go; a header freed too early
; would be taken by the next New, and a stale variable would see that object instead of a
; deleted one (not equal to Null, with the new object's field).
; expect-stdout: alias 2 2 2
; expect-stdout: deleted 1 1 99 99
; expect-stdout: self 1 1 77
; expect-stdout: global 1 1 55
; expect-stdout: loop 508 1 1 250
Type T
  Field x
End Type
Global g.T
Function touch(o.T)
  o\x = o\x + 1
End Function
Function keep.T(o.T)
  Return o
End Function

a.T = New T : a\x = 1
b.T = a
touch(b)
DebugLog "alias " + a\x + " " + b\x + " " + keep(a)\x

; two handles, one let go, then the object deleted through the other
c.T = a
a = Null
Delete b
n.T = New T : n\x = 99
DebugLog "deleted " + (b = Null) + " " + (c = Null) + " " + n\x + " " + keep(n)\x

; storing a variable into itself, and a function's result, at a count of one
s.T = New T : s\x = 5
s = s
s = keep(s)
Delete s
s = s
m.T = New T : m\x = 77
DebugLog "self " + (s = Null) + " " + (c = b) + " " + m\x

; a global handle over a local one, released through a function's parameter
g = New T : g\x = 7
l.T = g
touch(l)
Delete g
g = keep(Null)
k.T = New T : k\x = 55
DebugLog "global " + (l = Null) + " " + (g = Null) + " " + k\x

; deleting inside a loop while handles to the deleted objects are stored and dropped
For i = 1 To 1000
  o.T = New T : o\x = i
Next
gone.T = Null
For o.T = Each T
  If o\x Mod 2 = 0 And o\x > 10 Then gone = o : Delete o
Next
kept = 0
For o.T = Each T
  kept = kept + 1
Next
f.T = New T : f\x = 250
DebugLog "loop " + kept + " " + (gone = Null) + " " + (o = Null) + " " + f\x
