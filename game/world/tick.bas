; The order of the game screen's steps: world_frame_start before the frame's ticks,
; world_tick for each logic tick, world_frame_end after rendering.

Function world_frame_start()
  world_powerupschedule()
  world_titlefade()
End Function

Function world_tick()
  world_visibility()
  If movement = 1 Then
    moveme()
    If players = 2 Then moveme2()
  EndIf
  If players = 2 Then p2_speed = diminish(p2_speed, 0.005)
  p1_speed = diminish(p1_speed, 0.005)
  world_restartemitters()
  switchoffcollisions = world_countdown(switchoffcollisions)
  If switchoffcollisions = 0 Then collide_ice()
  rising_ice()
  chasing_ice()
  world_cameras()
  collidetree()
  checkbasehit()
  UpdateWorld 1
End Function

; Every third tick: what is near enough to draw (and to collide with), and bashing.
Function world_visibility()
  thistime = thistime - 1
  If thistime < 0 Then thistime = 2
  If thistime <> 1 Then Return
  update_tree()
  update_ice()
  If players = 2 Then
    update_tree2player()
    update_ice2players()
    bashem()
  EndIf
End Function

Function world_restartemitters()
  world_restart(em2) : world_restart(em2snow) : world_restart(em3snow)
  world_restart(em4snow) : world_restart(em5snow)
  If KeyDown(KEY_UP) Then world_restart(em3)
  If KeyDown(KEY_W) Then world_restart(em5)
End Function

Function world_restart(em)
  If emitter_hasfinished(em) = 1 Then emitter_start em
End Function

Function world_frame_end()
  boxmein()
  bounce(snowman, camera)
  bounce(snowmanhead, camera)
  world_messages()
  sounds()
End Function
