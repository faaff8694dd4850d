; Programs run by qdrun are compiled with checks: a field of a null object is reported
; with the file and line of the statement that failed, here inside a function.
; mode: debug
; expect-exit: 1
; expect-stdout: before
; expect-stderr: debug_checks.bas:11: Object does not exist
Type Thing
  Field v
End Type
Function value(t.Thing)
  Return t\v
End Function
t.Thing = New Thing
DebugLog "before"
x = value(t)
Delete t
y = value(t)
