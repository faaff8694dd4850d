; Flurrow's world: the snowballs, parcels, power-ups, trees and obstacles, and the steps
; the game screen runs each logic tick and each frame. The program includes vlm.bas,
; particles.bas and qgf/qgf.bas (player colours) before this file.
;
;   world_build()                                  once, with a 3D display open
;   world_newgame(players, parcels, carry1, carry2, timed, secstoadd)
;   each frame:  world_frame_start()
;                per tick: world_tick()            (ends with UpdateWorld 1)
;                RenderWorld, updateparticles, then world_frame_end()
;   world_free()
;
; Every step is a function of its own, so that tests can run one at a time.

Include "world/state.bas"
Include "world/setup.bas"
Include "world/motion.bas"
Include "world/parcels.bas"
Include "world/powerups.bas"
Include "world/obstacles.bas"
Include "world/sounds.bas"
Include "world/tick.bas"
