; ExtractAnimSeq with the last frame before the first.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal animation frame range
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
AddAnimSeq p, 10
ExtractAnimSeq p, 6, 2
DebugLog "reached"
