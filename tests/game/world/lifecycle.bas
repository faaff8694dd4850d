; The world's life: built once (250 trees, the parcels, the snowballs at their starts),
; a new game remakes the parcels in the new count with none carried or delivered,
; world_free frees everything it made, and the world can be built again.
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: built: 250 trees, 10 parcels, snowball 1 at 0 -60, snowball 2 at -60 0
; expect-sequence: new game of 5: 5 parcels, free 5, score 0, power-ups 0
; expect-sequence: freed: 0 trees, 0 parcels, 0 power-ups
; expect-sequence: built again: 250 trees, 10 parcels
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(2, 6, 6, 0)
world_newgame(2, 10, 6, 6, 0, 0)
DebugLog "built: " + count_trees() + " trees, " + count_parcels(-1) + " parcels, snowball 1 at " + Int(EntityX(snowball)) + " " + Int(EntityZ(snowball)) + ", snowball 2 at " + Int(EntityX(snowball2)) + " " + Int(EntityZ(snowball2))
world_pickup(harness_parcel(1), 1)
poweruptime = 801
harness_run(5)
world_newgame(1, 5, 6, 6, 0, 0)
DebugLog "new game of 5: " + count_parcels(-1) + " parcels, free " + count_parcels(0) + ", score " + score + ", power-ups " + countpowerups
world_free()
DebugLog "freed: " + count_trees() + " trees, " + count_parcels(-1) + " parcels, " + countpowerups + " power-ups"
world_build()
DebugLog "built again: " + count_trees() + " trees, " + count_parcels(-1) + " parcels"

Function count_trees()
  Local n = 0
  For t.tree = Each tree
    n = n + 1
  Next
  Return n
End Function

; Parcels with this owner (-1: all).
Function count_parcels(owner)
  Local n = 0
  For i.ice = Each ice
    If owner = -1 Or i\owner = owner Then n = n + 1
  Next
  Return n
End Function
