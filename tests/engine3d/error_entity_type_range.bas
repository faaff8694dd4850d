; Collision types run from 0 to 999.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: EntityType ID must be in the range 0...999
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
EntityType p, 999
EntityType p, 1000
DebugLog "reached"
