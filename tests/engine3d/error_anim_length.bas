; AddAnimSeq with a negative length.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal animation length
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
AddAnimSeq p, -1
DebugLog "reached"
