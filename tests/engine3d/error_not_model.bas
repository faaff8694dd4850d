; EntityAlpha on a light: only models have an alpha.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a model
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
l = CreateLight()
EntityAlpha l, 0.5
DebugLog "reached"
