; The "deliver" voice: player 1 picks up six parcels at once (the pop and "Ho ho ho" at
; the start of the capture), reaches the limit when the parcel tests resume 15 ticks
; later, is told "Deliver the parcels!", and 299 frames after that the voice plays.
; One tick a frame of 14 ms: the voice starts (15 + 299) x 14 ms = 4.396 s after the pop.
; env: QUENDEL_AUDIO_OUT=deliver_voice.wav
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: world: message 1 Deliver the parcels!
; expect-sequence: world: voice deliver 1
; expect-sequence: message at frame 15, voice at frame 314
; audio: 0 0 0.3 left peak 0.05 1
; audio: 1 0 0 left onset 4.36 4.41
; audio: 1 0 0.5 left rms 0.01 1
; audio: 1 0 0 left length 0.8 3
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(1, 6, 6, 0)
harness_park()
harness_ball(1, -100, -100, 0)
For n = 1 To 6
  harness_place(n, -100 + n, -100 - n)
  world_pickup(harness_parcel(n), 1)
Next
Local messageat = 0, voiceat = 0
For k = 1 To 400
  harness_step()
  If messageat = 0 And mmsound = 300 Then messageat = harness_frame
  If voiceat = 0 And mmsound = 1 Then voiceat = harness_frame
Next
DebugLog "message at frame " + messageat + ", voice at frame " + voiceat
