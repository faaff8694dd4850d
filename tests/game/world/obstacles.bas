; Obstacles, two players. A tree's trunk thuds once and then rests for a cooldown of
; 10 while the snowball keeps pushing into it. The cooldown counts on the visibility
; updates (every third tick) of a tree in view; with two players both visibility
; passes run and count it, so it lasts 15 ticks (30 with one player). A snow spout's base thuds and that snowball's counter rests for 100
; ticks. A snowball farther than 800 (snowball 2: 900) from its snow spout is turned
; to face it; nearer, it keeps its heading.
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: world: new game players 2 parcels 10 carry 6 6
; expect-sequence: tree: 4 bumps in 90 ticks of pushing, cooldown 10 after a bump, gaps 15 15 15
; expect-sequence: world: bump spout 1
; expect-sequence: spout: counter 100 after the bump, 1 bump, 0 after 100 more ticks
; expect-sequence: turn back: player 1 at 801 turned 1, at 799 turned 0; player 2 at 901 turned 1, at 899 turned 0
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(2, 6, 6, 0)
harness_park()
harness_ball(2, -300, -300, 0)
Local t.tree = First tree
Local tx# = EntityX(t\trunk), tz# = EntityZ(t\trunk)
; Aim at the trunk from 6 units away, on the side away from the other trees' middle.
harness_ball(1, tx - 6, tz, -90)
Local bumps = 0, cooldown = -1, gaps$ = "", lastbump = 0
For k = 1 To 90
  p1_speed = 0.1
  Local was = t\cooldown
  harness_step()
  If t\cooldown = 10 And was <> 10 Then
    bumps = bumps + 1
    If cooldown = -1 Then cooldown = t\cooldown
    If lastbump > 0 Then gaps = gaps + " " + (harness_frame - lastbump)
    lastbump = harness_frame
  EndIf
Next
DebugLog "tree: " + bumps + " bumps in 90 ticks of pushing, cooldown " + cooldown + " after a bump, gaps" + gaps

harness_ball(1, 200, 92, 0)
Local spoutbumps = 0
For k = 1 To 60
  p1_speed = 0.2
  If spouthit1 = 0 Then harness_step() Else Exit
Next
Local counter = spouthit1
For k = 1 To 100
  p1_speed = 0.2
  harness_step()
  If spouthit1 = 100 Then spoutbumps = spoutbumps + 1
Next
DebugLog "spout: counter " + counter + " after the bump, " + (spoutbumps + 1) + " bump, " + spouthit1 + " after 100 more ticks"

DebugLog "turn back: player 1 at 801 turned " + turned(1, 801) + ", at 799 turned " + turned(1, 799) + "; player 2 at 901 turned " + turned(2, 901) + ", at 899 turned " + turned(2, 899)

; Puts the snowball DISTANCE from its spout, facing away, and says whether boxmein
; turned it to face the spout.
Function turned(who, distance#)
  Local ball = snowball, spout = snowspout1
  If who = 2 Then ball = snowball2 : spout = snowspout2
  PositionEntity ball, EntityX(spout) - distance, EntityY(spout), EntityZ(spout)
  RotateEntity ball, 0, 0, 0
  boxmein()
  TFormPoint EntityX(spout), EntityY(spout), EntityZ(spout), 0, ball
  Return Abs(TFormedX()) < 0.01 And TFormedZ() > 0
End Function
