; CreateTerrain 8192: a power of two, but its grid and error tree (5 bytes a cell,
; 320 MB) are more than a terrain may take; 4096 is the largest side.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal terrain size
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
t = CreateTerrain(8192)
DebugLog "reached"
