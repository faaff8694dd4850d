; A change of display closes every movie: its handle is gone with it.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Movie does not exist
; reject-stderr: reached
m = OpenMovie("fixtures/clock.mp4")
If m = 0 Then DebugLog "no movie"
Graphics 320, 240, 32, 2
MovieWidth m
DebugLog "reached"
