; LoadTerrain of a 256 x 128 image: checked in every mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Terrain must be square
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
SaveImage CreateImage(256, 128), dir + "wide.bmp"
t = LoadTerrain(dir + "wide.bmp")
DebugLog "reached"
