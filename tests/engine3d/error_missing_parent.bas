; A parent handle that is not a live entity raises "Parent entity does not exist", also
; outside debug mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Parent entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
FreeEntity p
c = CreatePivot(p)
RuntimeError "reached"
