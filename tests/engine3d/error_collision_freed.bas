; A freed entity's records cannot be read: its handle is gone.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
FreeEntity p
n = CountCollisions(p)
DebugLog "reached"
