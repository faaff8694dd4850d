; A freed texture handle raises "Texture does not exist" in every mode, while brushes
; painted with it keep the texture.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: Texture does not exist
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
t = CreateTexture(8, 8)
b = CreateBrush()
BrushTexture b, t
FreeTexture t
TextureWidth t
RuntimeError "reached"
