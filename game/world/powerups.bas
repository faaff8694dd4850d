; Power-ups: dropped from the sky on a schedule, falling, fading with their life, and
; worth a boost and points to the snowball that touches one.

; Per frame: the schedule, then the power-ups already out.
Function world_powerupschedule()
  poweruptime = poweruptime - 1
  If poweruptime = 0 Then poweruptime = 1000
  Select poweruptime
    Case 800, 600, 400, 300, 200 : deliverpowerups()
  End Select
  If countpowerups > 0 Then update_powerups()
End Function

Function deliverpowerups()
  Local p.powerup = New powerup
  If Int(Rnd(0, 255) + 0.5) > 200 Then
    p\mesh = CopyEntity(cracker)
    ScaleEntity p\mesh, 2, 2, 2
    p\value = 500
  Else
    p\mesh = CreateCube()
    ScaleEntity p\mesh, 2, 2, 0.25
    p\value = 250
  EndIf
  p\shadow = CopyEntity(powerupshadow)
  ScaleSprite p\shadow, 6, 6
  EntityAlpha p\shadow, 0.5
  SpriteViewMode p\shadow, 4
  RotateEntity p\shadow, 90, 0, 0
  EntityAlpha p\mesh, 0.75
  p\etype = TYPE_POWERUP
  EntityType p\mesh, p\etype
  EntityRadius p\mesh, 3
  Collisions 1, 20, 1, 2
  Collisions 2, 20, 1, 2
  p\x = Int(Rnd(-300, 650) + 75) : p\z = Int(Rnd(-300, 650) + 75) : p\y = 80
  PaintMesh p\mesh, texture001
  PositionEntity p\mesh, p\x, p\y, p\z
  PositionEntity p\shadow, p\x, 0.15, p\z
  p\life = 1000
  EntityFX p\mesh, 1
  p\emitter = createemitter(p\mesh, 1)
  emitter_addparticletype p\emitter, p4, 0, 6600, 40, 0
  emitter_start p\emitter
  countpowerups = countpowerups + 1
  world_event("powerup out value " + p\value + " at " + p\x + " " + p\z)
End Function

Function update_powerups()
  For p.powerup = Each powerup
    TurnEntity p\mesh, 0, 1, 0
    If p\y > 2.25 Then p\y = p\y - 2
    PositionEntity p\mesh, p\x, p\y, p\z
    If EntityCollided(snowball, TYPE_POWERUP) = p\mesh Then world_collect(p, 1)
    If players = 2 And EntityCollided(snowball2, TYPE_POWERUP) = p\mesh Then world_collect(p, 2)
    EntityAlpha p\mesh, powerup_alpha(p\life)
    p\life = p\life - 1
    If p\life < 0 Then
      freeemitter p\emitter
      FreeEntity p\mesh : FreeEntity p\shadow
      Delete p
      countpowerups = countpowerups - 1
    EndIf
  Next
End Function

; A collected power-up is spent at once (its life ends this frame), so it pays once.
Function world_collect(p.powerup, who)
  If p\life < 0 Then Return
  p\life = 0
  If who = 1 Then
    p1_speed = 2.5 : score = score + p\value
    world_event("powerup 1 value " + p\value + " score " + score)
  Else
    p2_speed = 2.5 : score2 = score2 + p\value
    world_event("powerup 2 value " + p\value + " score " + score2)
  EndIf
  If snd_boost <> 0 Then PlaySound snd_boost
End Function

; The alpha of a power-up with this much life left (0.75, as made, until 400).
Function powerup_alpha#(life)
  Local alpha# = 0.75
  For k = 0 To 7
    If life >= world_fadebelow(k) Then Return alpha
    alpha = world_fadealpha(k)
  Next
  Return alpha
End Function

; Below each life, the alpha (read once, so that no caller's Data pointer moves).
Dim world_fadebelow(7), world_fadealpha#(7)
Restore world_powerupfade
For k = 0 To 7
  Read world_fadebelow(k), world_fadealpha(k)
Next

.world_powerupfade
Data 400, 0.8, 350, 0.7, 300, 0.6, 250, 0.5, 200, 0.4, 150, 0.3, 75, 0.2, 25, 0.1

Function world_freepowerups()
  For p.powerup = Each powerup
    freeemitter p\emitter
    FreeEntity p\mesh : FreeEntity p\shadow
    Delete p
  Next
  countpowerups = 0
End Function
