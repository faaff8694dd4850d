; The game's five particle types, set up with the game's own setter arguments and slot
; rates, one per run (PARTICLE_TYPE names it), each seen by a camera placed for it over a
; dark ground. The captured frame is compared with references/particle_NAME.png.
; env: quendelpath=@SOURCE_DIR@/../../../game
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../include/workspace.bas"

Graphics3D 320, 240, 0, 2
enter_workspace()
SeedRnd 1
AmbientLight 255, 255, 255
Global camera = CreateCamera()
CameraClsColor camera, 20, 30, 60
CameraRange camera, 1, 2000
ground = CreatePlane()
EntityColor ground, 40, 50, 70
setparticlewind 1
initparticles camera, "particles.png", 3, 0, 0

Type scene
  Field name$, ptype, emitter, parent, frames, drift#
End Type

s.scene = make_scene(GetEnv("PARTICLE_TYPE"))
emitter_start s\emitter
For frame = 1 To s\frames
  If s\parent <> 0 Then MoveEntity s\parent, 0, 0, s\drift
  If emitter_hasfinished(s\emitter) Then emitter_start s\emitter
  RenderWorld
  updateparticles
  Flip
Next
DebugLog s\name + ": " + pt_particlecount + " particles"

; The type's setter arguments are those the game gives it; the emitter's slot, its parent
; and the camera show it as the game does (snow from high above, spray and sparkles
; behind and around a rolling snowball, the prize sparkle and smoke on a result sprite).
Function make_scene.scene(name$)
  Local s.scene = New scene, t = createparticletype()
  s\name = name
  s\ptype = t
  Select name
    Case "snow"
      particletype_setimage t, 7
      particletype_setspeed t, 48, 14
      particletype_setsize t, 8.25, 8.25, 0.15, 4.15
      particletype_setalpha t, 0, 0, 0.4
      particletype_setweight t, 5, 1
      particletype_setrotation t, 0, 0
      particletype_setcolor t, 255, 255, 255, 0, 0, 0, 0
      particletype_setinnerangle t, 1
      particletype_setouterangle t, 180
      particletype_setemissionshape t, 0
      particletype_setstartoffsets t, -500, 1000, -100, 100, -500, 1000
      particletype_setlifetime t, 3000
      particletype_setaddedblend t, 1
      s\emitter = createemitter(0, 1)
      PositionEntity s\emitter, 0, 140, 0
      emitter_addparticletype s\emitter, t, 0, 850, 20, 0
      particletype_setcircularmotion t, 1.25
      ; From above, so that the whole 1000 x 1000 area the flakes start over is seen.
      PositionEntity camera, 0, 420, 0
      RotateEntity camera, 90, 0, 0
      s\frames = 150
    Case "spray"
      particletype_setimage t, 9
      particletype_setspeed t, 0, 0
      particletype_setsize t, 2, 2, 2, 2
      particletype_setalpha t, 0.2, 0.2, -0.35
      particletype_setweight t, 0, 0
      particletype_setrotation t, 0, 2
      particletype_setcolor t, 155, 155, 255, 0, 155, 155, 255
      particletype_setinnerangle t, 0
      particletype_setouterangle t, 0
      particletype_setemissionshape t, 1
      particletype_setstartoffsets t, 0, 0, 0, 0, 0, 0
      particletype_setlifetime t, 600
      particletype_horizontalalign t, 1
      particletype_setaddedblend t, 1
      s\parent = snowball()
      s\drift = 0.25
      s\emitter = createemitter(s\parent, 1)
      MoveEntity s\emitter, 0, -0.8, 0
      emitter_addparticletype s\emitter, t, 0, 700, 100, 0
      PositionEntity camera, 6, 6, 4
      PointEntity camera, s\parent
      EntityParent camera, s\parent
      s\frames = 40
    Case "sparkle"
      particletype_setimage t, 7
      particletype_setspeed t, 38, 18
      particletype_setsize t, 0.25, 0.25, 0.5, 0.5
      particletype_setalpha t, 0.5, 0.1, 1
      particletype_setweight t, 2, 3
      particletype_setrotation t, 0, 0
      particletype_setcolor t, 255, 55, 160, -180, -160, -140, 0
      particletype_setinnerangle t, 10
      particletype_setouterangle t, 110
      particletype_setemissionshape t, 1
      particletype_setstartoffsets t, 0, 0, 0, 0, 0, 0
      particletype_setlifetime t, 350
      particletype_setaddedblend t, 1
      s\parent = snowball()
      s\emitter = createemitter(s\parent, 1)
      emitter_addparticletype s\emitter, t, 0, 600, 50, 0
      PositionEntity camera, 0, 4, -12
      PointEntity camera, s\parent
      s\frames = 30
    Case "prize"
      particletype_setimage t, 7
      particletype_setspeed t, 9, -9
      particletype_setsize t, 1, 1, 1.5, 2.5
      particletype_setalpha t, 0.5, 0.1, 1
      particletype_setweight t, 2, 2
      particletype_setrotation t, 4, 2
      particletype_setcolor t, 255, 155, 140, -255, -255, -255, 0
      particletype_setinnerangle t, 10
      particletype_setouterangle t, 110
      particletype_setemissionshape t, 1
      particletype_setstartoffsets t, 0, 0, 0, 0, 0, 0
      particletype_setlifetime t, 6350
      particletype_setaddedblend t, 1
      s\parent = CreatePivot()
      PositionEntity s\parent, 0, 20, 0
      s\emitter = createemitter(s\parent, 1)
      emitter_addparticletype s\emitter, t, 0, 6600, 200, 0
      PositionEntity camera, 0, 22, -45
      s\frames = 60
    Case "smoke"
      particletype_setimage t, 5
      particletype_setspeed t, 5, 2
      particletype_setsize t, 1, 1, 2, 3
      particletype_setalpha t, 0.7, 0.5, -0.8
      particletype_setweight t, -1, 0.5
      particletype_setrotation t, 1, 90
      particletype_setcolor t, 125, 125, 140, 60, -50, -50, -55
      particletype_setemissionangle t, 0, 75
      particletype_setlifetime t, 1500
      particletype_setbounce t, -5, 1, 10
      particletype_setaddedblend t, 1
      s\parent = CreatePivot()
      PositionEntity s\parent, 0, 3, 0
      s\emitter = createemitter(s\parent, 1)
      emitter_addparticletype s\emitter, t, 0, 5000, 75, 0
      PositionEntity camera, 0, 8, -22
      s\frames = 60
    Default
      RuntimeError "PARTICLE_TYPE names none of snow, spray, sparkle, prize, smoke"
  End Select
  Return s
End Function

Function snowball()
  Local ball = CreateSphere(12)
  EntityColor ball, 235, 240, 255
  PositionEntity ball, 0, 1, 0
  Return ball
End Function
