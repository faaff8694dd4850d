; Sprites on screen. A 160 x 120 view, zoom 1, the camera 5 units away: one unit is 16
; pixels, so a plain sprite covers 32 x 32. Extent gives the red pixels along the
; centre row and column, within one pixel of the size worked out by hand:
;   yawed 60 degrees, its own orientation (mode 2): x from -0.5 to 0.5 at depths
;     5 -+ 0.866, 80 x 0.5 / 4.134 + 80 x 0.5 / 5.866 = 16.5 wide, 32 tall at the centre;
;   scaled 2 x 0.5: 64 x 16; the camera rolled 90 degrees: mode 1 rolls with it, modes 2
;     to 4 keep the sprite's own up, so it stands 16 x 64 on screen;
;   seen from (0, 5, -5) pitched 45 degrees (distance 7.07, 11.3 pixels a unit): facing the
;     camera 23 x 23; upright (mode 4) its top (0, 1, 0) is 8.9 pixels above the centre
;     and its bottom 7.3 below, 23 x 16; mode 3 faces along the view with the camera's
;     up, 23 x 23.
; After CaptureWorld, scale 2 and a quarter turn drawn half-way: scale 1.5, turned 45
; degrees, its corners on the centre row and column, which pass half a pixel from them:
; 2 x (1.5 x 16 x 1.414 - 0.5) = 66.9 wide (untweened it would be 64, 32 at the start).
; A handle (1, 1) moves the quad to x and y from -2 to 0. LoadSprite blends by the
; texture flags: a texture black on the left, orange (200, 100, 0) on the right, over the
; clear colour (0, 0, 80): added (1), alpha (2, black stays), masked (4, black goes).
; expect-stdout: plain: 32 x 32 | yawed, mode 1: 32 x 32 | yawed, mode 2: 16 x 32
; expect-stdout: scaled: 64 x 16 | rolled camera: 64 x 16, 16 x 64, 16 x 64, 16 x 64
; expect-stdout: pitched camera: 23 x 23, 23 x 16, 23 x 23
; expect-stdout: tweened half-way: 67 x 67
; expect-stdout: handle: 255 0 0 | 0 0 80
; expect-stdout: added: 0 0 80 | 200 100 80
; expect-stdout: alpha: 0 0 0 | 200 100 0
; expect-stdout: masked: 0 0 80 | 200 100 0
; expect-stdout: missing: 0 | classes: Sprite Sprite
Graphics3D 160, 120, 0, 2

Function Rgb$(x, y)
  c = ReadPixel(x, y)
  Return ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
End Function
Function Check$(x, y, r, g, b)
  c = ReadPixel(x, y)
  If Abs(((c Shr 16) And 255) - r) <= 2 And Abs(((c Shr 8) And 255) - g) <= 2 And Abs((c And 255) - b) <= 2 Then
    Return r + " " + g + " " + b
  EndIf
  Return Rgb(x, y)
End Function
Function Red(x, y)
  Return (ReadPixel(x, y) And $FFFFFF) = $FF0000
End Function
Function Near(got, want)
  If Abs(got - want) <= 1 Then Return want
  Return got
End Function
Function Extent$(w, h, tween# = 1)
  RenderWorld tween
  across = 0 : down = 0
  For x = 0 To 159 : across = across + Red(x, 60) : Next
  For y = 0 To 119 : down = down + Red(80, y) : Next
  Return Near(across, w) + " x " + Near(down, h)
End Function

camera = CreateCamera()
PositionEntity camera, 0, 0, -5
CameraClsColor camera, 0, 0, 80
s = CreateSprite()
EntityColor s, 255, 0, 0
EntityFX s, 1

line$ = "plain: " + Extent(32, 32)
RotateEntity s, 0, 60, 0
line = line + " | yawed, mode 1: " + Extent(32, 32)
SpriteViewMode s, 2
DebugLog line + " | yawed, mode 2: " + Extent(16, 32)
RotateEntity s, 0, 0, 0

ScaleSprite s, 2, 0.5
line = "scaled: " + Extent(64, 16)
RotateEntity camera, 0, 0, 90
line = line + " | rolled camera:"
For mode = 1 To 4
  SpriteViewMode s, mode
  If mode = 1 Then line = line + " " + Extent(64, 16) Else line = line + ", " + Extent(16, 64)
Next
DebugLog line
ScaleSprite s, 1, 1

PositionEntity camera, 0, 5, -5
RotateEntity camera, 45, 0, 0
SpriteViewMode s, 1 : line = "pitched camera: " + Extent(23, 23)
SpriteViewMode s, 4 : line = line + ", " + Extent(23, 16)
SpriteViewMode s, 3 : DebugLog line + ", " + Extent(23, 23)

PositionEntity camera, 0, 0, -5
RotateEntity camera, 0, 0, 0
SpriteViewMode s, 1
CaptureWorld
ScaleSprite s, 2, 2
RotateSprite s, 90
DebugLog "tweened half-way: " + Extent(67, 67, 0.5)
ScaleSprite s, 1, 1
RotateSprite s, 0
HandleSprite s, 1, 1
RenderWorld
DebugLog "handle: " + Rgb(56, 68) + " | " + Rgb(88, 52)
FreeEntity s

dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
f = WriteFile(dir + "halves.tga")
WriteByte f, 0 : WriteByte f, 0 : WriteByte f, 2
For i = 1 To 9 : WriteByte f, 0 : Next
WriteShort f, 4 : WriteShort f, 4
WriteByte f, 32 : WriteByte f, $28
For y = 0 To 3
  For x = 0 To 3
    If x < 2 Then WriteInt f, $FF000000 Else WriteInt f, $FFC86400
  Next
Next
CloseFile f

Data "added", 1, "alpha", 2, "masked", 4
For i = 1 To 3
  Read label$, flags
  t = LoadSprite(dir + "halves.tga", flags)
  RenderWorld
  DebugLog label + ": " + Check(70, 60, 0, 0, 80 * (flags <> 2)) + " | " + Check(90, 60, 200, 100, 80 * (flags = 1))
  FreeEntity t
Next

c = CopyEntity(CreateSprite())
p = CreateSprite(c)
DebugLog "missing: " + LoadSprite(dir + "missing.png") + " | classes: " + EntityClass(c) + " " + EntityClass(p)
End
