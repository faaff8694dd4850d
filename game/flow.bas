; Flurrow's flow: the start-up sequence and the menu screen with its windows (Controls,
; Instructions, Options, Best Scores, the two Player menus), on the fixed-rate frame clock.
; Event lines for the tests go to DebugLog (the shipped runtime discards them).
;
; The world (game/world.bas: the scenery, the snowballs and cameras) is built at start-up,
; moves behind the menu, and runs in the game screen (gamescreen.bas). The world declares
; the globals the two share (players, the parcel counts and carry limits, countdown,
; secstoadd, scores, cameras, titles, colours, fade, the voice volume).

; ----- settings and flow state (they survive a return to the menu) -----
Global style = 1, gametimer = 1
Global mycountdown = 28000
Global mvolume# = 0.8, sevolume# = 0.8
Global player1name$, player2name$ = "", imageone$ = "image001.jpg", imagetwo$ = "image002.jpg"
Global firstgo = 1, beenroundonce = 0, multiplayergameover
Global fntarial, fntbig
Global gamestyle$
Global screenwidth, screenheight
Global joybutton, player
Global starttime, elapsed, minutes, seconds, tenths, initiatetimer
Global volumerockin#, chnrockin
Global cameragui
Global favred = 255, favgreen = 255, favblue = 0

; ----- the menu's widgets and windows -----
Global menu_header, menu_icon1, menu_icon2, menu_picture1, menu_picture2
Global menu_controls, menu_instructions, menu_options, menu_scores, menu_playermenu1, menu_playermenu2
Global menu_windowy, menu_screenshots, menu_optionsheld, menu_startgame
Dim menu_places(19), menu_counts(8, 2), menu_pictures(2, 8), menu_descriptions(12)

; ----- start-up -----

Function flow_startup()
  AppTitle "Flurrow!"
  qgf_selectscreenres(1, 2, "")
  flow_load()
End Function

; Start-up after the display is open: the assets, the settings, the welcome voice.
Function flow_load()
  vlm_closepack()
  vlm_openpak("DATAS.VLM", "", "")
  assets_load()
  vlm_closepack()
  joybutton = GetJoy(0)
  LoopSound jingle
  vlm_openpak("DATAS.VLM", "", "")
  player = vlm_loadimage("image001.jpg")
  vlm_closepack()
  score = 0
  players = 2
  AppTitle "Super Flurrow!"
  screenwidth = GraphicsWidth() : screenheight = GraphicsHeight()
  ClearTextureFilters
  AmbientLight 155, 55, 155
  SeedRnd MilliSecs()
  ; The world: its cameras, snowballs, scenery, particles and collision pairs (its assets
  ; are loaded already, with the shared ones).
  world_build()
  clock_start()
  characters_init()
  scores_read()
  player1name = charactername(1)
  maxparcelcarry1 = 6 : maxparcelcarry2 = 6
  imageone = characterimage(1) : imagetwo = characterimage(2)
  gamestyle = "Select game style in Options."
  mvolume = 0.8 : sevolume = 0.8 : vvolume = 0.8
  mycountdown = 28000 : maxparcels = 10 : parcelstodeliver = 10 : secstoadd = 10000
  fntarial = LoadFont("comic sans ms", 21, 1, 0, 0)
  fntbig = LoadFont("comic sans ms", 48, 1, 0, 0)
  If fntarial = 0
    fntarial = LoadFont("Arial", 18, 1, 0, 0)
    fntbig = LoadFont("Arial", 48, 1, 0, 0)
  EndIf
  SetFont fntarial
  flow_voice(welcome)
  DebugLog "flurrow: loaded, voice welcome"
  style = 2 : maxparcelcarry1 = 6 : maxparcelcarry2 = 6 : players = 1 : gametimer = 1
  countdown = 31000
  starttime = 0 : elapsed = 0 : minutes = 0 : seconds = 0 : tenths = 0 : initiatetimer = 0
  Restore menu_places
  For i = 0 To 19
    Read menu_places(i)
  Next
  Restore menu_counts
  For i = 1 To 8
    Read menu_counts(i, 0), menu_counts(i, 1), menu_counts(i, 2)
  Next
