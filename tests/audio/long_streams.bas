; Streams of several seconds play whole on the fixed clock, however far the clock runs
; ahead of real time: the mix waits for the decoder. An Ogg over one long Delay, then
; an MP3 over 270 Flips.
; env: QUENDEL_CLOCK=fixed:16
; env: QUENDEL_AUDIO_OUT=long_streams.wav
; expect-stdout: done
; audio: 0 0 0 left length 3.99 4.01
; audio: 0 0.05 3.95 left rms 0.34 0.365
; audio: 0 0.05 3.95 left freq 438 442
; audio: 1 0 0 left onset 4.299 4.35
; audio: 1 0 0 left length 3.99 4.06
; audio: 1 0.05 3.95 left rms 0.33 0.37
; audio: 1 0.05 3.95 left freq 438 442
ogg = PlayMusic("fixtures/tone4.ogg")
Delay 4300
mp3 = PlayMusic("fixtures/tone4.mp3")
For i = 1 To 270
  Flip
Next
DebugLog "done"
