; Strings: joining with conversions, comparisons, commands that consume their arguments,
; and ownership: every temporary is released, so only variables hold strings.
; expect-stdout: Score: 12 ratio 0.5
; expect-stdout: hello world 11
; expect-stdout: ell|lo|HELLO|5|-12|1.5
; expect-stdout: a1 equal
; expect-stdout: x-x-x-x-x-
; expect-stdout: 1.0 0.333333 100.0 1.e-004
; expect-stdout: Active strings :1
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Global kept$
Function join$(a$, b$)
  Return a + " " + b
End Function
Function build$(n)
  Local s$
  For i = 1 To n
    s = s + "x-"
  Next
  Return s
End Function
Function run()
  score = 12
  DebugLog "Score: " + score + " ratio " + 0.5
  t$ = join("hello", "world")
  DebugLog t + " " + Len(t)
  DebugLog Mid("hello", 2, 3) + "|" + Mid("hello", 4) + "|" + Upper("hello") + "|" + Len("hello") + "|" + Int("  -12abc") + "|" + Float("1.5")
  If "a" + 1 = "a1" Then DebugLog "a1 equal"
  DebugLog build(5)
  one# = 1
  DebugLog one + " " + (one / 3) + " " + (one * 100) + " " + 0.0001
  kept = "held by a global"
  Left("discarded result", 3)
End Function
run()
RuntimeStats
