; Flurrow, a Christmas game for one or two players. Start-up (the resolution dialog, the
; shared assets, the world, the welcome voice), then the menu screen and the game screen
; in turn.
Include "vlm.bas"
Include "particles.bas"
Include "qgf/qgf.bas"
Include "world.bas"
Include "characters.bas"
Include "scores.bas"
Include "clock.bas"
Include "assets.bas"
Include "flow.bas"
Include "menulayout.bas"
Include "gamescreen.bas"
Include "endruns.bas"

flow_startup()
Repeat
  flow_menu()
  game_start()
Forever
