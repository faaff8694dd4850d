; The forest and the parcels: making and placing them, picking parcels up, raising them,
; trailing them behind their snowball and delivering them into the fence.

Function make_tree()
  Local t.tree = New tree
  t\canopy = CreateCone(4, 1)
  t\trunk = CreateCone(4, 1)
  t\shadow = CopyEntity(normaltreeshadow)
  SpriteViewMode t\shadow, 4
  RotateEntity t\shadow, 90, 0, 0
  t\x = 20 : t\height = 7 : t\z = 20 : t\trunkheight = 1.65
  t\spin = Int(Rnd(0.1, 1.5) + 0.5)
  t\cooldown = 0
  counttree = counttree + 1
  draw_tree(t)
End Function

Function draw_tree(t.tree)
  Local x# = Rnd(650, 0) + 50, z# = Rnd(650, 0) + 50
  t\copyx = x : t\copyz = z
  PositionEntity t\canopy, x, t\height, z
  EntityColor t\canopy, Rnd(10, 200), Rnd(20, 255), Rnd(10, 200)
  ScaleEntity t\canopy, 4, 5, 4
  PositionEntity t\shadow, x, -0.05, z
  ScaleSprite t\shadow, 5, 5
  EntityAlpha t\shadow, 0.55
  PositionEntity t\trunk, x, t\trunkheight, z
  EntityColor t\trunk, Rnd(100, 200), Rnd(20, 55), Rnd(10, 20)
  ScaleEntity t\trunk, 0.75, 1.75, 0.75
  EntityType t\canopy, TYPE_SCENERY : EntityRadius t\canopy, 1
  EntityType t\trunk, TYPE_SCENERY : EntityRadius t\trunk, 1
  world_showtree(t, 0)
End Function

Function make_ice()
  Local i.ice = New ice
  i\cube = CreateCube()
  i\ribbon = CopyEntity(iceribbon)
  i\shadow = CopyEntity(iceshadow)
  ScaleSprite i\shadow, 3, 3
  RotateEntity i\shadow, 90, 0, 0
  SpriteViewMode i\shadow, 4
  i\x = Int(Rnd(650, 0) + 50) : i\z = Int(Rnd(650, 0) + 50) : i\y = 1
  i\owner = 0 : i\carriedby = 0 : i\delivered = 0 : i\alpha = 1
  i\red = Int(Rnd(0, 255)) : i\green = Int(Rnd(0, 255)) : i\blue = Int(Rnd(0, 255))
  EntityColor i\shadow, i\red, i\green, i\blue
  draw_ice(i)
End Function

Function draw_ice(i.ice)
  EntityShininess i\cube, 1
  EntityColor i\cube, i\red, i\green, i\blue
  PositionEntity i\cube, i\x, i\y, i\z
  PositionEntity i\ribbon, i\x, i\y + 0.9, i\z
  ScaleSprite i\shadow, 5, 5
  PositionEntity i\shadow, i\x, -0.1, i\z
  EntityAlpha i\shadow, 0.55
  EntityType i\cube, TYPE_PARCEL
  EntityAlpha i\cube, 1
  EntityRadius i\cube, 0.05
  world_showice(i, 0)
End Function

Function deleteice()
  For i.ice = Each ice
    FreeEntity i\shadow : FreeEntity i\cube : FreeEntity i\ribbon
    Delete i
  Next
End Function

; The parcel's number in creation order (1 first), for the event log.
Function world_icenumber(target.ice)
  Local n = 0
  For i.ice = Each ice
    n = n + 1
    If i = target Then Return n
  Next
End Function

Function collide_ice()
  For i.ice = Each ice
    world_deliver(i)
    If countice = 0 Then mm = 0
    If countice2 = 0 Then mm2 = 0
    If i\delivered = 0 Then
      If countice < maxparcelcarry1 And i\owner <> 1 And EntityCollided(snowball, TYPE_PARCEL) = i\cube Then world_pickup(i, 1)
      If players = 2 And countice2 < maxparcelcarry2 And i\owner <> 2 And EntityCollided(snowball2, TYPE_PARCEL) = i\cube Then world_pickup(i, 2)
    EndIf
    world_carrymessages()
  Next
End Function

