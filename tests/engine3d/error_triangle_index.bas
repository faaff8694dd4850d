; An index outside the surface raises "Vertex index out of range" in every mode and writes nothing.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Vertex index out of range
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
m = CreateMesh()
s = CreateSurface(m)
AddVertex s, 0, 0, 0 : AddVertex s, 1, 0, 0 : AddVertex s, 0, 1, 0
AddTriangle s, 0, 1, 3
RuntimeError "reached"
