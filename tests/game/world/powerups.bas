; Power-ups: on the schedule the first comes out on frame 1200 of a game and then at
; 200-frame steps (1400, 1600, 1700, 1800); it falls from 80 by 2 a frame to 2.25 or
; below, and its alpha steps down with its life. One collected on its last frame of
; life pays its value once and the snowball's speed becomes 2.5.
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: world: new game players 1 parcels 10 carry 6 6
; expect-sequence: power-ups out at frames 1200 1400 1600 1700 1800
; expect-sequence: fallen to 2 after 39 frames
; expect-sequence: alpha by life: 1000 0.75, 400 0.75, 399 0.8, 350 0.8, 349 0.7, 300 0.7, 299 0.6, 250 0.6, 249 0.5, 200 0.5, 199 0.4, 150 0.4, 149 0.3, 75 0.3, 74 0.2, 25 0.2, 24 0.1, 0 0.1
; expect-sequence: world: powerup 1 value 250 score 250
; expect-sequence: collected on its last frame: paid once (1), speed 2.5, power-ups left 0
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(1, 6, 6, 0)
; The schedule alone, frame by frame.
Local outs$ = "", seen = 0
For frame = 1 To 1800
  world_powerupschedule()
  If countpowerups > seen Then outs = outs + " " + frame : seen = seen + 1
Next
DebugLog "power-ups out at frames" + outs
world_freepowerups()

; One power-up falling.
deliverpowerups()
Local p.powerup = First powerup
Local falls = 0
While p\y > 2.25
  update_powerups()
  falls = falls + 1
Wend
DebugLog "fallen to " + Int(p\y) + " after " + falls + " frames"

Local table$ = ""
Restore lives
Repeat
  Read life
  If life < 0 Then Exit
  If table <> "" Then table = table + ", "
  table = table + life + " " + powerup_alpha(life)
Forever
DebugLog "alpha by life: " + table
.lives
Data 1000, 400, 399, 350, 349, 300, 299, 250, 249, 200, 199, 150, 149, 75, 74, 25, 24, 0, -1

; Collected on its last frame: the snowball rolls into the fallen power-up; its life is
; set to run out on the frame the collision is seen.
p\x = -100 : p\z = -88 : p\y = 2
PositionEntity p\mesh, p\x, p\y, p\z
ResetEntity p\mesh
harness_park()
harness_ball(1, -100, -100, 0)
p1_speed = 0.6
Local scorebefore = score, hit = 0, value = p\value, speed# = 0
For frame = 1 To 120
  world_tick()
  If hit = 0 Then
    If EntityCollided(snowball, TYPE_POWERUP) = p\mesh Then hit = 1 : p\life = 0
  EndIf
  If countpowerups > 0 Then update_powerups()
  If hit = 1 And speed = 0 Then speed = p1_speed
Next
If hit = 0 Then RuntimeError "the power-up was never touched"
DebugLog "collected on its last frame: paid once (" + (score - scorebefore) / value + "), speed " + speed + ", power-ups left " + countpowerups
