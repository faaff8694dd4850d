; Carrying parcels, one player: six picked up (the pick-up step called directly), the
; top speed falls to 0.53, and after a long rest the n-th parcel sits n*n units behind
; in the snowball's space (1, 4, 9, 16, 25, 36), one unit up. At the limit of 6 the
; player is told "Deliver the parcels!" and rolling into a seventh parcel picks nothing
; up. In Relay (limit 1) the message is "Deliver the parcel." and one is the limit.
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: world: new game players 1 parcels 10 carry 6 6
; expect-sequence: world: message 1 Deliver the parcels!
; expect-sequence: top speed 0.53 with 6 parcels
; expect-sequence: parcel 1: 0 1 -1, within 0.01: 1
; expect-sequence: parcel 2: 0 1 -4, within 0.01: 1
; expect-sequence: parcel 3: 0 1 -9, within 0.01: 1
; expect-sequence: parcel 4: 0 1 -16, within 0.01: 1
; expect-sequence: parcel 5: 0 1 -25, within 0.01: 1
; expect-sequence: parcel 6: 0 1 -36, within 0.01: 1
; expect-sequence: at the limit of 6: 6 carried, parcel 7 free, 0 pick-ups, message "Deliver the parcels!"
; expect-sequence: world: new game players 1 parcels 10 carry 1 1
; expect-sequence: at the limit of 1: 1 carried, parcel 2 free, 0 pick-ups, message "Deliver the parcel."
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(1, 6, 6, 0)
harness_park()
harness_ball(1, -100, -100, 0)
For n = 1 To 6
  harness_place(n, -100 + n, -100 - n)
  world_pickup(harness_parcel(n), 1)
Next
harness_run(700)
moveme()
DebugLog "top speed " + Int(p1_topspeed * 100) / 100.0 + " with " + Int(countice) + " parcels"
For n = 1 To 6
  Local cube = harness_parcel(n)\cube
  TFormPoint EntityX(cube), EntityY(cube), EntityZ(cube), 0, snowball
  Local near = Abs(TFormedX()) < 0.01 And Abs(TFormedY() - 1) < 0.01 And Abs(TFormedZ() + n * n) < 0.01
  DebugLog "parcel " + n + ": " + Int(TFormedX()) + " " + Int(TFormedY()) + " " + Int(TFormedZ()) + ", within 0.01: " + near
Next
limit_check(7, "parcels")

; Relay: one parcel at a time.
world_newgame(1, 10, 1, 1, 0, 0)
movement = 1
harness_park()
harness_ball(1, -100, -100, 0)
harness_place(1, -99, -101)
world_pickup(harness_parcel(1), 1)
harness_run(80)
limit_check(2, "parcel")

; Rolls into parcel N placed ahead and reports what happened.
Function limit_check(n, noun$)
  harness_ball(1, -100, -100, 0)
  harness_place(n, -100, -92)
  Local carried = countice, scorebefore = score
  p1_speed = 0.4
  harness_run(60)
  Local gained = (score - scorebefore) / 500
  DebugLog "at the limit of " + Int(carried) + ": " + Int(countice) + " carried, parcel " + n + " " + owner_word(harness_parcel(n)\owner) + ", " + gained + " pick-ups, message " + Chr(34) + m1 + Chr(34)
End Function

Function owner_word$(owner)
  If owner = 0 Then Return "free"
  Return "owned by " + owner
End Function
