; LoadTerrain of a text file named .bmp: no image, so checked in every mode like a
; missing file.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Unable to load heightmap image
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
f = WriteFile(dir + "words.bmp") : WriteLine f, "these are words, not pixels" : CloseFile f
t = LoadTerrain(dir + "words.bmp")
DebugLog "reached"
