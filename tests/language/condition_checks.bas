; And and Or evaluate both operands in a condition as in an assignment: the right side
; may be skipped only where skipping changes nothing, and a runtime check is a change.
; Here a While condition reads a field of Null, an error even though the left side
; already decides.
; mode: debug
; expect-exit: 1
; expect-stdout: skipped safely
; expect-stderr: condition_checks.bas:15: Object does not exist
Type Thing
  Field v
End Type
a = 0 : b = 5
If a > 0 And b > 0 Then DebugLog "wrong" Else DebugLog "skipped safely"
p.Thing = Null
While a = 0 Or p\v > 0
  a = 1
Wend
DebugLog "not reached"
