; CameraProject given a handle of another kind.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
bank = CreateBank(4)
CameraProject bank, 0, 0, 1
DebugLog "reached"
