; updateparticles with 2,000 live particles: time per update (each update moves, ages and
; draws every particle into the two meshes), best of 5 rounds of 100 updates, and the
; RenderWorld of the result. Prints "ms per update" against the 2 ms target.
; Run by run.sh, which gives it an archive holding particles.png.
Include "../../game/vlm.bas"
Include "../../game/particles.bas"

Graphics3D 800, 600, 0, 2
ChangeDir GetEnv("BENCH_DIR")
SeedRnd 1
camera = CreateCamera()
PositionEntity camera, 0, 0, -60
initparticles camera, "particles.png", 3, 0, 0
setparticleupdatecycle 1

; Two types, one a blend mode, that live through the benchmark and drift slowly.
For blend = 0 To 1
  t = createparticletype()
  particletype_setimage t, 7 + blend * 2
  particletype_setspeed t, 2, 1
  particletype_setweight t, 0, 0
  particletype_setlifetime t, 1000000
  particletype_setaddedblend t, blend
  particletype_setinnerangle t, 0
  particletype_setouterangle t, 360
  em = createemitter(0, 1)
  emitter_addparticletype em, t, 0, 100000, 1000000, 0
  emitter_start em
Next
; Emit until 2,000 are alive, then stop emitting.
While pt_particlecount < 2000
  Delay 1
  updateparticles
Wend
emitters_stop()
For p.tparticle = Each tparticle
  If pt_particlecount > 2000 Then Delete p : pt_particlecount = pt_particlecount - 1
Next
start = MilliSecs()
For i = 1 To 20
  RenderWorld
Next
empty# = (MilliSecs() - start) / 20.0
best# = 1000000
For round = 1 To 5
  start = MilliSecs()
  For i = 1 To 100
    updateparticles
  Next
  took# = (MilliSecs() - start) / 100.0
  If took < best Then best = took
Next
start = MilliSecs()
For i = 1 To 20
  RenderWorld
Next
render# = (MilliSecs() - start) / 20.0
DebugLog "particles " + pt_particlecount + ", drawn " + pt_drawncount
DebugLog "updateparticles: " + best + " ms per update (target 2 ms), " + (best / 2) + "x the target"
DebugLog "RenderWorld of them at 800x600: " + render + " ms (before the first update: " + empty + " ms)"
