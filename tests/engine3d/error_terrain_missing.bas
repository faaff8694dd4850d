; LoadTerrain of a file that does not exist: checked in every mode.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Unable to load heightmap image
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
t = LoadTerrain(dir + "no such heightmap.bmp")
DebugLog "reached"
