; ExtractAnimSeq from a sequence the animator does not have (it has one, number 0).
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Animation sequence does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
AddAnimSeq p, 10
ExtractAnimSeq p, 0, 5, 1
DebugLog "reached"
