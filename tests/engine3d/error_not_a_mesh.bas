; Mesh commands on an entity of another kind raise "Entity is not a mesh" in every mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a mesh
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
CountSurfaces p
RuntimeError "reached"
