; RenderWorld after the end of 3D graphics.
; mode: release
; host: launcher
; env: SDL_VIDEODRIVER=offscreen
; expect-stderr: 3D Graphics mode not set
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
c = CreateCamera()
EndGraphics
RenderWorld
DebugLog "reached"
