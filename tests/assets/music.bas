; The two tunes through the game's path: extracted, started with PlayMusic, the file deleted at
; once (the song was read whole), captured on the fixed clock. Each plays 250 s, longer than any
; tune may last (90-240 s), so it must have started over and still be sounding at the end; the
; capture must sound over the whole span and each tune be heard apart after a second of rest.
; env: quendelpath=@SOURCE_DIR@
; env: QUENDEL_CLOCK=fixed:20
; env: QUENDEL_AUDIO_OUT=flurrow_music.wav
; expect-stdout: SleighRide.mid: playing 1 after 250 s
; expect-stdout: winter.mid: playing 1 after 250 s
; Ten-second windows every 30 s of each tune (from the capture's first sound; the second tune
; from 251 s) sound, the last one past any tune's end; the second of rest between is silent.
; audio: 0 0 10 left rms 0.015 0.5
; audio: 0 30 40 left rms 0.015 0.5
; audio: 0 60 70 left rms 0.015 0.5
; audio: 0 90 100 left rms 0.015 0.5
; audio: 0 120 130 left rms 0.015 0.5
; audio: 0 150 160 left rms 0.015 0.5
; audio: 0 180 190 left rms 0.015 0.5
; audio: 0 210 220 left rms 0.015 0.5
; audio: 0 240 250 left rms 0.015 0.5
; audio: 0 251 261 left rms 0.015 0.5
; audio: 0 281 291 left rms 0.015 0.5
; audio: 0 311 321 left rms 0.015 0.5
; audio: 0 341 351 left rms 0.015 0.5
; audio: 0 371 381 left rms 0.015 0.5
; audio: 0 401 411 left rms 0.015 0.5
; audio: 0 431 441 left rms 0.015 0.5
; audio: 0 461 471 left rms 0.015 0.5
; audio: 0 491 501 left rms 0.015 0.5
; audio: 0 250.1 250.9 left peak 0 0.001
Include "include/archive.bas"

Function Play(name$)
  path$ = Extract(name)
  channel = PlayMusic(path)
  DeleteFile path
  If channel = 0 Then RuntimeError "cannot play " + name
  Delay 250000
  DebugLog name + ": playing " + ChannelPlaying(channel) + " after 250 s"
  StopChannel channel
  Delay 1000
End Function

Play "SleighRide.mid"
Play "winter.mid"
