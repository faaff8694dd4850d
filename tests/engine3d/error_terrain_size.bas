; CreateTerrain with a size that is not a power of two: checked in every mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal terrain size
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
t = CreateTerrain(128)
t = CreateTerrain(100)
DebugLog "reached"
