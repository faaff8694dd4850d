; The frame clock on the fixed clock of 7 ms a frame: a frame under one period (14 ms)
; after the last tick runs no tick and tweens half-way; the next runs one. After a stall
; of 5 s (a modal loop, an end-of-game run) one frame runs at most 10 ticks and the clock
; starts afresh, instead of running 357 ticks at once.
; env: QUENDEL_CLOCK=fixed:7
; expect-stdout: frame 1: 1 tick(s), tween 0.0
; expect-stdout: frame 2: 0 tick(s), tween 0.5
; expect-stdout: frame 3: 1 tick(s), tween 0.0
; expect-stdout: frame 4: 0 tick(s), tween 0.5
; expect-stdout: frame 5: 1 tick(s), tween 0.0
; expect-stdout: after a stall: 10 tick(s), tween 0.642857
; expect-stdout: frame 6: 0 tick(s), tween 0.5
; expect-stdout: frame 7: 1 tick(s), tween 0.0
Include "../../../game/clock.bas"

Function frame(label$)
  ticks = clock_frame()
  For t = 1 To ticks
    clock_tick()
  Next
  DebugLog label + ": " + ticks + " tick(s), tween " + clock_tween
  Flip 1
End Function

Graphics 64, 48, 0, 2
clock_start()
For n = 1 To 5
  frame("frame " + n)
Next
clock_reference = clock_reference - 5000
frame("after a stall")
frame("frame 6")
frame("frame 7")
