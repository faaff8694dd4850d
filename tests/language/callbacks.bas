; Functions of the program called back by a C++ library (userlibs/langtest.decls): an
; integer function, a float function of an integer and a float that itself calls the
; library again, and a function without a result that calls a command and allocates.
; env: quendelpath=@SOURCE_DIR@
; expect-stdout: 42
; expect-stdout: 1.0
; expect-stdout: called 1
; expect-stdout: called 2
; expect-stdout: each 2
; expect-stdout: Active strings :0
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Type Note
  Field text$
End Type
Function triple(x)
  Return x * 3
End Function
Function weigh#(i, f#)
  Return i * f + lt_negate(i)
End Function
Function shout(i)
  n.Note = New Note
  n\text = "called " + i
  DebugLog n\text
  Delete n
End Function
DebugLog lt_apply(triple, 7)
DebugLog lt_sum_calls(weigh, 3)
DebugLog "each " + lt_each(shout, 2)
RuntimeStats
