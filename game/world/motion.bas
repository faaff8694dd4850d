; How the snowballs move and turn, how the cameras chase them, what is drawn (only the
; near part of the forest and the parcels), bashing and the turn back home.

Function moveme()
  Local forward = KeyDown(KEY_UP) Or JoyYDir(0) = -1
  Local backward = KeyDown(KEY_DOWN) Or JoyYDir(0) = 1
  Local left = KeyDown(KEY_LEFT) Or JoyXDir(0) = -1
  Local right = KeyDown(KEY_RIGHT) Or JoyXDir(0) = 1
  p1_topspeed = p1_maxspeed - countice / 50
  p1_speed = world_drive(snowball, snowballshadow, em3, p1_speed, p1_topspeed, forward, backward, left, right)
End Function

Function moveme2()
  p2_topspeed = p2_maxspeed - countice2 / 50
  p2_speed = world_drive(snowball2, snowballshadow2, em5, p2_speed, p2_topspeed, KeyDown(KEY_W), KeyDown(KEY_S), KeyDown(KEY_A), KeyDown(KEY_D))
End Function

; One tick of a snowball's driving; returns its new speed.
Function world_drive#(ball, shadow, spray, speed#, top#, forward, backward, left, right)
  If forward Then
    If speed < top Then speed = speed + 0.04
    emitter_start spray
  EndIf
  MoveEntity ball, 0, 0, speed
  If backward And speed > -top Then speed = speed - 0.04
  If left Then TurnEntity ball, 0, 2, 0
  If right Then TurnEntity ball, 0, -2, 0
  PositionEntity ball, EntityX(ball), 0.5, EntityZ(ball)
  PositionEntity shadow, EntityX(ball), -1.6, EntityZ(ball)
  Return speed
End Function

