; Graphics3D modes run from 0 to 3; any other is refused in every mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal Graphics3D mode
; reject-stderr: reached
Graphics3D 320, 240, 0, 4
RuntimeError "reached"
