; Two players. Player 2 carries four parcels; player 1 rolls into the fourth, trailing
; 16 units behind snowball 2, and takes it over (the owner and carrier change, player 2
; is left with three). Then player 1 rolls into snowball 2 and is bashed off at its top
; speed + 1 (the event), less the tick's decay.
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: world: new game players 2 parcels 10 carry 6 6
; expect-sequence: world: pickup 1 parcel 4 from 2 score 500
; expect-sequence: parcel 4: owner 1, carried by 1; player 2 carries 3, player 1 carries 1
; expect-sequence: world: bash 1 speed 1.63
; expect-sequence: bashed: speed 1.625 after the tick's decay of 0.005, top speed 0.63
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(2, 6, 6, 0)
harness_park()
harness_ball(2, -150, -100, 0)
harness_ball(1, -100, -300, 0)
For n = 1 To 4
  harness_place(n, -150 + n, -100 - n)
  world_pickup(harness_parcel(n), 2)
Next
harness_run(500)
Local fourth.ice = harness_parcel(4)
harness_ball(1, -160, EntityZ(fourth\cube), -90)
Local frames = 0
Repeat
  p1_speed = 0.3
  harness_step()
  frames = frames + 1
Until fourth\owner = 1 Or frames > 300
harness_run(2)
DebugLog "parcel 4: owner " + fourth\owner + ", carried by " + fourth\carriedby + "; player 2 carries " + Int(countice2) + ", player 1 carries " + Int(countice)

; Snowball 1 (carrying one parcel: top speed 0.63) rolls into snowball 2.
harness_ball(2, -200, -92, 0)
harness_ball(1, -200, -100, 0)
frames = 0
Repeat
  If frames < 12 Then p1_speed = 0.3
  harness_step()
  frames = frames + 1
Until p1_speed > 1 Or frames > 60
DebugLog "bashed: speed " + p1_speed + " after the tick's decay of 0.005, top speed " + p1_topspeed
