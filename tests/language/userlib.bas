; A C++ library called as a user library (declared in userlibs/langtest.decls, found
; through quendelpath): ten integers (four on the stack), fourteen mixed arguments with
; ten floats and two texts, a text result from text, integer and default float arguments.
; mode: debug
; env: quendelpath=@SOURCE_DIR@
; expect-stdout: 385 -5
; expect-stdout: 68.0
; expect-stdout: flake x3 @1.50|snow x2 @0.25
; expect-stdout: Active strings :0
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Function run()
  DebugLog lt_sum10(1, 2, 3, 4, 5, 6, 7, 8, 9, 10) + " " + lt_negate(5)
  DebugLog lt_mixed(1, 2.5, "abc", 2, 1.5, 3, 4, 5, 6, 7, 8, 9.5, 10, "hello" + "!")
  DebugLog lt_format("flake", 3) + "|" + lt_format("snow", 2, 0.25)
End Function
run()
RuntimeStats
