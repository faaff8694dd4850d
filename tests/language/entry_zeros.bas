; Release builds zero at a function's start only the register locals that some path may
; read before assigning them. Each function below reads a local before its assignment on
; some path (a later turn of a loop, a branch, a loop that does not run, a test, an Exit,
; Goto back and into a loop, recursion); it is called from `dirty`, whose own locals
; leave other numbers in the registers, so a zero left out would show.
; expect-stdout: 6 1 0 3 0 20 0 15 | 1.5 4 6 3 3
; expect-stdout: 6 1 0 3 0 20 0 15 | 1.5 4 6 3 3
; expect-stdout: 211 | 7 | 12.5 0
Function secondTurn(t$, n)  ; prev is read in each turn before the turn assigns it
  For i = 1 To n
    s = s + prev
    prev = i
  Next
  Return s
End Function
Function oneBranch(t$, c)
  If c Then v = 5
  Return v + 1
End Function
Function noTurn(t$, n)
  For i = 1 To n : w = i : Next
  Return w
End Function
Function testFirst(t$)
  While m < 3
    m = m + 1
  Wend
  Return m
End Function
Function exitFirst(t$, n)
  Repeat
    If n > 0 Then Exit
    z = 9
  Until True
  Return z
End Function
Function backJump(t$)
  .again
  total = total + g
  g = 10
  count = count + 1
  If count < 3 Then Goto again
  Return total
End Function
Function intoLoop(t$, c)  ; the jump into the loop brings x unassigned to its later turns
  If c Then Goto inside
  x = 5
  While k < 3
    y = y + x
    .inside
    k = k + 1
  Wend
  Return y
End Function
Function floats$(t$)
  f# = f + 1.5
  For i = 1 To 2 : h# = h + 2 : Next
  Return f + " " + Int(h)
End Function
Function deep(t$, n)  ; each level's registers hold the level above's numbers
  If n > 0 Then deep(t, n - 1)
  acc = acc + n
  For i = 1 To 2 : h = h + i : Next
  Return acc + h
End Function
Function assignedFirst(t$, n)  ; assigned on every path before any read: correct either way
  If n > 0 Then a = n Else a = -n
  Repeat : b = b + 1 : Until b >= a
  For i = 1 To 3 : c = i : Next
  Return a * 100 + b * 10 + c - (a * 100 + a * 10)
End Function
Function dirty$(k)
  p = 7 + k : q = 11 + k : r = 13 + k : s = 17 + k : u = 19 + k
  fa# = 1.25 + k : fb# = 2.5 + k : fc# = 3.75 + k
  out$ = secondTurn("", 4) + " " + oneBranch("", 0) + " " + noTurn("", 0) + " " + testFirst("")
  out = out + " " + exitFirst("", 1) + " " + backJump("") + " " + intoLoop("", 1) + " " + intoLoop("", 0)
  out = out + " | " + floats("") + " " + deep("", 3) + " " + deep("", 0) + " " + assignedFirst("", 3)
  Return out + Left(" " + (p + q + r + s + u + fa + fb + fc), 0)
End Function
DebugLog dirty(1)
DebugLog dirty(100)
; The main program's locals too.
DebugLog (mainLocal + 211) + " | " + (7 + later) + " | " + (12.5 + laterF#) + " " + firstTurn
later = 3 : laterF = 2.5
For i = 1 To 2 : firstTurn = firstTurn + i * 0 : Next
