; A light command given a camera.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a light
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCamera()
LightColor c, 255, 0, 0
DebugLog "reached"
