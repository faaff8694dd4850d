; A sprite command given a mesh.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a sprite
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
m = CreateCube()
ScaleSprite m, 2, 2
DebugLog "reached"
