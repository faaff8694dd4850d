; MeshesIntersect needs two meshes.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not a mesh
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCube()
p = CreatePivot()
n = MeshesIntersect(c, p)
DebugLog "reached"
