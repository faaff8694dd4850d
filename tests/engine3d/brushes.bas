; Brushes are values: painting copies the brush (shared until either side changes), so a
; later BrushColor leaves painted surfaces alone; FindSurface compares render states;
; handles from GetSurfaceBrush, GetEntityBrush and GetBrushTexture share what they came
; from; the model brush commands change the entity's brush, not its surfaces'.
; expect-stdout: 17 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 320, 240, 0, 2

cube = CreateCube()
s = GetSurface(cube, 1)
red = CreateBrush(255, 0, 0)
Check "a new cube's surface has the default brush", FindSurface(cube, CreateBrush()), s
PaintMesh cube, red
Check "painted", FindSurface(cube, red), s
BrushColor red, 0, 255, 0
Check "a later change leaves the surface alone", FindSurface(cube, red), 0
got = GetSurfaceBrush(s)
Check "the surface's brush as a handle", FindSurface(cube, got), s
BrushAlpha got, 0.5
Check "changing that handle copies it", FindSurface(cube, got), 0
BrushColor red, 255, 0, 0
Check "equal again by value", FindSurface(cube, red), s
FreeBrush red
Check "freeing a handle keeps the surface's brush", FindSurface(cube, GetSurfaceBrush(s)), s
FreeBrush 0

; Textures in brushes.
t = CreateTexture(16, 16)
b = CreateBrush()
BrushTexture b, t, 0, 2
Check "no texture in slot 0", GetBrushTexture(b, 0), 0
bt = GetBrushTexture(b, 2)
Check "slot 2 shares the texture", TextureWidth(bt), 16
Check "out of range slot", GetBrushTexture(b, 9), 0
PaintSurface s, b
Check "a textured surface", FindSurface(cube, b), s
FreeTexture t
Check "the brush keeps a freed handle's texture", FindSurface(cube, b), s
BrushBlend b, 3
BrushFX b, 1
BrushShininess b, 0.5
Check "blend, FX and shininess are part of equality", FindSurface(cube, b), 0

; The model's brush.
e = CreateCube()
EntityColor e, 255, 0, 0
EntityAlpha e, 0.5
EntityShininess e, 1
EntityBlend e, 1
EntityFX e, 2
EntityTexture e, bt, 0, 1
eb = GetEntityBrush(e)
Check "the surface keeps its own brush", FindSurface(e, eb), 0
PaintEntity e, CreateBrush()
Check "PaintEntity replaces the entity brush", FindSurface(e, GetEntityBrush(e)), GetSurface(e, 1)
c = CopyEntity(e)
Check "a copy has the brush", FindSurface(c, GetEntityBrush(c)), GetSurface(c, 1)
lb = LoadBrush("no such file.png")
Check "LoadBrush of a missing file", lb, 0

DebugLog checks + " checks, " + mismatches + " mismatches"
