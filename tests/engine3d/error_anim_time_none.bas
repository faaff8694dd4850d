; SetAnimTime on an entity that has no animator (the message is worded so).
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity has not animation
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
SetAnimTime p, 2
DebugLog "reached"
