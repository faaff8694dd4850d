; A sphere on a terrain by UpdateWorld (method 2). The terrain of 8 cells has heights
; x * 17 / 255 along x; scaled (1, 15, 1) and placed at (-4, -4, -4), its surface is the
; plane y = x for world x from -4 to 3 (column 8 repeats column 0 and drops to -4).
; That is the slope collisions.bas builds from a mesh, and the mover of radius 1 at
; (0, 1.5, 0) ends where it does there: pulled down by 1 it halts 1.001 from the slope
; at (0, 1.415628, 0) and response 2 slides it down to (-0.457814, 0.957814, 0);
; response 3 stays; moved by (-0.2, -1, 0), response 3 slides down to x = -0.2 and
; response 2 to (-0.557815, 0.857815, 0). The normal is (-1, 1, 0) / sqrt 2.
;
; Then six frames of gravity with response 2: the mover slides down the slope, x
; falling every frame, its centre 1.001 from the plane each time (y - x = 1.4156).
; expect-stdout: 53 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 160, 120, 0, 2

Function Slope()
  t = CreateTerrain(8)
  For z = 0 To 8
    For x = 0 To 7
      ModifyTerrain t, x, z, (x * 17 + 0.5) / 255.0
    Next
  Next
  ScaleEntity t, 1, 15, 1
  PositionEntity t, -4, -4, -4
  EntityType t, 2
  Return t
End Function

Function Mover(x#, y#, z#)
  m = CreatePivot()
  PositionEntity m, x, y, z
  EntityType m, 1
  Return m
End Function

.slope
Data "gravity, response 2", 2, 0, -1, -0.457814, 0.957814
Data "gravity, response 3", 3, 0, -1, 0, 1.415628
Data "down the slope, response 2", 2, -0.2, -1, -0.557815, 0.857815
Data "down the slope, response 3", 3, -0.2, -1, -0.2, 1.215628
Data ""
Restore slope
Repeat
  Read label$
  If label = "" Then Exit
  Read response, mx#, my#, ex#, ey#
  ClearWorld 1, 0, 0
  ClearCollisions
  land = Slope()
  m = Mover(0, 1.5, 0)
  Collisions 1, 2, 2, response
  TranslateEntity m, mx, my, 0
  UpdateWorld
  Check label + ": x", EntityX(m), ex
  Check label + ": y", EntityY(m), ey
  Check label + ": z", EntityZ(m), 0
  Check label + ": count", CountCollisions(m), 1
  Check label + ": entity", CollisionEntity(m, 1), land
  Check label + ": normal x", CollisionNX(m, 1), -Sqr(0.5)
  Check label + ": normal y", CollisionNY(m, 1), Sqr(0.5)
  Check label + ": normal z", CollisionNZ(m, 1), 0
  Check label + ": surface", CollisionSurface(m, 1), 0
Forever

ClearWorld 1, 0, 0
ClearCollisions
land = Slope()
m = Mover(0, 1.5, 0)
Collisions 1, 2, 2, 2
previous# = 1
For frame = 1 To 6
  TranslateEntity m, 0, -1, 0
  UpdateWorld
  Check "frame " + frame + ": on the slope", EntityY(m) - EntityX(m), 1.001 * Sqr(2)
  Check "frame " + frame + ": down the slope", EntityX(m) < previous, 1
  previous = EntityX(m)
Next
Check "came down past x = -2", EntityX(m) < -2, 1


; Picks meet the terrain by its polygons too: a line straight down at x = 0.5 meets the
; slope at y = 0.5, where TerrainY puts the surface.
EntityPickMode land, 2
Check "pick: entity", LinePick(0.5, 10, 0.3, 0, -20, 0), land
Check "pick: y", PickedY(), 0.5
Check "pick: TerrainY agrees", TerrainY(land, 0.5, 0, 0.3), 0.5
Check "pick: normal y", PickedNY(), Sqr(0.5)
DebugLog checks + " checks, " + mismatches + " mismatches"
