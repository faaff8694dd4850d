; One misuse of the particle system per case (the case is the command line); the table
; of cases and their messages is in CMakeLists.txt.
; env: quendelpath=@SOURCE_DIR@/../../game
Include "../../game/vlm.bas"
Include "../../game/particles.bas"
Include "include/workspace.bas"

Graphics3D 64, 48, 0, 2
enter_workspace()
camera = CreateCamera()
test$ = CommandLine()
Select test
  Case "nocamera"
    createemitter 0, 1
  Case "notexture"
    ptcam = camera
    createemitter 0, 1
  Case "badtexture"
    initparticles camera, "broken.png", 3, 0, 0
End Select
initparticles camera, "particles.png", 3, 0, 0
t = createparticletype()
Select test
  Case "types"
    For i = 1 To 99 : createparticletype() : Next
  Case "axis" : particletype_setemissionangle t, 4, 30
  Case "blend" : particletype_setaddedblend t, 2
  Case "trailnone" : particletype_settrail t, 0, 0, 100, 10
  Case "trailmissing" : particletype_settrail t, 100, 0, 100, 10
  Case "frame" : particletype_setimage t, 10
  Case "frame0" : particletype_setimage t, 0
  Case "notype" : particletype_setspeed 42, 1, 1
  Case "notemitter" : emitter_start camera
  Case "eleventh"
    em = createemitter(0, 1)
    For i = 1 To 11 : emitter_addparticletype em, t, 0, 100, 10, 0 : Next
  Case "slot"
    em = createemitter(0, 1)
    emitter_addparticletype em, t, 0, 100, 10, 0
    emitter_updateslot em, 2, 0, 100, 10, 0
End Select
DebugLog "no error"
