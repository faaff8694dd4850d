; Data, Read and Restore: the data of the whole program in source order (functions
; included), read into variables, elements and fields with conversion; Restore to a
; label. Reading past the end raises "Out of data".
; expect-exit: 1
; expect-stdout: Go! Faster! Well done!
; expect-stdout: 10 2.5 2 -2 1 1.5 42 2.0
; expect-stdout: 7 in a function
; expect-stderr: Out of data
Type Box
  Field w
End Type
Dim cells(2)
Function fromFunction$()
  Read v
  Return v + " in a function"
.never
  Data 7
End Function
Restore messages
Read a$, b$, c$
DebugLog a + " " + b + " " + c
Restore numbers
Read i, f#, cells(1), k
box.Box = New Box
Read box\w, g#, s$, t$
DebugLog i + " " + f + " " + cells(1) + " " + k + " " + box\w + " " + g + " " + s + " " + t
Restore
DebugLog fromFunction()
Restore numbers
Read a, a, a, a, a, a, a, a
Read nothing
.messages
Data "Go!", "Faster!", "Well done!"
.numbers
Data 10, 2.5, 2.5, -2.7, "1.5", 1.5, 42, 2.0