; Moves entity a share (speed) of the way to the point (0, height, -distance) in the
; target's space, points it at the target, then sets its pitch and roll.
Function supercam(entity, target, speed#, distance#, height#, pitch#, roll#)
  TFormPoint 0, height, -distance, target, 0
  Local dx# = TFormedX() - EntityX(entity, 1)
  Local dy# = TFormedY() - EntityY(entity, 1)
  Local dz# = TFormedZ() - EntityZ(entity, 1)
  TranslateEntity entity, dx * speed, dy * speed, dz * speed, 1
  PointEntity entity, target
  RotateEntity entity, pitch, EntityYaw(entity), roll
End Function

Function world_cameras()
  If movement = 0 Then
    supercam(camera, snowball, 0.005, 64, 150, 50, 0)
    If players = 2 Then supercam(camera2, snowball2, 0.005, 64, 150, 50, 0)
    Return
  EndIf
  If GetJoy(0) <> 0 Or KeyHit(54) Then highview1 = 1 - highview1
  world_chasecam(camera, snowball, countice, highview1)
  If players = 2 Then
    If KeyHit(29) Then highview2 = 1 - highview2
    world_chasecam(camera2, snowball2, countice2, highview2)
  EndIf
End Function

Function world_chasecam(cam, ball, carried#, high)
  If high Then
    supercam(cam, ball, 0.015, 64, 150, 50, 0)
    If carried = 1 Then supercam(cam, ball, 0.015, 164, 150, 50, 0)
  ElseIf carried >= 1 Then
    supercam(cam, ball, 0.032, 8 * carried, 2.25 * carried, 8, 0)
  Else
    supercam(cam, ball, 0.0555, 24, 8, 0, 0)
  EndIf
End Function

; Trees near a camera are shown and turn; the others are hidden (and so out of the
; collisions too). The bump cooldown runs only for trees in view.
Function update_tree()
  update_tree_gui(camera)
End Function

; The menu's version, for the menu's camera (the flow's cameragui).
Function update_tree_gui(cam)
  For t.tree = Each tree
    If EntityInView(t\canopy, cam) Then
      t\cooldown = world_countdown(t\cooldown)
      If EntityDistance(cam, t\canopy) < 300 Then
        world_showtree(t, 1)
        TurnEntity t\canopy, 0, t\spin, 0
      Else
        world_showtree(t, 0)
      EndIf
    Else
      world_showtree(t, 0)
    EndIf
  Next
End Function

Function update_tree2player()
  For t.tree = Each tree
    Local inview = EntityInView(t\canopy, camera) Or EntityInView(t\canopy, camera2)
    Local near = EntityDistance(camera, t\canopy) < 300 Or EntityDistance(camera2, t\canopy) < 300
    If inview Then t\cooldown = world_countdown(t\cooldown)
    world_showtree(t, inview And near)
    If inview And near Then TurnEntity t\canopy, 0, 2, 0
  Next
End Function

Function world_showtree(t.tree, shown)
  If shown Then
    ShowEntity t\canopy : ShowEntity t\trunk : ShowEntity t\shadow
  Else
    HideEntity t\canopy : HideEntity t\trunk : HideEntity t\shadow
  EndIf
End Function

Function update_ice()
  update_ice_gui(camera)
End Function

Function update_ice_gui(cam)
  For i.ice = Each ice
    world_showice(i, EntityDistance(cam, i\cube) < 300)
  Next
End Function

Function update_ice2players()
  For i.ice = Each ice
    world_showice(i, EntityDistance(camera, i\cube) < 300 Or EntityDistance(camera2, i\cube) < 300)
  Next
End Function

Function world_showice(i.ice, shown)
  If shown Then
    ShowEntity i\cube : ShowEntity i\ribbon : ShowEntity i\shadow
    TurnEntity i\cube, 0, 1, 0
  Else
    HideEntity i\cube : HideEntity i\ribbon : HideEntity i\shadow
  EndIf
End Function

Function world_countdown(counter)
  If counter > 0 Then Return counter - 1
  Return 0
End Function

; A snowball that crashes into the other one shoots off past its top speed.
Function bashem()
  If EntityCollided(snowball, TYPE_PLAYER2) = snowball2 Then
    p1_speed = p1_topspeed + 1
    world_event("bash 1 speed " + p1_speed)
  EndIf
  If EntityCollided(snowball2, TYPE_PLAYER1) = snowball Then
    p2_speed = p2_topspeed + 1
    world_event("bash 2 speed " + p2_speed)
  EndIf
End Function

; A snowball far from its snow spout is turned back toward it.
Function boxmein()
  If EntityDistance(snowball, snowspout1) > 800 Then PointEntity snowball, snowspout1
  If players = 2 And EntityDistance(snowball2, snowspout2) > 900 Then PointEntity snowball2, snowspout2
End Function

; The title fades once it has been shown; then the snowballs may move.
Function world_titlefade()
  If fadetitle > 0 Then
    fadetitle = fadetitle - 1
    Return
  EndIf
  fade = diminish(fade, 0.0095)
  EntityAlpha title, fade
  If players = 2 Then EntityAlpha title2, fade
  movement = 1
End Function

; The snowman bobs, turns his head and widens his eyes when a camera comes near.
Function bounce(entity, cam)
  Local eyes# = 0.25
  If EntityDistance(cam, snowmanbutton(4)) < 50 Then
    ScaleEntity snowmanbutton(4), 0.35, 1 + Sin(sma), 0.35
    ScaleEntity snowmanbutton(5), 0.35, 1 + Sin(sma), 0.35
  Else
    ScaleEntity snowmanbutton(4), 0.25, 0.25, 0.25
    ScaleEntity snowmanbutton(5), 0.25, 0.25, 0.25
  EndIf
  MoveEntity entity, 0, Sin(smb * 1.0001) / 6, 0
  TurnEntity snowmanhead, Cos(sma) / 5, Cos(smb), Cos(sma) / 5
  world_placebuttons()
  smb = smb + 2
  sma = sma + 3
End Function
