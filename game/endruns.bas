; The end of a game: time over, every parcel delivered in Time Trial, and the two-player
; result. Each run has its own loop of frames, after which the clock starts afresh and
; the menu comes. The emitters a run makes are freed when it ends.

Const END_RUNFRAMES = 500, END_VOICEFRAME = 200, END_TIMEOVERFRAMES = 350

; The end checks of a game frame, in order; gives 1 when a run has ended the game.
Function game_endchecks()
  If countdown = 0 And gametimer = 1
    end_timeover()
    Return 1
  EndIf
  If gametimer = 1 And countdown > 0 And delivered1 = parcelstodeliver
    end_timetrialwin()
    Return 1
  EndIf
  If players = 2 And delivered1 + delivered2 = maxparcels Then multiplayergameover = 1
  If multiplayergameover = 1
    end_twoplayers()
    Return 1
  EndIf
  Return 0
End Function

; Time over: the camera flies to the game-over sprite, then 350 frames, "betterluck" on
; the 10th.
Function end_timeover()
  DebugLog "game: end time over, delivered " + delivered1 + ", score " + score
  ShowEntity gameover
  emitter = end_emitter(gameover, p40, 200)
  PositionEntity camera, 500, 100, 500
  arrived = 0
  Repeat
    supercam(camera, gameover, 0.025, 24, 0, 0, 0)
    end_frame()
    arrived = arrived + 1
  Until EntityDistance(camera, gameover) < 30 Or arrived > 5000
  DebugLog "game: camera arrived after " + arrived + " frames"
  For f = 1 To END_TIMEOVERFRAMES
    If f = 10 Then end_voice(betterluck, "betterluck", f)
    end_frame()
  Next
  freeemitter emitter
  HideEntity gameover
  game_leave(1)
End Function

; Every parcel delivered in Time Trial: 500 frames over the winner, "welldoneplayer001" on
; frame 200.
Function end_timetrialwin()
  DebugLog "game: end all delivered, score " + score
  PositionEntity snowball, 500, 20, 500
  PositionEntity camera, 500, 40, 500
  PointEntity camera, snowball
  PositionEntity winner, 500, 23, 500
  ShowEntity winner : ShowEntity gameover
  emitter = end_emitter(winner, p4, 200)
  For f = 1 To END_RUNFRAMES
    If f = END_VOICEFRAME Then end_voice(welldoneplayer001, "welldoneplayer001", f)
    supercam(camera, snowball, 0.01, 64, 10, 0, 0)
    end_frame(1, 0)
  Next
  DebugLog "game: end run of " + END_RUNFRAMES + " frames"
  freeemitter emitter
  HideEntity winner : PositionEntity winner, 0, -100, 0
  HideEntity gameover
  PositionEntity snowball, 0, 4, -60 : ResetEntity snowball
  PositionEntity camera, 250, 100, -250
  HideEntity camera
  game_leave(1)
End Function

; Two players: a draw, or the winner and the loser over their snowballs, 500 frames, the
; voice on frame 200.
Function end_twoplayers()
  If score = score2
    result$ = "draw" : voice = itsadraw : name$ = "Draw"
    end_above(draw, snowball) : end_above(draw2, snowball2)
  ElseIf score > score2
    result = "player 1" : voice = welldoneplayer001 : name = "welldoneplayer001"
    end_above(winner, snowball) : end_above(loser, snowball2)
  Else
    result = "player 2" : voice = welldoneplayer002 : name = "welldoneplayer002"
    end_above(loser, snowball) : end_above(winner, snowball2)
  EndIf
  DebugLog "game: end " + result + ", scores " + score + " " + score2 + ", delivered " + delivered1 + " " + delivered2
  qgf_killimage(game_pic1) : qgf_killimage(game_pic2)
  game_pic1 = 0 : game_pic2 = 0
  If player1name <> "No player 1" Then game_pic1 = menu_picture(0, 10, 10, 64, 64, imageone)
  If player2name <> "No player 2" Then game_pic2 = menu_picture(0, 10, screenheight / 2 + 10, 64, 64, imagetwo)
  PositionEntity snowball, 500, 20, 500
  PositionEntity snowball2, -500, 20, 500
  PositionEntity camera, 500, 40, 500 : PointEntity camera, snowball
  PositionEntity camera2, -500, 40, 500 : PointEntity camera2, snowball2
  emitter = end_emitter(winner, p4, 200)
  emitter2 = end_emitter(loser, p40, 75, 5000)
  ShowEntity winner : ShowEntity loser : ShowEntity draw : ShowEntity draw2
  For f = 1 To END_RUNFRAMES
    If f = END_VOICEFRAME Then end_voice(voice, name, f)
    supercam(camera, snowball, 0.01, 64, 10, 0, 0)
    supercam(camera2, snowball2, 0.01, 64, 10, 0, 0)
    end_frame(1, style = 1 Or style = 3)
  Next
  DebugLog "game: end run of " + END_RUNFRAMES + " frames"
  freeemitter emitter : freeemitter emitter2
  For s = 1 To 4
    sprite = end_resultsprite(s)
    HideEntity sprite : PositionEntity sprite, 0, -100, 0
  Next
  PositionEntity snowball, 0, 4, -60 : ResetEntity snowball
  PositionEntity snowball2, -60, 0, 0 : ResetEntity snowball2
  PositionEntity camera, 250, 100, -250
  game_leave(1)
End Function

Function end_resultsprite(n)
  Select n
    Case 1 : Return winner
    Case 2 : Return loser
    Case 3 : Return draw
    Case 4 : Return draw2
  End Select
End Function

Function end_above(sprite, ball)
  PositionEntity sprite, EntityX(ball), EntityY(ball) + 3, EntityZ(ball)
End Function

Function end_emitter(sprite, ptype, rate, duration = 6600)
  emitter = createemitter(sprite, 1)
  emitter_addparticletype emitter, ptype, 0, duration, rate, 0
  emitter_start emitter
  Return emitter
End Function

Function end_voice(sound, name$, frame)
  flow_voice(sound)
  DebugLog "game: voice " + name + " on frame " + frame
End Function

; One frame of an end run; with texts, the results centred by their length.
Function end_frame(texts = 0, both = 0)
  UpdateWorld 1
  RenderWorld 1
  updateparticles()
  If texts
    SetFont fntbig
    Color favred, favgreen, favblue
    end_results(0, player1name, score, delivered1)
    If both Then end_results(screenheight / 2, player2name, score2, delivered2)
  EndIf
  qgf_renderqgf()
  Flip 1
  ; The run's frames are not owed as ticks afterwards.
  clock_start()
End Function

Function end_results(y, name$, points, delivered)
  end_centred(y + 70, name)
  end_centred(y + 100, "Score: " + points)
  end_centred(y + 130, "Parcels delivered: " + delivered)
End Function

Function end_centred(y, t$)
  Text screenwidth / 2 - 8 * Len(t), y, t
End Function
