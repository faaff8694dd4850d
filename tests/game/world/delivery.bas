; Delivering into the fence, at a slow and at a full crossing speed: a carried parcel
; that has risen and trails its snowball is driven across the fence's wall. It is
; delivered once: delivered +1, score +1000, the cube at height 3 where the snowball is,
; in the player's colour (green here: the middle of a close-up is green). Slowly, the cube is caught crossing the wall; at full speed a
; crossing can fall between two ticks, and the centre inside the fence counts then.
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: world: new game players 1 parcels 10 carry 6 6
; expect-sequence: world: delivery 1 parcel 1 wall delivered 1 score 1960
; expect-sequence: slow 0.05: delivered 1, score +1000, cube at height 3, green
; expect-sequence: full 0.65: delivered 1, score +1000, cube at height 3, green
; expect-sequence: full 0.65 from the side: delivered 1, score +1000, cube at height 3, green
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(1, 6, 6, 0)
qgf_setcolor mycolor01, 40, 255, 40
cross("slow", 0.05, 0, 0)
cross("full", 0.65, 0, 0)
cross("full", 0.65, 17, 60)

; One delivery at SPEED, the snowball starting 75 units from the tree at yaw YAW and X
; units to the side, after its parcel has risen.
Function cross(label$, speed#, x#, yaw#)
  world_newgame(1, 10, 6, 6, 0, 0)
  movement = 1
  harness_park()
  Local startx# = x - 75 * Sin(-yaw), startz# = -75 * Cos(yaw)
  harness_ball(1, startx, startz, yaw)
  MoveEntity snowball, 0, 0, -2
  harness_place(1, EntityX(snowball), EntityZ(snowball) - 1)
  world_pickup(harness_parcel(1), 1)
  harness_run(60)
  Local scorebefore = score, parcel.ice = harness_parcel(1), frames = 0
  Repeat
    p1_speed = speed
    harness_step()
    frames = frames + 1
  Until parcel\delivered Or frames > 2000
  Local cubey = Int(EntityY(parcel\cube))
  harness_run(10)
  If EntityY(parcel\cube) <> cubey Then RuntimeError "the delivered cube moved"
  Local colour$ = cube_colour(parcel\cube)
  Local suffix$ = ""
  If x <> 0 Then suffix = " from the side"
  DebugLog label + " " + Int(speed * 100) / 100.0 + suffix + ": delivered " + delivered1 + ", score +" + (score - scorebefore) + ", cube at height " + cubey + ", " + colour
End Function

; Looks at the cube from the front, close up, without fog or the title in front, and says which channel
; of the middle pixel leads: the player's colour here is green (40, 255, 40).
Function cube_colour$(cube)
  CameraFogMode camera, 0
  PositionEntity camera, EntityX(cube), EntityY(cube), EntityZ(cube) - 2.5
  RotateEntity camera, 0, 0, 0
  HideEntity parcel_ribbon(cube)
  HideEntity title
  RenderWorld
  Flip
  Local argb = ReadPixel(GraphicsWidth() / 2, GraphicsHeight() / 2, FrontBuffer())
  Local r = (argb Shr 16) And 255, g = (argb Shr 8) And 255, b = argb And 255
  CameraFogMode camera, 1
  ShowEntity title
  If g > r * 2 And g > b * 2 Then Return "green"
  Return "not green (" + r + ", " + g + ", " + b + ")"
End Function

Function parcel_ribbon(cube)
  For i.ice = Each ice
    If i\cube = cube Then Return i\ribbon
  Next
End Function
