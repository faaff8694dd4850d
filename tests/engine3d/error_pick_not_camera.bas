; CameraPick needs a camera.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a camera
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
e = CameraPick(p, 10, 10)
DebugLog "reached"
