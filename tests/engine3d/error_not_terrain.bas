; TerrainHeight on a cube: a model, but not a terrain.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a terrain
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCube()
h# = TerrainHeight(c, 0, 0)
DebugLog "reached"