End Function

Function flow_voice(sound)
  channel = PlaySound(sound)
  ChannelVolume channel, vvolume
End Function

; ----- the menu screen -----

; Runs the menu until "Start Game" or the end of the program.
Function flow_menu()
  menu_enter()
  menu_startgame = 0
  Repeat
    menu_frame()
    Flip 1
    If menu_startgame Then Return
    ; A fresh press of Escape ends the program: keys were flushed on entering the menu, so
    ; Escape still held from the game does not.
    If KeyHit(1)
      DebugLog "menu: escape"
      End
    EndIf
  Forever
End Function

; One frame of the menu, up to its presentation: the ticks due, then the picture.
Function menu_frame()
  ticks = clock_frame()
  ; The parcel count is shown as it stands at the start of each frame.
  qgf_changelabeltextlabel(qgf_widget("parcels"), Str(parcelstodeliver))
  For t = 1 To ticks
    clock_tick()
    If t = ticks Then CaptureWorld
    menu_tick()
    UpdateWorld 1
  Next
  RenderWorld clock_tween
  updateparticles()
  qgf_renderqgf()
  If EntityDistance(cameragui, xmastree001) < 110 Then PositionEntity cameragui, 600, 100, 400
End Function

Function menu_enter()
  If players = 1
    menu_picture2 = menu_setpicture(menu_picture2, "")
    player2name = "No player 2"
  EndIf
  volumerockin = mvolume
  vlm_openpak("DATAS.VLM", "", "")
  chnrockin = vlm_playmusic("SleighRide.mid")
  vlm_closepack()
  ChannelVolume chnrockin, volumerockin
  menu_resetworld()
  ; The menu camera is made once and kept for every later visit.
  If cameragui = 0 Then cameragui = CreateCamera()
  ShowEntity cameragui
  PositionEntity cameragui, 600, 40, 400
  PointEntity cameragui, xmastree001
  HideEntity gameover : HideEntity gameover2
  fade = 0
  EntityAlpha title, 0 : EntityAlpha title2, 0
  qgf_initqgf(2, 1)
  qgf_init3dmouse(5)
  layout = 1
  If screenheight > 500 Then layout = 0
  If layout = 0 Then Restore menu_high Else Restore menu_low
  qgf_readlayout()
  base = layout * 10
  menu_windowy = menu_places(base + 9)
  menu_header = menu_picture(0, -2, 0, screenwidth, menu_places(base + 8), "flurrow001.jpg")
  If beenroundonce = 0
    mycolor01 = qgf_createcolor(100, 100, 255)
    mycolor02 = qgf_createcolor(255, 0, 0)
  EndIf
  menu_icon1 = qgf_createcoloricon(0, menu_places(base), menu_places(base + 1), 19, 19, mycolor01, qgf_guistyle)
  menu_icon2 = qgf_createcoloricon(0, menu_places(base + 2), menu_places(base + 3), 19, 19, mycolor02, qgf_guistyle)
  menu_picture1 = 0 : menu_picture2 = 0
  If player1name <> "No player 1" Then menu_picture1 = menu_setpicture(0, imageone, 1)
  If players = 2 And player2name <> "No player 2" Then menu_picture2 = menu_setpicture(0, imagetwo, 2)
  qgf_changelabeltextlabel(qgf_widget("name1"), player1name)
  qgf_changelabeltextlabel(qgf_widget("name2"), player2name)
  menu_showstyle()
  menu_setslider("music", mvolume) : menu_setslider("effects", sevolume) : menu_setslider("voice", vvolume)
  menu_controls = 0 : menu_instructions = 0 : menu_options = 0 : menu_scores = 0
  menu_playermenu1 = 0 : menu_playermenu2 = 0
  beenroundonce = 1
  FlushKeys
  clock_start()
  DebugLog "menu: entered, style " + style + ", players " + players + ", parcels " + parcelstodeliver
End Function

