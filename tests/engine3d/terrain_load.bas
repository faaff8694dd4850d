; LoadTerrain from an 8 x 8 image written here: each pixel's brightest channel, as a
; byte, is the height of its grid point, the image's top row the far edge (z = 7) and
; its bottom row z = 0. Channels differ per pixel so that each of the three is the
; brightest somewhere. Column and row 8 repeat column and row 0.
; expect-stdout: 8 x 8: 68 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 160, 120, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

Function Channel(j, i, k)
  Return (j * 37 + i * 11 + k * 85) Mod 256
End Function

image = CreateImage(8, 8)
SetBuffer ImageBuffer(image)
For i = 0 To 7
  For j = 0 To 7
    WritePixel j, i, (Channel(j, i, 0) Shl 16) Or (Channel(j, i, 1) Shl 8) Or Channel(j, i, 2)
  Next
Next
SetBuffer BackBuffer()
SaveImage image, dir + "heights.bmp"
land = LoadTerrain(dir + "heights.bmp")
For i = 0 To 7
  For j = 0 To 7
    top = Channel(j, i, 0)
    If Channel(j, i, 1) > top Then top = Channel(j, i, 1)
    If Channel(j, i, 2) > top Then top = Channel(j, i, 2)
    Check "pixel " + j + ", " + i, TerrainHeight(land, j, 7 - i), top / 255.0
  Next
Next
Check "x = 8 repeats x = 0", TerrainHeight(land, 8, 3), TerrainHeight(land, 0, 3)
Check "z = 8 repeats z = 0", TerrainHeight(land, 5, 8), TerrainHeight(land, 5, 0)
Check "corner 8, 8 repeats 0, 0", TerrainHeight(land, 8, 8), TerrainHeight(land, 0, 0)
; A child of a pivot, like any entity.
pivot = CreatePivot()
child = LoadTerrain(dir + "heights.bmp", pivot)
Check "parent", GetParent(child), pivot
DebugLog TerrainSize(land) + " x " + TerrainSize(land) + ": " + checks + " checks, " + mismatches + " mismatches"
