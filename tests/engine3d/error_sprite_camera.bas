; A sprite command given a camera: it is no model, and that is said first.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a model
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCamera()
SpriteViewMode c, 2
DebugLog "reached"
