; EntityOrder is for models and cameras.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a model or camera
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
EntityOrder p, 1
DebugLog "reached"
