; Textures: image files written here (32-bit TGA with alpha, strips, a cube, damaged
; files), loaded with each kind of flag. Checked: alpha without colour keeps the colour
; (ARGB 8888), colour alone is opaque, a masked filter makes black transparent, one image
; per file and flags (the cache) and the default filter's part in it, frames cut from a
; strip, sizes rounded to powers of two and clamped, cube maps, drawing into a frame, and
; 0 from every file that cannot be loaded.
; expect-stdout: alpha only keeps white: 80FFFFFF
; expect-stdout: colour only is opaque: FFFFFFFF
; expect-stdout: masked black is transparent: 00000000 000000FF
; expect-stdout: bad files: 0 0 0 0 0 0 0
; expect-stdout: 24 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 320, 240, 0, 2

Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

; A 32-bit TGA, rows from the top; cell colours: argb(x, y) below.
Function WriteTGA(name$, w, h, kind)
  f = WriteFile(dir + name)
  WriteByte f, 0 : WriteByte f, 0 : WriteByte f, 2
  For i = 1 To 9 : WriteByte f, 0 : Next
  WriteShort f, w : WriteShort f, h
  WriteByte f, 32 : WriteByte f, $28
  For y = 0 To h - 1
    For x = 0 To w - 1
      WriteInt f, Pixel(x, y, kind)
    Next
  Next
  CloseFile f
End Function

Function Pixel(x, y, kind)
  Select kind
  Case 0 ; white, shape in alpha
    Return $80FFFFFF
  Case 1 ; black where x is even
    If x Mod 2 = 0 Then Return $FF000000 Else Return $FF00FF00
  Case 2 ; 64 x 64 cells, cell number in red
    Return $FF000000 Or (((y / 64) * 4 + x / 64) Shl 16)
  Case 3 ; cube faces 2 wide, face number in blue
    Return $FF000000 Or (x / 2)
  End Select
End Function

Function WriteBytes(name$, text$)
  f = WriteFile(dir + name)
  For i = 1 To Len(text) : WriteByte f, Asc(Mid(text, i, 1)) : Next
  CloseFile f
End Function

WriteTGA "white.tga", 4, 2, 0
WriteTGA "shape_m.tga", 4, 2, 1
WriteTGA "strip.tga", 256, 128, 2
WriteTGA "short.tga", 256, 64, 2
WriteTGA "odd.tga", 3, 5, 0
WriteTGA "cube.tga", 12, 2, 3
WriteTGA "badcube.tga", 10, 2, 3

; Alpha without colour: ARGB 8888 keeps the colour.
ClearTextureFilters
t = LoadTexture(dir + "white.tga", 2)
DebugLog "alpha only keeps white: " + Hex(ReadPixel(0, 0, TextureBuffer(t)))
c = LoadTexture(dir + "white.tga", 1)
DebugLog "colour only is opaque: " + Hex(ReadPixel(0, 0, TextureBuffer(c)))
TextureFilter "_M", 4
m = LoadTexture(dir + "shape_m.tga", 1)
DebugLog "masked black is transparent: " + Hex(ReadPixel(0, 0, TextureBuffer(m)) Shr 24) + " " + Hex(ReadPixel(1, 0, TextureBuffer(m)) Shr 24)

; The cache: the same file and flags share one image; other flags make another. With the
; default filter flags 0 and 9 are the same load; without it they differ.
ClearTextureFilters
TextureFilter "", 9
n = ActiveTextures()
a = LoadTexture(dir + "white.tga", 0)
b = LoadTexture(dir + "white.tga", 9)
Check "default filter: 0 and 9 share", ActiveTextures() - n, 1
SetBuffer TextureBuffer(a)
Color 10, 20, 30
Plot 1, 1
SetBuffer BackBuffer()
Check "shared image: drawing shows in the other handle", ReadPixel(1, 1, TextureBuffer(b)) And $FFFFFF, $0A141E
Check "same name", TextureName(a) = Lower(dir + "white.tga"), 1
ClearTextureFilters
LoadTexture(dir + "white.tga", 0)
LoadTexture(dir + "white.tga", 9)
Check "no filter: 0 is another load, 9 the first", ActiveTextures() - n, 2
FreeTexture a
Check "the other handle keeps the image", ReadPixel(1, 1, TextureBuffer(b)) And $FFFFFF, $0A141E
FreeTexture 0

