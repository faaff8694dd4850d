; Variables: an undeclared name is a local of its function or of the main program; only
; Global reaches into functions; a Local shadows a global; constants fold across scopes.
; expect-stdout: award 0 4
; expect-stdout: main 10 4
; expect-stdout: area 76800.0
; expect-stdout: v14 14 9.81
Global lives = 3
Global width = 640, height = 480
Const TICKS = 70, PERIOD = 1000 / TICKS
Const GRAVITY# = 9.81, VERSION$ = "v" + PERIOD
score = 10
Function award()
  lives = lives + 1
  DebugLog "award " + score + " " + lives
  score = 5
End Function
Function area#(scale#)
  Local w# = width * scale, h# = height * scale
  Local lives = 99
  Return w * h
End Function
award()
DebugLog "main " + score + " " + lives
DebugLog "area " + area(0.5)
DebugLog VERSION + " " + PERIOD + " " + GRAVITY
