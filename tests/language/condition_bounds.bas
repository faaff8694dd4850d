; An index out of bounds on the right of Or is reported in a condition as it is in an
; assignment, though the left side is already true.
; mode: debug
; expect-exit: 1
; expect-stderr: condition_bounds.bas:8: Array index out of bounds
Dim arr(3)
i = 9
If i > 3 Or arr(i) > 0 Then DebugLog "not reached"
