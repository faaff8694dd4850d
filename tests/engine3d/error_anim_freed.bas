; Animate on an animated entity that has been freed.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
SetAnimKey p, 0
AddAnimSeq p, 10
FreeEntity p
Animate p
DebugLog "reached"
