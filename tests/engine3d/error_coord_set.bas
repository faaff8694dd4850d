; An index outside the surface raises "Texture coordinate set out of range" in every mode and writes nothing.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Texture coordinate set out of range
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
m = CreateMesh()
s = CreateSurface(m)
AddVertex s, 0, 0, 0 : AddVertex s, 1, 0, 0 : AddVertex s, 0, 1, 0
VertexTexCoords s, 0, 0, 0, 1, 2
RuntimeError "reached"
