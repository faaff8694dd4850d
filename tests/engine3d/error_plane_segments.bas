; A plane of 21 segments: checked in every mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal number of segments
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePlane(20)
p = CreatePlane(21)
DebugLog "reached"
