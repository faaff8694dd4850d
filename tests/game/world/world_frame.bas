; The world at the start of a one-player game (seed 7), at 640 x 480: the chase camera
; settles behind snowball 1, which faces its snow spout across the forest. The frame
; the test captures is compared with references/world_start.png.
; env: quendelpath=@SOURCE_DIR@/../../../game
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "include/harness.bas"

harness_start(1, 6, 6, 0, 640, 480)

Repeat
  harness_step()
Forever
