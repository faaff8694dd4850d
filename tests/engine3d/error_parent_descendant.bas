; An entity cannot become the child of one of its own descendants, in any mode.
; FreeEntity 0 is passed over outside debug mode too.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity cannot be parented to itself!
; reject-stderr: Entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
FreeEntity 0
p = CreatePivot()
c = CreatePivot(p)
g = CreatePivot(c)
EntityParent p, g
RuntimeError "reached"
