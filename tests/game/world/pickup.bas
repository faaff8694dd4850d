; Picking up a free parcel in a timed game: the snowball rolls into it; the pick-up pays
; 500 and adds the seconds to the countdown; the parcel then rises for 46 ticks in a row
; at 10 points a tick (the first in the pick-up's own tick), and the parcel tests pause
; for 15 ticks.
; env: QUENDEL_AUDIO_OUT=
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: world: pickup 1 parcel 1 from 0 score 500
; expect-sequence: countdown +3, collision tests again 15 ticks after the pick-up
; expect-sequence: rising: 46 ticks of +10 from the pick-up's tick, 46 in a row, score 960, parcel at 102 tenths
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(1, 6, 6, 1)
harness_park()
harness_ball(1, -100, -100, 0)
harness_place(1, -100, -92)
countdown = 20
p1_speed = 0.4
Local previous = 0, pickedat = 0, resumed = 0, rises = 0, firstrise = 0, lastrise = 0
For k = 1 To 150
  harness_step()
  Local gain = score - previous
  If gain >= 500 Then pickedat = harness_frame : gain = gain - 500
  If gain = 10 Then
    rises = rises + 1
    If firstrise = 0 Then firstrise = harness_frame
    lastrise = harness_frame
  ElseIf gain <> 0 Then
    RuntimeError "score moved by " + gain
  EndIf
  If pickedat > 0 And resumed = 0 And switchoffcollisions = 0 Then resumed = harness_frame
  previous = score
Next
Local parcel.ice = harness_parcel(1)
DebugLog "countdown +" + (countdown - 20) + ", collision tests again " + (resumed - pickedat) + " ticks after the pick-up"
If firstrise <> pickedat Then RuntimeError "the first rise was not in the pick-up's tick"
DebugLog "rising: " + rises + " ticks of +10 from the pick-up's tick, " + (lastrise - firstrise + 1) + " in a row, score " + score + ", parcel at " + Int(parcel\y * 10) + " tenths"
