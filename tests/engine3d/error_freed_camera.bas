; A freed camera's handle is no camera any more.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCamera()
FreeEntity c
CameraProject c, 0, 0, 1
DebugLog "reached"
