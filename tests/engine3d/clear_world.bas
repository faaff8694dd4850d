; ClearWorld's brush and texture flags, and a texture canvas drawn into between two
; RenderWorlds. ClearWorld 0, 1, 0 frees the brush handles only: the cube painted with a
; brush keeps drawing its colour and the texture handle still works; ClearWorld 0, 0, 1
; frees the texture handles while the cube keeps its texture, so its picture stays; the
; next use of the freed texture handle raises "Texture does not exist".
; Between two RenderWorlds, a Cls of the texture's canvas moves its change counter, and
; the scene device uploads it again: the full-bright textured face turns from red to green.
; env: SDL_VIDEODRIVER=offscreen
; env: QUENDEL_CLOCK=fixed:20
; env: LP_NUM_THREADS=2
; expect-stdout: red: 255 0 0
; expect-stdout: green after drawing into the texture: 0 255 0
; expect-stdout: brushes cleared: 0 255 0 | texture width 8
; expect-stdout: textures cleared: 0 255 0
; expect-exit: 1
; expect-stderr: Texture does not exist
; reject-stderr: reached
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

Function Rgb$(x, y)
  c = ReadPixel(x, y)
  Return ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
End Function

camera = CreateCamera()
PositionEntity camera, 0, 0, -4
t = CreateTexture(8, 8)
SetBuffer TextureBuffer(t)
ClsColor 255, 0, 0
Cls
SetBuffer BackBuffer()
b = CreateBrush()
BrushTexture b, t
BrushFX b, 1
cube = CreateCube()
PaintEntity cube, b

RenderWorld
DebugLog "red: " + Rgb(80, 60)

SetBuffer TextureBuffer(t)
ClsColor 0, 255, 0
Cls
SetBuffer BackBuffer()
RenderWorld
DebugLog "green after drawing into the texture: " + Rgb(80, 60)

ClearWorld 0, 1, 0
RenderWorld
DebugLog "brushes cleared: " + Rgb(80, 60) + " | texture width " + TextureWidth(t)

ClearWorld 0, 0, 1
RenderWorld
DebugLog "textures cleared: " + Rgb(80, 60)
w = TextureWidth(t)
DebugLog "reached"
