; UpdateWorld needs a 3D world: a 2D display has none.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: 3D Graphics mode not set
; reject-stderr: reached
Graphics 320, 240, 0, 2
UpdateWorld
DebugLog "reached"
