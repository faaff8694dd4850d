; Frame times of a two-player game of Flurrow at 800x600 on the real clock: the real
; start-up after the display, the menu entered and left by "Start Game" as Team Play, then
; the game screen's own frames (the ticks due with every gameplay step, RenderWorld of
; both halves, particles, the heads-up display, the toolkit, Flip 1) while both players
; roll forward and steer (game_run.sh gives the keys as a script). Prints the median and
; the 99th percentile of 600 frames after the title has gone (movement starts).
Include "../../game/vlm.bas"
Include "../../game/particles.bas"
Include "../../game/qgf/qgf.bas"
Include "../../game/world.bas"
Include "../../game/characters.bas"
Include "../../game/scores.bas"
Include "../../game/clock.bas"
Include "../../game/assets.bas"
Include "../../game/flow.bas"
Include "../../game/menulayout.bas"
Include "../../game/gamescreen.bas"
Include "../../game/endruns.bas"

Const FRAMES = 600
Dim times(FRAMES)

Graphics3D 800, 600, 32, 2
SetBuffer BackBuffer()
flow_load()
menu_enter()
menu_frame()
Flip 1
style = 1 : players = 2 : gametimer = 0
player2name = charactername(2) : imagetwo = characterimage(2)
game_setup()
; The game screen's entry (music, views, the voice), then its frames as they come.
faderockin()
world_placesnowman()
qgf_initqgf(2, 1)
game_views()
clock_start()
fadetitle = 0
While movement = 0
  If game_frame() Then RuntimeError "the game ended during the warm-up"
Wend
For i = 1 To FRAMES
  start = MilliSecs()
  If game_frame() Then RuntimeError "the game ended during the benchmark"
  times(i) = MilliSecs() - start
Next
For i = 2 To FRAMES
  v = times(i) : j = i - 1
  While j >= 1
    If times(j) <= v Then Exit
    times(j + 1) = times(j) : j = j - 1
  Wend
  times(j + 1) = v
Next
DebugLog "two-player game frame at 800x600: median " + times(FRAMES / 2) + " ms, 99th percentile " + times(FRAMES * 99 / 100) + " ms (" + FRAMES + " frames; 16.7 ms is 60 a second)"
