; The frame clock of the menu and the game screen: the logic runs at a fixed 70 ticks a
; second and the picture is tweened between ticks. clock_frame() waits until time has
; passed and gives the number of ticks due; a frame less than one period after the last
; tick runs none and only renders.
;
; The reference is set again on entering a screen and after a loop of its own (a modal
; box, an end-of-game run): those frames are not owed as ticks. A frame never runs more
; than CLOCK_MAXTICKS ticks; after a longer stall the clock starts afresh instead of
; running hundreds of ticks at once.

Const CLOCK_MAXTICKS = 10
Global clock_period = 1000 / 70
Global clock_reference
Global clock_tween#

Function clock_start()
  clock_reference = MilliSecs() - clock_period
End Function

Function clock_frame()
  Repeat
    passed = MilliSecs() - clock_reference
  Until passed <> 0
  ticks = passed / clock_period
  clock_tween = Float(passed Mod clock_period) / clock_period
  If ticks > CLOCK_MAXTICKS
    ticks = CLOCK_MAXTICKS
    clock_reference = MilliSecs() - ticks * clock_period
  EndIf
  Return ticks
End Function

; One tick done: the reference moves on by one period.
Function clock_tick()
  clock_reference = clock_reference + clock_period
End Function
