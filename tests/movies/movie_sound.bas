; A movie's sound track plays through the sound engine as a stream, on the run's clock:
; the fixture's 2-second 440 Hz tone is in the captured audio at its pitch, starting
; with the movie's first frame and lasting as long as its frames do. A movie closed
; early stops its sound with it.
; env: QUENDEL_CLOCK=fixed:100
; env: QUENDEL_AUDIO_OUT=movie_sound.wav
; expect-stdout: frames 20 then closed early
; audio: 0 0 0 left length 1.95 2.1
; audio: 0 0.1 1.9 left freq 438 442
; audio: 0 0.1 1.9 right freq 438 442
; audio: 0 0.1 1.9 left rms 0.03 0.2
; audio: 1 0 0 left onset 2.45 2.55
; audio: 1 0 0 left length 0.45 0.55
; audio: 1 0.05 0.45 left freq 438 442
Graphics 320, 240, 32, 2
m = OpenMovie("fixtures/clock.mp4")
draws = 0
While DrawMovie(m) And draws < 100
  draws = draws + 1
  Flip
Wend
CloseMovie m
For i = 1 To 5
  Flip
Next
; Half a second of the second one, then closed.
m = OpenMovie("fixtures/clock.mp4")
For i = 1 To 5
  DrawMovie m
  Flip
Next
CloseMovie m
For i = 1 To 5
  Flip
Next
DebugLog "frames " + draws + " then closed early"