; The label of the current style (the style itself is kept across games, so its label is too).
; Behind the menu: the rolling sounds silent, the game cameras hidden, the snowballs at
; their menu places (the menu camera follows snowball 1).
Function menu_resetworld()
  mmsound = 0 : mmsound2 = 0 : snowvolume01 = 0 : snowvolume02 = 0
  world_rollvolume(0)
  HideEntity camera : HideEntity camera2
  PositionEntity snowball, 0, 4, -60 : ResetEntity snowball
  PositionEntity snowball2, -60, 0, 0 : ResetEntity snowball2
  PositionEntity camera, 250, 100, -250
  ShowEntity snowball : ShowEntity snowball2
End Function

Function menu_showstyle()
  Restore menu_styles
  For i = 1 To 3
    Read number, carry, count, timed, label$, l1$, l2$, l3$, l4$
    If number = style Then qgf_changelabeltextlabel(qgf_widget("style"), label)
  Next
End Function

Function menu_setslider(name$, volume#)
  s.tslider = Object.tslider(qgf_widget(name))
  If s <> Null Then s\value = Int(volume * 10)
End Function

; An image widget showing an archive picture.
Function menu_picture(parent, x, y, width, height, file$)
  vlm_openpak("DATAS.VLM", "", "")
  image = vlm_loadimage(file)
  vlm_closepack()
  widget = qgf_createimagefrom(parent, x, y, width, height, image)
  FreeImage image
  Return widget
End Function

; Removes a player's picture widget and, with a file, shows that picture at the player's place.
Function menu_setpicture(widget, file$, playernumber = 0)
  qgf_killimage(widget)
  If file = "" Then Return 0
  base = 10
  If screenheight > 500 Then base = 0
  x = menu_places(base + 4 + (playernumber - 1) * 2) : y = menu_places(base + 5 + (playernumber - 1) * 2)
  Return menu_picture(0, x, y, 64, 64, file)
End Function

; One tick of the menu: the widgets in their fixed order, then the scenery.
Function menu_tick()
  If qgf_testbuttonpressed(qgf_widget("quit"))
    DebugLog "menu: quit"
    End
  EndIf
  For i = 1 To 8
    If qgf_testbuttonpressed(qgf_widget("count" + (i * 10))) Then menu_setcount(i)
  Next
  If qgf_testicon(menu_icon1) Then menu_pickcolour(menu_icon1, mycolor01)
  If qgf_testicon(menu_icon2) Then menu_pickcolour(menu_icon2, mycolor02)
  If menu_controls = 0 And qgf_testbuttonpressed(qgf_widget("controls")) Then menu_controls = menu_openwindow(1)
  If qgf_testbuttonpressed(qgf_widget("controls.exit")) Then menu_controls = menu_closewindow(menu_controls)
  If menu_instructions = 0 And qgf_testbuttonpressed(qgf_widget("instructions")) Then menu_instructions = menu_openwindow(2)
  If qgf_testbuttonpressed(qgf_widget("instructions.exit")) Then menu_instructions = menu_closewindow(menu_instructions)
  If qgf_testbuttonpressed(qgf_widget("start")) Then menu_startgame = 1
  If menu_options = 0
    If qgf_testbuttonpressed(qgf_widget("reset1")) Then menu_resetplayer(1)
    If qgf_testbuttonpressed(qgf_widget("reset2")) Then menu_resetplayer(2)
  EndIf
  If menu_playermenu1 = 0 And menu_playermenu2 = 0 And qgf_testbuttonpressed(qgf_widget("player1")) Then menu_openplayermenu(1)
  menu_choosepicture(1)
  If menu_playermenu1 = 0 And menu_playermenu2 = 0 And qgf_testbuttonpressed(qgf_widget("player2")) Then menu_openplayermenu(2)
  menu_choosepicture(2)
  ; "Options" opens on a new press only: a press held over several ticks would open the
  ; window again right after the first opening in a run closed it with Time Trial chosen.
  optionspressed = qgf_testbuttonpressed(qgf_widget("options"))
  If menu_options = 0 And optionspressed And Not menu_optionsheld Then menu_options = menu_openwindow(3)
  menu_optionsheld = optionspressed
  If menu_options <> 0 Then menu_optionsbuttons()
  If menu_scores = 0 And qgf_testbuttonpressed(qgf_widget("bestscores")) Then menu_openscores()
  If qgf_testbutton(qgf_widget("scores.exit")) Then menu_scores = menu_closewindow(menu_scores)
  mvolume = qgf_testslider(qgf_widget("music")) / 10
  sevolume = qgf_testslider(qgf_widget("effects")) / 10
  vvolume = qgf_testslider(qgf_widget("voice")) / 10
  ChannelVolume chnrockin, mvolume
  supercam(cameragui, snowball, 0.00015, 64, 150, 50, 0)
  update_tree_gui(cameragui)
  update_ice_gui(cameragui)
  bounce(snowman, camera)
  bounce(snowmanhead, camera)
  TurnEntity xmastree001, 0, 0.2, 0
  world_restart(em2snow) : world_restart(em3snow) : world_restart(em4snow)
  world_restart(em5snow) : world_restart(em2)
  If KeyHit(31) Then menu_screenshot()
End Function

Function menu_setcount(i)
  maxparcels = menu_counts(i, 0) : parcelstodeliver = maxparcels
  secstoadd = menu_counts(i, 1) : mycountdown = menu_counts(i, 2)
  DebugLog "menu: parcels " + maxparcels + ", " + secstoadd + " ms a pick-up, " + mycountdown + " ms"
End Function

Function menu_pickcolour(icon, colour)
  qgf_getcolor(colour)
  qgf_changecoloricon(icon, colour)
  clock_start()
End Function

; Windows 1 Controls, 2 Instructions, 3 Options (in the high layout they stand lower).
Function menu_openwindow(which)
  Select which
    Case 1 : Restore menu_controls : name$ = "controls"
    Case 2 : Restore menu_instructions : name$ = "instructions"
    Case 3 : Restore menu_options : name$ = "optionswindow"
    Case 4 : Restore menu_bestscores : name$ = "scoreswindow"
  End Select
  qgf_readlayout()
  window = qgf_widget(name)
  qgf_changewindowposition(window, 220, menu_windowy)
  DebugLog "menu: window " + name
  Return window
End Function

Function menu_closewindow(window)
  qgf_killwindow(window)
  Return 0
End Function

Function menu_resetplayer(n)
  If n = 1
    menu_picture1 = menu_setpicture(menu_picture1, "")
    player1name = "No player 1"
    qgf_changelabeltextlabel(qgf_widget("name1"), player1name)
  Else
    menu_picture2 = menu_setpicture(menu_picture2, "")
    player2name = "No player 2"
    qgf_changelabeltextlabel(qgf_widget("name2"), player2name)
  EndIf
End Function

Function menu_openplayermenu(n)
  menu_resetplayer(n)
  If n = 1 Then Restore menu_player1 Else Restore menu_player2
  qgf_readlayout()
  window = qgf_widget("playermenu" + n)
  If n = 1 Then menu_playermenu1 = window Else menu_playermenu2 = window
  vlm_openpak("DATAS.VLM", "", "")
  For i = 1 To 8
    x = 10 + 100 * ((i - 1) Mod 4) : y = 30 + 100 * ((i - 1) / 4)
    image = vlm_loadimage(characterimage(i))
    menu_pictures(n, i) = qgf_createbitmapbuttonfrom(window, x, y, image, qgf_guistyle)
    FreeImage image
    qgf_createlabeltext(window, x, y + 75, charactername(i), 1, 1, 255, 255, 255)
  Next
  vlm_closepack()
  DebugLog "menu: player menu " + n
End Function

Function menu_choosepicture(n)
  If n = 1 Then window = menu_playermenu1 Else window = menu_playermenu2
  If window = 0 Then Return
  For i = 1 To 8
    If qgf_testbitmapbutton(menu_pictures(n, i))
      If n = 1
        imageone = characterimage(i) : player1name = charactername(i)
        menu_picture1 = menu_setpicture(menu_picture1, imageone, 1)
        menu_playermenu1 = menu_closewindow(menu_playermenu1)
      Else
        imagetwo = characterimage(i) : player2name = charactername(i)
        menu_picture2 = menu_setpicture(menu_picture2, imagetwo, 2)
        menu_playermenu2 = menu_closewindow(menu_playermenu2)
      EndIf
      qgf_changelabeltextlabel(qgf_widget("name" + n), charactername(i))
      DebugLog "menu: player " + n + " is " + charactername(i)
      Return
    EndIf
  Next
End Function

; The Options window's buttons. The first opening in a run chooses Time Trial at once.
Function menu_optionsbuttons()
  If firstgo = 1
    firstgo = 0
    menu_choosestyle(2)
    Return
  EndIf
  For i = 1 To 3
    If qgf_testbutton(qgf_widget("style" + i))
      menu_choosestyle(i)
      Return
    EndIf
  Next
  For i = 1 To 3
    If qgf_testbutton(qgf_widget("info" + i)) Then menu_describe(i)
  Next
  If qgf_testbuttonpressed(qgf_widget("options.exit")) Then menu_options = menu_closewindow(menu_options)
End Function

Function menu_choosestyle(chosen)
  menu_options = menu_closewindow(menu_options)
  For i = 1 To 12
    menu_descriptions(i) = 0
  Next
  Restore menu_styles
  For i = 1 To 3
    Read number, carry, count, timed, label$, l1$, l2$, l3$, l4$
    If number = chosen
      style = number : maxparcelcarry1 = carry : maxparcelcarry2 = carry
      players = count : gametimer = timed
      qgf_changelabeltextlabel(qgf_widget("style"), label)
    EndIf
  Next
  If style = 2
    menu_resetplayer(2)
    countdown = 31000
    starttime = 0 : elapsed = 0 : minutes = 0 : seconds = 0 : tenths = 0 : initiatetimer = 0
  Else
    multiplayergameover = 0
  EndIf
  DebugLog "menu: style " + style + ", players " + players + ", carry " + maxparcelcarry1 + ", timed " + gametimer
End Function

; An "i" button: the style's four lines replace whatever description is shown.
Function menu_describe(chosen)
  For i = 1 To 12
    qgf_killlabeltext(menu_descriptions(i))
    menu_descriptions(i) = 0
  Next
  Restore menu_styles
  For i = 1 To 3
    Read number, carry, count, timed, label$, l1$, l2$, l3$, l4$
    If number = chosen
      base = (chosen - 1) * 4
      menu_descriptions(base + 1) = qgf_createlabeltext(menu_options, 10, 130, l1, 1, 1, 255, 255, 255)
      menu_descriptions(base + 2) = qgf_createlabeltext(menu_options, 10, 150, l2, 1, 1, 255, 255, 255)
      menu_descriptions(base + 3) = qgf_createlabeltext(menu_options, 10, 170, l3, 1, 1, 255, 255, 255)
      menu_descriptions(base + 4) = qgf_createlabeltext(menu_options, 10, 190, l4, 1, 1, 255, 255, 255)
    EndIf
  Next
End Function

Function menu_openscores()
  menu_scores = menu_openwindow(4)
  For i = 1 To 8
    y = 48 + 18 * (i - 1)
    qgf_createlabeltext(menu_scores, 4, y, charactername(i), 1, 1, 255, 255, 0)
    qgf_createlabeltext(menu_scores, 120, y, Str(topscore(i)), 1, 1, 255, 255, 255)
    qgf_createlabeltext(menu_scores, 220, y, Str(lastscoredata(i)), 1, 1, 255, 255, 0)
    qgf_createlabeltext(menu_scores, 330, y, Str(bestparcelsdata(i)), 1, 1, 255, 255, 255)
  Next
End Function

; Key S: one screenshot a press, under the next name not yet taken (older ones are kept).
Function menu_screenshot()
  Repeat
    menu_screenshots = menu_screenshots + 1
    name$ = "screenie00" + menu_screenshots + ".bmp"
  Until FileType(name) = 0
  SaveBuffer BackBuffer(), name
  DebugLog "menu: screenshot " + name
End Function

; ----- the end of a game -----

; A game's result into the score table and the file (every end of a game, Escape too).
Function scoring(delivered1, delivered2)
  DebugLog "game: result " + player1name + ", score " + score + ", delivered " + delivered1 + "; " + player2name + ", score " + score2 + ", delivered " + delivered2
  scores_record(player1name, score, delivered1)
  scores_record(player2name, score2, delivered2)
  scores_write()
End Function
