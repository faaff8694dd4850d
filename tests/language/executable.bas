; qbc -o builds an executable: the launcher with the module appended. It runs without a
; debugger, so a runtime error is printed on standard error (and shown in a box when a
; display exists: the test runs without one) and the exit status is 0.
; mode: release
; host: exe
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: computed 42
RuntimeError "computed " + (6 * 7)
