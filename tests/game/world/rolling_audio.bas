; The rolling sound follows the snowball: a thud marks the start of the capture, then
; the snowball stands still for 100 frames (1.4 s: silent), rolls forward (audible),
; steers left for 400 frames, which drives the game's pan value down to -2 (the audio
; layer clamps it: the sound sits hard left and stays sound), then stops (silent again).
; Held forward with nothing carried, the speed peaks at 0.68 (680 thousandths): it
; gains 0.04 while under the top speed of 0.65 and loses 0.005 every tick, so from
; 0.645 it goes to 0.68.
; env: QUENDEL_INPUT=@SOURCE_DIR@/input/rolling.txt
; env: QUENDEL_AUDIO_OUT=rolling.wav
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: pan value after the turn -2.04, rolling volume 0.21
; expect-sequence: at rest after 300 more frames: speed 0.0, rolling volume at most 0: 1
; expect-sequence: fastest 680 thousandths
; The thud, then the roll from 1.4 s after it; both its sides while going straight,
; only the left once turned (2 s into the turn), and silence once stopped.
; audio: 0 0 0.2 left peak 0.05 1
; audio: 1 0 0 left onset 1.38 1.5
; audio: 1 1 2.5 left rms 0.005 1
; audio: 1 1 2.5 right rms 0.005 1
; audio: 1 5 6 left rms 0.005 1
; audio: 1 5 6 right rms 0 0.001
; audio: 1 0 0 left length 10 11.5
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(1, 6, 6, 0)
harness_park()
harness_ball(1, -200, -300, 0)
world_bump()
Local fastest# = 0
For k = 1 To 700
  harness_step()
  If p1_speed > fastest Then fastest = p1_speed
Next
DebugLog "pan value after the turn " + Int(pan1 * 100) / 100.0 + ", rolling volume " + Int(snowvolume01 * 100 + 0.5) / 100.0
harness_run(300)
DebugLog "at rest after 300 more frames: speed " + p1_speed + ", rolling volume at most 0: " + (snowvolume01 <= 0)
DebugLog "fastest " + Int(fastest * 1000) + " thousandths"
