; CreateTerrain 0: no power of two is 0. Checked in every mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal terrain size
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
t = CreateTerrain(1)
t = CreateTerrain(0)
DebugLog "reached"
