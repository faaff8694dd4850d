; Records are counted from 1 to CountCollisions: an entity that met nothing has none.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Collision index out of range
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
EntityType p, 1
UpdateWorld
DebugLog CountCollisions(p)
x# = CollisionX(p, 1)
DebugLog "reached"
