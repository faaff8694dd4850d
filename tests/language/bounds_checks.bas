; Vector indices are checked in debug runs with the vector's own message.
; mode: debug
; expect-exit: 1
; expect-stderr: bounds_checks.bas:9: Quendel array index out of bounds
Local v[4]
i = 4
v[i] = 1
i = i + 1
v[i] = 2
