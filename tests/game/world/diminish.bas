; diminish(value, step): 0 when |value| <= |step|, else value - step * sign(value).
; A speed of 0.65 losing 0.005 a tick stops after 131 ticks, not 130: in single
; precision the 130th step leaves a little more than 0.005.
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-stdout: 0.65 0.005 -> 0.645
; expect-stdout: -0.65 0.005 -> -0.645
; expect-stdout: 0.005 0.005 -> 0.0
; expect-stdout: -0.005 0.005 -> 0.0
; expect-stdout: 0.004 0.005 -> 0.0
; expect-stdout: 0.0 0.005 -> 0.0
; expect-stdout: 2.5 0.005 -> 2.495
; expect-stdout: 1.0 0.0095 -> 0.9905
; expect-stdout: 0.0095 0.0095 -> 0.0
; expect-stdout: 0.01 -0.005 -> 0.015
; expect-stdout: decay from 0.65 reaches 0 after 131 ticks
Include "../../../game/world/state.bas"

Restore cases
Repeat
  Read value#, stepsize#
  If stepsize = 0 Then Exit
  DebugLog value + " " + stepsize + " -> " + diminish(value, stepsize)
Forever
.cases
Data 0.65, 0.005, -0.65, 0.005, 0.005, 0.005, -0.005, 0.005, 0.004, 0.005, 0, 0.005
Data 2.5, 0.005, 1, 0.0095, 0.0095, 0.0095, 0.01, -0.005, 0, 0

Local speed# = 0.65, ticks = 0
While speed <> 0
  speed = diminish(speed, 0.005)
  ticks = ticks + 1
Wend
DebugLog "decay from 0.65 reaches 0 after " + ticks + " ticks"
