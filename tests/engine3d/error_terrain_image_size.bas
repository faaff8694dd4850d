; LoadTerrain of a square image whose side, 6, is not a power of two: checked in every
; mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Illegal terrain size
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
SaveImage CreateImage(6, 6), dir + "six.bmp"
t = LoadTerrain(dir + "six.bmp")
DebugLog "reached"