; A carried parcel is delivered when its cube crosses the fence's wall or, since a
; crossing between two ticks is missed at speed, when its centre is inside the fence.
Function world_deliver(i.ice)
  If i\delivered Or i\carriedby = 0 Then Return
  Local how$ = "wall"
  If MeshesIntersect(i\cube, fence) = 0 Then
    If EntityDistance(i\cube, fence) >= 50 Then Return
    how = "inside"
  EndIf
  i\delivered = 1
  ScaleEntity i\cube, 1, 1, 1
  ScaleSprite i\ribbon, 1, 1
  ScaleSprite i\shadow, 3, 3
  Local ball = snowball, colour = mycolor01, who = i\carriedby
  If who = 2 Then ball = snowball2 : colour = mycolor02
  PositionEntity i\cube, EntityX(ball), 3, EntityZ(ball)
  PositionEntity i\ribbon, EntityX(ball), 4, EntityZ(ball)
  PositionEntity i\shadow, EntityX(ball), 3 - 4.1, EntityZ(ball)
  EntityColor i\cube, qgf_getred(colour), qgf_getgreen(colour), qgf_getblue(colour)
  If who = 1 Then
    delivered1 = delivered1 + 1 : score = score + 1000 : mm = 0
    If timedgame Then countdown = countdown + secstoadd
    world_event("delivery 1 parcel " + world_icenumber(i) + " " + how + " delivered " + delivered1 + " score " + score)
    world_parcelsounds(mm)
  Else
    delivered2 = delivered2 + 1 : score2 = score2 + 1000 : mm2 = 0
    world_event("delivery 2 parcel " + world_icenumber(i) + " " + how + " delivered " + delivered2 + " score " + score2)
    world_parcelsounds(mm2)
  EndIf
  If players = 2 Then i\owner = 3 : i\carriedby = 3
End Function

Function world_pickup(i.ice, who)
  Local previous = i\owner
  i\owner = who : i\carriedby = who
  switchoffcollisions = 15
  If who = 1 Then
    If timedgame Then countdown = countdown + secstoadd
    mm = Int(Rnd(0, 8) + 0.5)
    score = score + 500
    world_event("pickup 1 parcel " + world_icenumber(i) + " from " + previous + " score " + score)
    world_parcelsounds(mm)
  Else
    mm2 = Int(Rnd(0, 8) + 0.5)
    score2 = score2 + 500
    world_event("pickup 2 parcel " + world_icenumber(i) + " from " + previous + " score " + score2)
    world_parcelsounds(mm2)
  EndIf
End Function

; A player at the carry limit is told to deliver.
Function world_carrymessages()
  If maxparcelcarry1 > 1 And countice = maxparcelcarry1 Then mm = 9
  If maxparcelcarry1 = 1 And countice = 1 Then mm = 10
  If players = 2 Then
    If maxparcelcarry2 > 1 And countice2 = maxparcelcarry2 Then mm2 = 9
    If maxparcelcarry2 = 1 And countice2 = 1 Then mm2 = 10
  EndIf
End Function

; A picked-up parcel rises above its spot, earning points while it rises.
Function rising_ice()
  For i.ice = Each ice
    If (i\owner = 1 Or i\owner = 2) And i\y <= 10 Then
      i\y = i\y + 0.2
      PositionEntity i\cube, i\x, i\y, i\z
      ScaleEntity i\cube, i\y / 50, i\y / 50, i\y / 50
      ScaleSprite i\ribbon, 0.2, 0.2
      If i\owner = 1 Then
        emitter_start em4 : score = score + 10
      Else
        emitter_start em6 : score2 = score2 + 10
      EndIf
    EndIf
  Next
End Function

; Carried parcels trail their snowball in a line, the n-th n*n units behind.
Function chasing_ice()
  countice = 0 : countice2 = 0
  For i.ice = Each ice
    If i\delivered = 0 Then
      If i\carriedby = 1 Then
        countice = countice + 1
        world_trail(i, snowball, countice)
      ElseIf i\carriedby = 2 Then
        countice2 = countice2 + 1
        world_trail(i, snowball2, countice2)
      EndIf
    EndIf
  Next
  totalparcelsgrabbed = Int(countice + countice2 + delivered1 + delivered2)
End Function

Function world_trail(i.ice, ball, n)
  If n <= 8 Then supercam(i\cube, ball, world_trailspeed(n), n * n, 1, 0, 0)
  PositionEntity i\shadow, EntityX(i\cube), -0.1, EntityZ(i\cube)
  ScaleSprite i\shadow, 0.5, 0.5
  EntityAlpha i\shadow, 0.25
  PositionEntity i\ribbon, EntityX(i\cube), EntityY(i\cube) + 0.17, EntityZ(i\cube)
  TurnEntity i\cube, 0, 1, 0
End Function

; How fast the n-th parcel follows: the later ones more slowly.
Function world_trailspeed#(n)
  Return world_trailspeeds(n)
End Function

Dim world_trailspeeds#(8)
Restore world_trailspeedtable
For k = 1 To 8
  Read world_trailspeeds(k)
Next

.world_trailspeedtable
Data 0.07, 0.06, 0.05, 0.04, 0.03, 0.02, 0.01, 0.005
