; Animate on an entity that has no animator.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity has no animation
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
Animate p
DebugLog "reached"
