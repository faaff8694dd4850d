; A handle of another kind of object is not an entity.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
bank = CreateBank(16)
TurnEntity bank, 0, 90, 0
RuntimeError "reached"
