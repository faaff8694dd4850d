; The 3D listener and sounds emitted at entities, heard in the capture. The listener
; stands at the origin facing +z (right is +x); the tone is a 440 Hz sine of amplitude
; 0.5 (rms 0.354). Worked out from the 3D laws (full volume within a metre, beyond it
; 1 / (1 + rolloff (d - 1)); the side away from the source fades out as it turns to it):
; - segment 0: 0.5 ahead: full volume on both sides;
; - segment 1: 3 units to the right, distance scale 1: a third of it (0.118), right only;
; - segment 2: the same place after a new listener with distance scale 3 (3 units a
;   metre): 1 metre, full volume, right only;
; - segment 3: the 1 s tone starts on the right; at 0.4 s the entity moves to the left
;   and RenderWorld carries the channel with it: right, then left;
; - segment 4: the listener turned to face +x (yaw -90): the source at (3, 0, 0) is
;   straight ahead: both sides.
; env: QUENDEL_CLOCK=fixed:16
; env: QUENDEL_AUDIO_OUT=listener.wav
; env: SDL_VIDEODRIVER=offscreen
; expect-stdout: Listener | playing 1 | sound 0: 0
; audio: 0 0.03 0.22 left rms 0.34 0.37
; audio: 0 0.03 0.22 right rms 0.34 0.37
; audio: 1 0.03 0.22 right rms 0.11 0.125
; audio: 1 0.03 0.22 left rms 0 0.01
; audio: 2 0.03 0.22 right rms 0.34 0.37
; audio: 2 0.03 0.22 left rms 0 0.01
; audio: 3 0.05 0.35 right rms 0.34 0.37
; audio: 3 0.05 0.35 left rms 0 0.01
; audio: 3 0.45 0.9 left rms 0.34 0.37
; audio: 3 0.45 0.9 right rms 0 0.01
; audio: 4 0.03 0.22 left rms 0.34 0.37
; audio: 4 0.03 0.22 right rms 0.34 0.37
Graphics3D 160, 120, 0, 2
listener = CreateListener(0, 1, 1, 1)
short = Load3DSound("fixtures/sine_short.wav")
long = Load3DSound("fixtures/sine.wav")
e = CreatePivot()

PositionEntity e, 0, 0, 0.5
c = EmitSound(short, e)
DebugLog EntityClass(listener) + " | playing " + ChannelPlaying(c) + " | sound 0: " + EmitSound(0, e)
Delay 500
PositionEntity e, 3, 0, 0
EmitSound short, e
Delay 500
FreeEntity listener
listener = CreateListener(0, 1, 1, 3)
EmitSound short, e
Delay 500
EmitSound long, e
Delay 400
PositionEntity e, -3, 0, 0
RenderWorld
Delay 1100
PositionEntity e, 3, 0, 0
RotateEntity listener, 0, -90, 0
RenderWorld
EmitSound short, e
Delay 500
End
