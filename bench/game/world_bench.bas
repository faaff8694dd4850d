; The game world with two players at 800 x 600, split screen, both snowballs rolling and
; steering: time per frame of the tick (its steps and UpdateWorld) and of RenderWorld,
; and of updateparticles, best of 5 rounds of 200 frames after 150 frames of warm-up.
; Run by world_run.sh in a folder holding the game's archive as "DATAS.VLM".
Include "../../game/vlm.bas"
Include "../../game/particles.bas"
Include "../../game/qgf/qgf.bas"
Include "../../game/world.bas"

Graphics3D 800, 600, 0, 2
ChangeDir GetEnv("BENCH_DIR")
SeedRnd 7
AmbientLight 155, 55, 155
mycolor01 = qgf_createcolor(255, 40, 40)
mycolor02 = qgf_createcolor(40, 40, 255)
world_build()
world_newgame(2, 10, 6, 6, 0, 0)
CameraViewport camera, 0, 0, 800, 300
CameraViewport camera2, 0, 300, 800, 300
movement = 1 : fadetitle = 0
; Power-ups out from the first frames, as in a long game.
poweruptime = 801

Global ticktime, rendertime, particletime
Function frame()
  p1_speed = 0.6 : p2_speed = 0.6
  TurnEntity snowball, 0, 0.7, 0
  TurnEntity snowball2, 0, -0.5, 0
  world_frame_start()
  Local t0 = MilliSecs()
  world_tick()
  Local t1 = MilliSecs()
  RenderWorld
  Local t2 = MilliSecs()
  updateparticles
  Local t3 = MilliSecs()
  world_frame_end()
  Flip 0
  ticktime = ticktime + (t1 - t0) : rendertime = rendertime + (t2 - t1) : particletime = particletime + (t3 - t2)
End Function

For i = 1 To 150
  frame()
Next
Local best# = 1000000, besttick#, bestrender#, bestparticles#
For round = 1 To 5
  ticktime = 0 : rendertime = 0 : particletime = 0
  For i = 1 To 200
    frame()
  Next
  Local total# = (ticktime + rendertime + particletime) / 200.0
  If total < best Then best = total : besttick = ticktime / 200.0 : bestrender = rendertime / 200.0 : bestparticles = particletime / 200.0
Next
DebugLog "world, two players, 800x600: " + best + " ms a frame (tick with UpdateWorld " + besttick + ", RenderWorld " + bestrender + ", updateparticles " + bestparticles + "); 60 fps needs 16.7"
DebugLog "power-ups out: " + countpowerups + ", particles: " + pt_particlecount + ", trees: " + counttree
