; Without the debugger's checks a second CreateListener replaces the first (both stay
; entities of class "Listener") and EmitSound without a listener goes ahead (0 for no
; sound). The launcher shows no DebugLog, so the findings end the run as its message.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: found: sound 0: 0 | Listener Listener
Graphics3D 320, 240, 0, 2
p = CreatePivot()
a = EmitSound(0, p)
one = CreateListener(0)
two = CreateListener(0, 2, 1, 10)
RuntimeError "found: sound 0: " + a + " | " + EntityClass(one) + " " + EntityClass(two)
