; The game screen: "Start Game" sets the world up for the chosen style, then frames run on
; the frame clock until Escape or an end check (endruns.bas) sends the player back to the
; menu. Event lines: "game: started", "game: voice NAME", "game: escape", "game: end RESULT".

Global chnwinter, saidit, game_hud1, game_hud2, game_pic1, game_pic2

; "Start Game": a fresh game of the chosen style in the world, then the game screen.
Function game_start()
  game_setup()
  game_screen()
End Function

Function game_setup()
  DebugLog "menu: start game"
  HideEntity cameragui
  qgf_killqgf()
  evolume = sevolume
  world_newgame(players, maxparcels, maxparcelcarry1, maxparcelcarry2, gametimer, secstoadd)
  starttime = 0 : elapsed = 0 : minutes = 0 : seconds = 0 : tenths = 0 : initiatetimer = 0
  HideEntity camera : HideEntity camera2
  PositionEntity camera, 250, 100, -250
  PositionEntity camera2, 250, 100, 0
  fadetitle = 250 : fade = 1
  EntityAlpha title, fade
  If players = 2 Then ShowEntity camera2 Else EntityAlpha title2, 0
  ShowEntity camera
  movement = 0
  countdown = mycountdown
End Function

Function game_screen()
  faderockin()
  world_placesnowman()
  vlm_openpak("DATAS.VLM", "", "")
  chnwinter = vlm_playmusic("winter.mid")
  vlm_closepack()
  ChannelVolume chnwinter, mvolume
  qgf_initqgf(2, 1)
  game_views()
  flow_voice(standby)
  DebugLog "game: started, players " + players + ", parcels " + parcelstodeliver + ", countdown " + countdown
  DebugLog "game: voice standby"
  saidit = 0
  clock_start()
  Repeat
    If game_frame() Then Return
  Forever
End Function

; The views and the heads-up pictures: one camera on the whole screen, or one a half each.
Function game_views()
  half = screenheight / 2
  game_hud2 = 0 : game_pic2 = 0
  If players = 2
    CameraViewport camera, 0, 0, screenwidth, half
    CameraViewport camera2, 0, half, screenwidth, half
    game_hud2 = qgf_createcoloricon(0, 90, half + 10, 19, 19, mycolor02, qgf_guistyle)
    If player2name <> "No player 2" Then game_pic2 = menu_picture(0, 10, half + 10, 64, 64, imagetwo)
  Else
    CameraViewport camera, 0, 0, screenwidth, screenheight
  EndIf
  game_hud1 = qgf_createcoloricon(0, 90, 10, 19, 19, mycolor01, qgf_guistyle)
  game_pic1 = 0
  If player1name <> "No player 1" Then game_pic1 = menu_picture(0, 10, 10, 64, 64, imageone)
End Function

; One frame of the game; gives 1 when the game has ended (the menu comes next).
Function game_frame()
  world_frame_start()
  ticks = clock_frame()
  For t = 1 To ticks
    clock_tick()
    If t = ticks Then CaptureWorld
    world_tick()
  Next
  TurnEntity xmastree001, 0, 0.2, 0
  RenderWorld clock_tween
  updateparticles()
  world_frame_end()
  game_hud()
  If KeyDown(1)
    DebugLog "game: escape"
    game_leave(1)
    Return 1
  EndIf
  qgf_renderqgf()
  game_timer()
  If game_endchecks() Then Return 1
  Flip 1
  Return 0
End Function

; The heads-up texts of each player.
Function game_hud()
  SetFont fntarial
  Color favred, favgreen, favblue
  game_hudplayer(0, player1name, score, countice, delivered1, m1, "Delivered:  ")
  If players = 2 Then game_hudplayer(screenheight / 2, player2name, score2, countice2, delivered2, m2, "Delivered:   ")
End Function

Function game_hudplayer(y, name$, points, carried#, delivered, message$, label$)
  Text 10, y + 100, name
  Text 10, y + 115, "Score: " + points
  Text 90, y + 10, "Parcels: " + Int(carried)
  Text 10, y + 130, label + delivered
  Text 10, y + 155, message
  Text screenwidth - 200, y + 10, "Parcels to collect: " + (parcelstodeliver - totalparcelsgrabbed)
End Function

; The Time Trial clock, counting down from the end of the title's fade; "hurryup" when it
; shows 0 : 10 : 5.
Function game_timer()
  If gametimer <> 1 Or fade <> 0 Then Return
  If initiatetimer = 0
    starttime = MilliSecs() : initiatetimer = 1
  EndIf
  If countdown > 0 Then calctimer()
  SetFont fntarial
  Color favred, favgreen, favblue
  s$ = seconds
  If seconds < 10 Then s = "0" + seconds
  Text 250, 10, "Timer : " + minutes + " : " + s + " : " + tenths
  If saidit = 0 And minutes = 0 And seconds = 10 And tenths = 5
    flow_voice(hurryup)
    DebugLog "game: voice hurryup"
    saidit = 1
  EndIf
  If seconds > 10 Then saidit = 0
End Function

Function calctimer()
  elapsed = MilliSecs() - starttime
  starttime = MilliSecs()
  countdown = countdown - elapsed
  If countdown < 0 Then countdown = 0
  minutes = countdown / 60000
  seconds = (countdown - minutes * 60000) / 1000
  tenths = (countdown - minutes * 60000 - seconds * 1000) / 100
End Function

; Back to the menu: the rolling sounds and the music fade, the result is recorded (the
; delivered counts are given before they are zeroed), the toolkit closes.
Function game_leave(record)
  fadesnowballs()
  If record Then scoring(delivered1, delivered2)
  delivered1 = 0 : delivered2 = 0 : multiplayergameover = 0
  fadewinter()
  qgf_killqgf()
  CameraViewport camera, 0, 0, screenwidth, screenheight
  CameraViewport camera2, 0, 0, screenwidth, screenheight
End Function

; ----- fades: one step a rendered frame -----

Function world_rollvolume(volume#)
  ChannelVolume chnsnow, volume : ChannelVolume chnsnow02, volume
  ChannelVolume chnleft1, volume : ChannelVolume chnright1, volume
  ChannelVolume chnleft2, volume : ChannelVolume chnright2, volume
End Function

Function fadesnowballs()
  volume# = snowvolume02
  Repeat
    volume = volume - 0.015
    world_rollvolume(volume)
    game_fadeframe()
  Until volume < 0
  world_rollvolume(0)
  snowvolume01 = volume : snowvolume02 = volume
End Function

Function fadewinter()
  chnwinter = game_fademusic(chnwinter)
End Function

Function faderockin()
  chnrockin = game_fademusic(chnrockin)
End Function

; Lowers a song from the music volume to silence and stops it (a stopped channel frees
; its voice, so songs do not pile up over many games).
Function game_fademusic(channel)
  volume# = mvolume
  Repeat
    volume = volume - 0.015
    ChannelVolume channel, volume
    game_fadeframe()
  Until volume < 0
  StopChannel channel
  Return 0
End Function

; A fade's frame: the picture stands still while the sound fades.
Function game_fadeframe()
  RenderWorld 1
  Flip 1
End Function
