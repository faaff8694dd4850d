; Animate with a mode other than 0 (stop), 1 (loop), 2 (ping-pong) or 3 (one-shot).
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal animation mode
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
AddAnimSeq p, 10
Animate p, 4
DebugLog "reached"
