; On the fixed clock a run repeats exactly: channel state follows the run's clock, and
; the captured audio is the same to the byte. A 0.14 s sound is over after 60 Flips
; (960 ms); waiting on it in steps of 10 ms takes exactly 14 steps; a stream plays on
; while the clock has not reached its end, from the very frame the sound ended.
; env: QUENDEL_CLOCK=fixed:16
; env: QUENDEL_AUDIO_OUT=replay.wav
; repeat: 3
; expect-stdout: after 60 flips: 0
; expect-stdout: steps of 10 ms: 14
; expect-stdout: stream after 3.9 s: 1
; expect-stdout: stream after 4.1 s: 0
; audio: 0 0 0 left length 0.139 0.141
; audio: 1 0 0 left onset 0.959 0.961
; audio: 1 0 0 left length 4.139 4.141
; audio: 1 0.2 4.1 left rms 0.34 0.365
short = LoadSound("fixtures/sine_140ms.wav")
channel = PlaySound(short)
For i = 1 To 60
  Flip
Next
DebugLog "after 60 flips: " + ChannelPlaying(channel)
channel = PlaySound(short)
steps = 0
While ChannelPlaying(channel)
  Delay 10
  steps = steps + 1
Wend
DebugLog "steps of 10 ms: " + steps
music = PlayMusic("fixtures/tone4.ogg")
Delay 3900
DebugLog "stream after 3.9 s: " + ChannelPlaying(music)
Delay 200
DebugLog "stream after 4.1 s: " + ChannelPlaying(music)
