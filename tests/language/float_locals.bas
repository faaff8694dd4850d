; Float locals held in registers keep their values across calls wherever they are read
; again: loop-carried sums, loop variables, values read after an Exit, in the other
; branch, in the same statement as the call, and in a function with Goto.
; expect-stdout: while 21.0
; expect-stdout: repeat 16.0
; expect-stdout: for 0.0 0.5 1.0 total 1.5
; expect-stdout: exit 5.0 at 5
; expect-stdout: branches 3.0 4.5
; expect-stdout: reassigned 8.0
; expect-stdout: same statement 16.0
; expect-stdout: nested 42.0
; expect-stdout: goto 6.0
; expect-stdout: Active strings :0
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Function half#(v#)
  Return v / 2
End Function
Function grow#(v#)
  Return v * 2
End Function
Function yes()
  Return 1
End Function

Function whileSum#()
  sum# = 1 : i = 0
  While i < 4
    i = i + 1
    sum = sum + grow(i) + half(0)
  Wend
  Return sum
End Function

Function repeatGrow#()
  f# = 1
  Repeat
    f = grow(f)
  Until grow(f) > 20
  Return f
End Function

Function forFloats$()
  total# = 0 : s$ = "for"
  For x# = 0 To 1 Step 0.5
    s = s + " " + Str(x)
    total = total + half(x * 2)
  Next
  Return s + " total " + Str(total)
End Function

Function exitLoop$()
  t# = 0
  For i = 1 To 10
    t = t + half(i - 1)
    If t > 3 Then Exit
  Next
  Return "exit " + Str(t) + " at " + i
End Function

Function branches$()
  a# = 1.5 : b# = 0
  If yes() Then b = grow(a) Else b = a
  c# = 0
  If yes() = 0 Then c = grow(1) Else c = a + half(b) + grow(0.75)
  Return "branches " + Str(b) + " " + Str(c)
End Function

Function reassigned#()
  d# = 2
  x# = half(d)
  d = 7
  Return d + x
End Function

Function sameStatement#()
  d# = 4
  m# = d * grow(d) / half(d)
  Return m
End Function

Function nested#()
  outer# = 2
  For i = 1 To 4
    inner# = 0
    For j = 1 To i
      inner = inner + half(2)
    Next
    outer = outer + inner + grow(0.5) * 0
  Next
  Return outer + grow(15)
End Function

Function jumps#()
  v# = 1 : n = 0
.again
  v = v + half(2)
  n = n + 1
  If n < 5 Then Goto again
  Return v
End Function

DebugLog "while " + Str(whileSum())
DebugLog "repeat " + Str(repeatGrow())
DebugLog forFloats()
DebugLog exitLoop()
DebugLog branches()
DebugLog "reassigned " + Str(reassigned())
DebugLog "same statement " + Str(sameStatement())
DebugLog "nested " + Str(nested())
DebugLog "goto " + Str(jumps())
RuntimeStats
