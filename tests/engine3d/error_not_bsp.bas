; BSPLighting on a mesh: a model, but not a BSP model.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a BSP Model
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCube()
BSPLighting c, 0
DebugLog "reached"
