; A runtime error inside a function put in place of its call is raised where the call
; was: after the statements before it and the arguments, before anything after it.
; expect-exit: 1
; expect-stdout: 40 | 120 3
; expect-stdout: 60 | 120 3 120 2
; expect-stdout: 120 | 120 3 120 2 120 1
; expect-stderr: Integer divide by zero
Global trail$
Function share(total, parts)
  Return total / parts
End Function
Function note(n)
  trail = trail + n + " "
  Return n
End Function
For parts = 3 To 0 Step -1
  x = share(note(120), note(parts))
  DebugLog x + " | " + Trim(trail)
Next
DebugLog "not reached"
