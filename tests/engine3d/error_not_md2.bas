; AnimateMD2 on a mesh: a model, but not an MD2 model.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Entity is not an MD2 Model
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCube()
AnimateMD2 c, 1
DebugLog "reached"