; Frames of a strip: first 2, count 3 from (128, 0), (192, 0), (0, 64).
s = LoadAnimTexture(dir + "strip.tga", 1, 64, 64, 2, 3)
Check "frame 0 is cell 2", (ReadPixel(5, 5, TextureBuffer(s, 0)) Shr 16) And 255, 2
Check "frame 1 is cell 3", (ReadPixel(5, 5, TextureBuffer(s, 1)) Shr 16) And 255, 3
Check "frame 2 is cell 4", (ReadPixel(5, 5, TextureBuffer(s, 2)) Shr 16) And 255, 4
Check "no frame 3", TextureBuffer(s, 3), 0
Check "no frame -1", TextureBuffer(s, -1), 0
Check "frame size", TextureWidth(s), 64
Check "a strip too short", LoadAnimTexture(dir + "short.tga", 1, 64, 64, 2, 3), 0

; Sizes: powers of two, clamped.
o = LoadTexture(dir + "odd.tga")
Check "3 wide rounds to 4", TextureWidth(o), 4
Check "5 high rounds to 8", TextureHeight(o), 8
h = CreateTexture(100000, 3, 0, 2)
Check "huge width clamped", TextureWidth(h), 2048
Check "3 high rounds to 4", TextureHeight(h), 4
Check "created frames", TextureBuffer(h, 1) <> 0, 1
Check "created name", TextureName(h) = "", 1
z = CreateTexture(0, 0)
Check "0 by 0 is 1 by 1", TextureWidth(z) * 10 + TextureHeight(z), 11

; Cube maps: six faces side by side; face 1 selected after loading.
q = LoadTexture(dir + "cube.tga", 128)
Check "cube face size", TextureWidth(q), 2
Check "cube face 1 drawn first", ReadPixel(0, 0, TextureBuffer(q)) And 255, 1
SetCubeFace q, 4
Check "cube face 4", ReadPixel(0, 0, TextureBuffer(q)) And 255, 4
SetCubeMode q, 2
Check "a width not six faces", LoadTexture(dir + "badcube.tga", 128), 0

; Settings take any value and the handles stay sound.
TextureBlend q, 3
TextureCoords q, 1
ScaleTexture o, 2, 4
RotateTexture o, 45
PositionTexture o, 0.5, 0.25
Check "settings keep the size", TextureWidth(o), 4

; Files that cannot be loaded give 0.
WriteBytes "bad.png", Chr($89) + "PNG" + Chr(13) + Chr(10) + "not a picture at all"
WriteBytes "truncated.tga", Chr(0) + Chr(0) + Chr(2) + String(Chr(0), 9) + Chr(64) + Chr(0) + Chr(64) + Chr(0) + Chr(32) + Chr(0) + "abc"
WriteBytes "empty.bmp", ""
WriteBytes "noext", "BM"
r1 = LoadTexture(dir + "bad.png")
r2 = LoadTexture(dir + "truncated.tga")
r3 = LoadTexture(dir + "empty.bmp")
r4 = LoadTexture(dir + "noext")
r5 = LoadTexture(dir + "missing.png")
r6 = LoadAnimTexture(dir + "truncated.tga", 1, 8, 8, 0, 1)
r7 = LoadBrush(dir + "bad.png")
DebugLog "bad files: " + r1 + " " + r2 + " " + r3 + " " + r4 + " " + r5 + " " + r6 + " " + r7

DebugLog checks + " checks, " + mismatches + " mismatches"
