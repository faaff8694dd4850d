; The world's state: entity types, the objects of trees, parcels and power-ups, each
; player's globals (player 2's carry a 2) and what both share.

Const TYPE_SCENERY = 1, TYPE_PLAYER1 = 2, TYPE_PARCEL = 3, TYPE_PLAYER2 = 4
Const TYPE_XMASTREE = 10, TYPE_FENCE = 11, TYPE_POWERUP = 20
Const WORLD_TREES = 250
; Player 1's keys (cursor keys) and player 2's (W, S, A, D).
Const KEY_UP = 200, KEY_DOWN = 208, KEY_LEFT = 203, KEY_RIGHT = 205
Const KEY_W = 17, KEY_S = 31, KEY_A = 30, KEY_D = 32

Type tree
  Field canopy, trunk, shadow
  Field x, height, z, copyx
  Field trunkheight#
  Field copyz, spin, cooldown
End Type

Type ice
  Field cube, ribbon
  Field x, y#, z
  Field owner
  Field red, green, blue, alpha
  Field shadow
  Field carriedby, delivered
End Type

Type powerup
  Field mesh, shadow
  Field x, y#, z
  Field spin, etype, life, spare, emitter, value
End Type

; Players.
Global snowball, snowball2, snowballshadow, snowballshadow2
Global camera, camera2, moon, light2
Global p1_speed#, p1_maxspeed# = 0.65, p1_topspeed# = 0.65
Global p2_speed#, p2_maxspeed# = 0.65, p2_topspeed# = 0.65
Global countice#, countice2#, delivered1, delivered2, score, score2
; The message texts (m1, m2) and their indices into the tables below.
Global m1$, mm, mmsound, m2$, mm2, mmsound2
Global mycolor01, mycolor02
Global maxparcelcarry1 = 6, maxparcelcarry2 = 6
Global highview1, highview2
Global spouthit1, spouthit2

; Game settings and shared counters.
Global players = 2, timedgame, secstoadd, countdown
Global maxparcels, parcelstodeliver
Global totalparcelsgrabbed, switchoffcollisions, cbp, countpowerups, poweruptime
Global thistime = 2, fadetitle, fade#, movement, counttree

; Scenery and templates.
Global snowmanpivot, snowman, snowmanhead
Dim snowmanbutton(5)
Global sma# = 0.2, smb# = 0.2
Global xmastree001, fence, xmastreeshadow, ground
Global snowspout1, snowspout2, spoutbase1, spoutbase2, spoutshadow1, spoutshadow2
Global cracker, iceribbon, iceshadow, normaltreeshadow, powerupshadow, texture001
Global world_assetsloaded
Global title, title2, winner, loser, draw, draw2, gameover, gameover2

; Particles.
Global em2, em2snow, em3snow, em4snow, em5snow, em3, em4, em5, em6
Global snowtype, spraytype, sparkletype, p4, p40

; Sounds, volumes and the rolling state of each player.
Global snd_snow, snd_leftsnow, snd_rightsnow, snd_bang, snd_bumph, snd_boost
Global snd_hohoho, snd_deliver
Global chnsnow, chnsnow02, chnleft1, chnright1, chnleft2, chnright2
Global evolume# = 1, vvolume# = 1
Global snowvolume01#, snowvolume02#, pan1#, pan2#
Global leftflag1, rightflag1, leftflag2, rightflag2

Dim message$(10), message2$(10)
world_readmessages()
Function world_readmessages()
  Restore messages
  For k = 0 To 10
    Read message(k), message2(k)
  Next
End Function

.messages
Data "", ""
Data "Good work!", "Wow!"
Data "Great!", "Coolio!"
Data "Brilliant!", "Keep going!"
Data "Keep it up!", "Right on!"
Data "Excellent", "Superstar"
Data "Not bad!", "Awesome!"
Data "Great stuff!", "Good stuff!"
Data "Cool!", "Terrific!"
Data "Deliver the parcels!", "Deliver the parcels!"
Data "Deliver the parcel.", "Deliver the parcel."

; The event log: one DebugLog line per rule that changes the game (the shipped runtime
; discards the log). Tests compute the expected state from these lines.
Function world_event(text$)
  DebugLog "world: " + text
End Function

; Returns 0 when |value| <= |step|, else value moved toward 0 by |step|.
Function diminish#(value#, stepsize#)
  If Abs(value) <= Abs(stepsize) Then Return 0
  Return value - stepsize * Sgn(value)
End Function
