; The game's end runs with the real assets, each reached by the state its end check looks
; for: every parcel delivered in Time Trial (500 frames, "welldoneplayer001" on frame 200),
; time over (the camera's flight, "betterluck" on the 10th frame after it arrives), and
; the three two-player results (draw, player 1, player 2) with their sprites and voices.
; After each game nothing is left behind: no emitter besides the world's, none hanging under the sprites, the
; result sprites put away; SCORES.INI is written in a private folder.
; time-limit: 600
; env: TEMP=
; env: DISPLAY=
; env: WAYLAND_DISPLAY=
; env: QUENDEL_CLOCK=fixed:14
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: game: end all delivered, score 5000
; expect-sequence: game: voice welldoneplayer001 on frame 200
; expect-sequence: game: end run of 500 frames
; expect-sequence: game: result Tinsel Tom, score 5000, delivered 10; No player 2, score 0, delivered 0
; expect-sequence: after 1: 0 emitters, 0 children, results hidden 1
; expect-sequence: game: end time over, delivered 0, score 700
; expect-sequence: game: voice betterluck on frame 10
; expect-sequence: game: result Tinsel Tom, score 700, delivered 0; No player 2, score 0, delivered 0
; expect-sequence: after 2: 0 emitters, 0 children, results hidden 1
; expect-sequence: game: end draw, scores 3000 3000, delivered 5 5
; expect-sequence: game: voice Draw on frame 200
; expect-sequence: game: end run of 500 frames
; expect-sequence: game: result Tinsel Tom, score 3000, delivered 5; Sprout, score 3000, delivered 5
; expect-sequence: after 3: 0 emitters, 0 children, results hidden 1
; expect-sequence: game: end player 1, scores 4000 2000, delivered 6 4
; expect-sequence: game: voice welldoneplayer001 on frame 200
; expect-sequence: after 4: 0 emitters, 0 children, results hidden 1
; expect-sequence: game: end player 2, scores 1000 6000, delivered 2 8
; expect-sequence: game: voice welldoneplayer002 on frame 200
; expect-sequence: game: result Tinsel Tom, score 1000, delivered 2; Sprout, score 6000, delivered 8
; expect-sequence: after 5: 0 emitters, 0 children, results hidden 1
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "../../../game/characters.bas"
Include "../../../game/scores.bas"
Include "../../../game/clock.bas"
Include "../../../game/assets.bas"
Include "../../../game/flow.bas"
Include "../../../game/menulayout.bas"
Include "../../../game/gamescreen.bas"
Include "../../../game/endruns.bas"


; A game of the given kind whose end check fires on its first frame.
Function play(visit, nplayers, chosen, p1score, p2score, d1, d2, timeover)
  style = chosen : players = nplayers : gametimer = 0
  If chosen = 2 Then gametimer = 1
  player2name = "No player 2"
  If nplayers = 2 Then player2name = charactername(2) : imagetwo = characterimage(2)
  menu_enter()
  menu_frame()
  Flip 1
  game_setup()
  score = p1score : score2 = p2score : delivered1 = d1 : delivered2 = d2
  If timeover Then countdown = 0
  game_screen()
  emitters = 0
  For em.temitter = Each temitter : emitters = emitters + 1 : Next
  emitters = emitters - worldemitters
  ; An end run's emitters hang under the result and game-over sprites.
  children = CountChildren(winner) + CountChildren(loser) + CountChildren(gameover)
  hidden = 1
  For s = 1 To 4
    If EntityY(end_resultsprite(s)) > -100 Then hidden = 0
  Next
  DebugLog "after " + visit + ": " + emitters + " emitters, " + children + " children, results hidden " + hidden
End Function

Local temp$ = GetEnv("TEMP")
CreateDir temp + "/endruns"
CopyFile GetEnv("FLURROW_GAME") + "/DATAS.VLM", temp + "/endruns/DATAS.VLM"
ChangeDir temp + "/endruns"
Graphics3D 320, 240, 32, 2
SetBuffer BackBuffer()
flow_load()
Global worldemitters
For em.temitter = Each temitter : worldemitters = worldemitters + 1 : Next
play(1, 1, 2, 5000, 0, 10, 0, 0)
play(2, 1, 2, 700, 0, 0, 0, 1)
play(3, 2, 1, 3000, 3000, 5, 5, 0)
play(4, 2, 1, 4000, 2000, 6, 4, 0)
play(5, 2, 3, 1000, 6000, 2, 8, 0)
