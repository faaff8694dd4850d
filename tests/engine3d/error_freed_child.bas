; Freeing a parent frees its children and withdraws their handles: using one afterwards
; raises "Entity does not exist", also outside debug mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
c = CreatePivot(p)
g = CreatePivot(c)
FreeEntity p
PositionEntity g, 1, 2, 3
RuntimeError "reached"
