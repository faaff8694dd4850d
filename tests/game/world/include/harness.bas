; The world's test harness: a private workspace holding the game's real archive as
; "DATAS.VLM" (FLURROW_ARCHIVE), a small display, a fixed seed, the world built, a game
; started, and helpers that place the snowballs and parcels of a scenario and run it
; frame by frame (one logic tick a frame on the fixed clock of 14 ms).

Global harness_frame

Function harness_start(nplayers, carry1, carry2, timed, width = 160, height = 120)
  Local temp$ = GetEnv("TEMP")
  If temp = "" Then RuntimeError "the test needs a TEMP folder"
  CreateDir temp + "/world"
  ChangeDir temp + "/world"
  CopyFile GetEnv("FLURROW_ARCHIVE"), "DATAS.VLM"
  Graphics3D width, height, 0, 2
  SeedRnd 7
  ; What the game's start-up sets before it builds the world.
  AmbientLight 155, 55, 155
  mycolor01 = qgf_createcolor(255, 40, 40)
  mycolor02 = qgf_createcolor(40, 40, 255)
  world_build()
  world_newgame(nplayers, 10, carry1, carry2, timed, 3)
  ; The views, as the game's flow sets them: one camera, or the screen split in two.
  If nplayers = 1 Then
    HideEntity camera2
  Else
    CameraViewport camera, 0, 0, width, height / 2
    CameraViewport camera2, 0, height / 2, width, height / 2
  EndIf
  movement = 1 : fadetitle = 0
End Function

; Puts a snowball at (x, 0.5, z) facing yaw, still, without sweeping a collision there.
Function harness_ball(who, x#, z#, yaw#)
  Local ball = snowball
  If who = 2 Then ball = snowball2
  PositionEntity ball, x, 0.5, z
  RotateEntity ball, 0, yaw, 0
  ResetEntity ball
  If who = 1 Then p1_speed = 0 : supercam(camera, ball, 1, 24, 8, 0, 0)
  If who = 2 Then p2_speed = 0 : supercam(camera2, ball, 1, 24, 8, 0, 0)
End Function

; The n-th parcel (from 1) in creation order.
Function harness_parcel.ice(n)
  For i.ice = Each ice
    n = n - 1
    If n = 0 Then Return i
  Next
  RuntimeError "no parcel " + n
End Function

; Moves the n-th parcel to (x, 1, z), free.
Function harness_place(n, x, z)
  Local i.ice = harness_parcel(n)
  i\x = x : i\z = z
  draw_ice(i)
  ResetEntity i\cube
End Function

; Parks every parcel far away in a row, so that a scenario sees only the ones it places.
Function harness_park()
  Local n = 0
  For i.ice = Each ice
    n = n + 1
    i\x = 600 + n * 10 : i\z = 700
    draw_ice(i)
    ResetEntity i\cube
  Next
End Function

; Puts the camera at (x, y, z) looking at the snowball (only needed while movement 0).
Function harness_camera(x#, y#, z#)
  PositionEntity camera, x, y, z
  PointEntity camera, snowball
End Function

; One game frame as the game screen runs it, with one logic tick.
Function harness_step()
  world_frame_start()
  world_tick()
  RenderWorld
  updateparticles
  world_frame_end()
  Flip
  harness_frame = harness_frame + 1
End Function

Function harness_run(frames)
  For k = 1 To frames
    harness_step()
  Next
End Function
