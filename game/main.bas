; Flurrow, a Christmas game for one or two players. Start-up (the resolution dialog, the
; shared assets, the welcome voice), then the menu screen; the game screen comes with
; the world (game/world.bas).
Include "vlm.bas"
Include "particles.bas"
Include "qgf/qgf.bas"
Include "characters.bas"
Include "scores.bas"
Include "clock.bas"
Include "assets.bas"
Include "flow.bas"
Include "menulayout.bas"

flow_startup()
Repeat
  flow_menu()
Forever
