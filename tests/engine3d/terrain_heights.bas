; Terrain heights, as tables worked out by hand. Heights are bytes: h is kept as
; trunc(h * 255), read back as byte / 255. Coordinates are masked, so column and row N
; are column and row 0 again; points beyond 0..N read 0 and ignore writes.
;
; TerrainY on a terrain of 4 cells scaled (10, 100, 10): bilinear between the four grid
; heights around the point, not per triangle. Heights: (1, 0) = 1, (1, 1) = 0.6,
; (2, 1) = 51/255 = 0.2 and the rest 0. At world (5, 0, 5), local (0.5, 0.5): the mean of
; h00 = 0, h10 = 1, h01 = 0, h11 = 0.6, 0.4, so y = 40. At local (1.5, 1): between
; (1, 1) and (2, 1), 0.4, so 40. At (1, 0.25): 1 + (0.6 - 1) * 0.25 = 0.9, so 90. X and
; z come back as they went in.
; expect-stdout: 49 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 160, 120, 0, 2

land = CreateTerrain(128)
Check "size 128", TerrainSize(land), 128
Check "new terrain is flat", TerrainHeight(land, 5, 7), 0

; x, z written, the height given, then x, z read and the height expected there.
.writes
Data "0.5 stores 127", 3, 4, 0.5, 3, 4, 127 / 255.0
Data "1 stores 255", 9, 9, 1, 9, 9, 1
Data "0.999 stores 254", 10, 9, 0.999, 10, 9, 254 / 255.0
Data "x = N lands on x = 0", 128, 5, 0.25, 0, 5, 63 / 255.0
Data "z = N lands on z = 0", 6, 128, 0.75, 6, 0, 191 / 255.0
Data "corner N, N is corner 0, 0", 128, 128, 0.2, 0, 0, 51 / 255.0
Data "read at x = N gives x = 0", 0, 20, 0.4, 128, 20, 102 / 255.0
Data "read at N + 1 gives 0", 1, 20, 0.4, 129, 20, 0
Data "read at -1 gives 0", 127, 21, 0.4, -1, 21, 0
Data "write at N + 1 ignored", 129, 22, 1, 1, 22, 0
Data "write at -1 ignored", -1, 23, 1, 127, 23, 0
Data "write at z = -1 ignored", 24, -1, 1, 24, 127, 0
Data "8 bits kept: 1.5 stores 382 and 255 = 126", 30, 30, 1.5, 30, 30, 126 / 255.0
Data "realtime writes the same byte", 31, 31, 0.5, 31, 31, 127 / 255.0
Data ""
Restore writes
Repeat
  Read label$
  If label = "" Then Exit
  Read wx, wz, h#, rx, rz, want#
  ModifyTerrain land, wx, wz, h, wx = 31
  Check label, TerrainHeight(land, rx, rz), want
Forever

small = CreateTerrain(4)
ScaleEntity small, 10, 100, 10
ModifyTerrain small, 1, 0, 1
ModifyTerrain small, 1, 1, 0.6
ModifyTerrain small, 2, 1, 0.2
; Label, world x and z, the surface's world y there.
.surface
Data "grid point (1, 0)", 10, 0, 100
Data "grid point (1, 1)", 10, 10, 153 / 2.55
Data "mid-cell (0.5, 0.5)", 5, 5, 100 * (1 + 153 / 255.0) / 4
Data "on an edge (1.5, 1)", 15, 10, 100 * (153 + 51) / 510.0
Data "along a column (1, 0.25)", 10, 2.5, 100 * (1 + (153 / 255.0 - 1) * 0.25)
Data "off the grid", -5, 5, 0
Data "far corner reads the near one", 40, 40, 0
Data ""
Restore surface
Repeat
  Read label$
  If label = "" Then Exit
  Read x#, z#, want#
  Check label + ": y", TerrainY(small, x, 33, z), want
  Check label + ": x", TerrainX(small, x, 33, z), x
  Check label + ": z", TerrainZ(small, x, 33, z), z
Forever
; Moved and turned, the terrain carries the query with it.
PositionEntity small, 100, -50, 0
TurnEntity small, 0, 90, 0
; Turned 90 degrees to the left about y, local x runs along world +z: local (1, 0) is
; world (100, z = 10), local (0, 1) world (90, 0), whose height is 0.
Check "moved and turned: y", TerrainY(small, 100, 0, 10), 50
Check "moved and turned: x", TerrainX(small, 100, 0, 10), 100
Check "moved and turned: z", TerrainZ(small, 100, 0, 10), 10
Check "moved and turned: other side", TerrainY(small, 90, 0, 0), -50

; Sizes: a power of two is the size itself.
For n = 0 To 7
  t = CreateTerrain(1 Shl n)
  Check "size " + (1 Shl n), TerrainSize(t), 1 Shl n
  FreeEntity t
Next
DebugLog checks + " checks, " + mismatches + " mismatches"
