; Building the world once (world_build), starting a game in it (world_newgame) and
; freeing it (world_free).

; The world's assets from "DATAS.VLM". Templates (shadows, ribbon, cracker) are hidden
; once loaded: copies of a hidden entity are visible, and the templates would otherwise
; stand at the origin. The power-up brush gets its blend and shininess here, before any
; power-up is painted, so the first power-up looks like the others.
Function world_loadassets()
  ; The game's start-up loads these with its shared assets (assets.bas).
  If world_assetsloaded Then Return
  vlm_openpak "DATAS.VLM", "", ""
  snd_snow = vlm_loadsound("Snowball_Swish002.wav")
  snd_leftsnow = vlm_loadsound("sideswish001.ogg")
  snd_rightsnow = vlm_loadsound("sideswish002.ogg")
  snd_bang = vlm_loadsound("bang001.ogg")
  snd_bumph = vlm_loadsound("bumph001.ogg")
  snd_boost = vlm_loadsound("boost001.ogg")
  snd_hohoho = vlm_loadsound("hohoho.ogg")
  snd_deliver = vlm_loadsound("deliver02.ogg")
  If snd_snow <> 0 Then LoopSound snd_snow
  title = vlm_loadsprite("flurrowtitle001.png", 3, 0)
  title2 = vlm_loadsprite("flurrowtitle001.png", 3, 0)
  winner = vlm_loadsprite("Winner.png", 3, 0)
  loser = vlm_loadsprite("loser.png", 3, 0)
  draw = vlm_loadsprite("Draw.png", 3, 0)
  draw2 = vlm_loadsprite("Draw.png", 3, 0)
  gameover = vlm_loadsprite("gameover.png", 3, 0)
  gameover2 = vlm_loadsprite("gameover.png", 3, 0)
  snowballshadow = vlm_loadsprite("shadow001.png", 3, 0)
  snowballshadow2 = vlm_loadsprite("shadow001.png", 3, 0)
  xmastreeshadow = vlm_loadsprite("shadow001.png", 3, 0)
  normaltreeshadow = vlm_loadsprite("shadow001.png", 3, 0)
  iceshadow = vlm_loadsprite("shadow001.png", 3, 0)
  powerupshadow = vlm_loadsprite("shadow001.png", 3, 0)
  spoutshadow1 = vlm_loadsprite("shadow001.png", 3, 0)
  spoutshadow2 = vlm_loadsprite("shadow001.png", 3, 0)
  iceribbon = vlm_loadsprite("ribbon.png", 3, 0)
  xmastree001 = vlm_loadmesh("xmastree002.q3d", 0)
  cracker = vlm_loadmesh("cracker.q3d", 0)
  texture001 = vlm_loadbrush("TexturePowerUps.jpg", 1, 1, 1)
  vlm_closepack
  BrushBlend texture001, 3
  BrushShininess texture001, 1
  HideEntity cracker
  HideEntity iceribbon
  HideEntity iceshadow
  HideEntity normaltreeshadow
  HideEntity powerupshadow
End Function

; World set-up, in the order the game has always built it. The archive's assets are
; loaded first; players is 2 during the build, so both snowballs and cameras exist.
Function world_build()
  world_loadassets()
  world_setup_collisions()
  world_makesnowman()
  maxparcels = 10 : parcelstodeliver = 10
  p1_topspeed = 0.65 : p1_maxspeed = 0.65 : p2_topspeed = 0.65 : p2_maxspeed = 0.65
  world_resultsprite(winner) : world_resultsprite(loser)
  world_resultsprite(draw) : world_resultsprite(draw2)
  ; Snowball 1, its shadow and the moon.
  snowball = world_makesnowball(0, 4, -60, TYPE_PLAYER1, snowballshadow)
  moon = CreateLight(2)
  PositionEntity moon, 100, 30, 100
  camera = world_makecamera(250, 100, -250)
  SpriteViewMode gameover, 1
  ScaleSprite gameover, 10, 10
  PositionEntity gameover, 0, 100, 0
  HideEntity gameover
  ; Snowball 2 with its own light, then its camera.
  snowball2 = world_makesnowball(-60, 0, 0, TYPE_PLAYER2, snowballshadow2)
  light2 = CreateLight(2, snowball2)
  LightRange light2, 2
  PositionEntity light2, 0, 3, 0
  PointEntity light2, snowball2
  camera2 = world_makecamera(250, 100, 0)
  EntityParent gameover2, camera2
  PositionEntity gameover2, 0, 0, 5
  SpriteViewMode gameover2, 1
  ScaleSprite gameover2, 10, 10
  HideEntity gameover2
  world_titles()
  ; The Christmas tree inside its delivery fence.
  PositionEntity xmastree001, 0, 0, 0
  ScaleEntity xmastree001, 0.25, 0.25, 0.25
  EntityType xmastree001, TYPE_XMASTREE
  EntityRadius xmastree001, 1.75
  fence = CreateCylinder(8, 1)
  PositionEntity fence, EntityX(xmastree001), EntityY(xmastree001), EntityZ(xmastree001)
  EntityColor fence, 0, 255, 0
  ScaleEntity fence, 50, 1.5, 50
  EntityAlpha fence, 0.55
  EntityType fence, TYPE_FENCE
  EntityRadius fence, 2
  world_flatshadow(xmastreeshadow, EntityX(xmastree001), 0.15, EntityZ(xmastree001), 25, 1)
  setparticlewind 1
  initparticles camera, "particles.png", 3, 0, 0
  snowspout1 = world_makespout(200, 100, spoutshadow1)
  spoutbase1 = world_makespoutbase(200, 100)
  snowspout2 = world_makespout(100, 200, spoutshadow2)
  spoutbase2 = world_makespoutbase(100, 200)
  world_makeparticles()
  ground = CreatePlane(1)
  EntityAlpha ground, 0.85
  EntityColor ground, 255, 255, 255
  EntityType ground, TYPE_SCENERY
  EntityRadius ground, 1
  EntityOrder ground, 1
  For i = 1 To WORLD_TREES
    make_tree()
  Next
  For i = 1 To parcelstodeliver
    make_ice()
  Next
  PointEntity snowball, snowspout1
  PointEntity snowball2, snowspout2
  fadetitle = 500 : fade = 1 : movement = 0
  world_startsounds()
End Function

Function world_setup_collisions()
  Restore world_collisionpairs
  Repeat
    Read source, destination, method, response
    If source = 0 Then Exit
    Collisions source, destination, method, response
  Forever
End Function

; source, destination, method, response
.world_collisionpairs
Data 2, 1, 1, 2,  2, 3, 1, 2,  3, 3, 1, 1,  4, 1, 1, 2,  4, 3, 1, 2,  2, 10, 1, 2
Data 2, 11, 1, 2,  4, 2, 1, 3,  2, 4, 1, 3,  4, 20, 1, 2,  2, 20, 1, 2,  0, 0, 0, 0

Function world_makesnowman()
  snowmanpivot = CreatePivot()
  snowman = CreateSphere(8, snowmanpivot)
  snowmanhead = CreateSphere(8, snowmanpivot)
  PositionEntity snowman, 40, 0, 40
  EntityColor snowman, 245, 245, 245
  EntityColor snowmanhead, 255, 255, 255
  ScaleEntity snowman, 1.5, 1.75, 1.5
  ScaleEntity snowmanhead, 1, 1.15, 1
  For i = 1 To 5
    snowmanbutton(i) = CreateCone(4, 1, snowmanpivot)
    If i <= 3 Then EntityColor snowmanbutton(i), 25, 25, 10 Else EntityColor snowmanbutton(i), 255, 55, 20
    RotateEntity snowmanbutton(i), 90, 90, 0
    ScaleEntity snowmanbutton(i), 0.25, 0.25, 0.25
  Next
  world_placesnowman()
End Function

Function world_placesnowman()
  PositionEntity snowmanhead, EntityX(snowman), EntityY(snowman) + MeshHeight(snowman), EntityZ(snowman)
  world_placebuttons()
End Function

; The buttons on the body and the eyes on the head (also after each bounce).
Function world_placebuttons()
  For i = 1 To 5
    Local on = snowman
    If world_buttonat(i, 0) = 1 Then on = snowmanhead
    PositionEntity snowmanbutton(i), EntityX(on) + world_buttonat(i, 1), EntityY(on) + world_buttonat(i, 2), EntityZ(on) + world_buttonat(i, 3)
  Next
End Function

; Each button: on the head (1) or the body (0), then its offset.
Dim world_buttonat#(5, 3)
Restore world_buttonoffsets
For k = 1 To 5
  Read world_buttonat(k, 0), world_buttonat(k, 1), world_buttonat(k, 2), world_buttonat(k, 3)
Next

.world_buttonoffsets
Data 0, 1.2, 0.55, 0,  0, 1.3, 0, 0,  0, 1.2, -0.55, 0
Data 1, 0.94, 0.4, -0.35,  1, 0.94, 0.4, 0.25

Function world_resultsprite(sprite)
  SpriteViewMode sprite, 1
  ScaleSprite sprite, 10, 10
  HideEntity sprite
  PositionEntity sprite, 0, -100, 0
End Function

Function world_makesnowball(x#, y#, z#, etype, shadow)
  Local ball = CreateSphere(8)
  PositionEntity ball, x, y, z
  EntityType ball, etype
  EntityRadius ball, 2
  ScaleEntity ball, 0.65, 0.65, 0.65
  EntityColor ball, 255, 255, 255
  SpriteViewMode shadow, 4
  RotateEntity shadow, 90, 0, 0
  ScaleSprite shadow, 1, 1
  EntityAlpha shadow, 0.25
  Return ball
End Function

Function world_makecamera(x#, y#, z#)
  Local cam = CreateCamera()
  CameraRange cam, 0.001, 700
  PositionEntity cam, x, y, z
  CameraFogMode cam, 1
  CameraFogColor cam, 55, 55, 255
  CameraFogRange cam, 20, 240
  CameraClsColor cam, 150, 150, 255
  EntityType cam, TYPE_PLAYER1
  EntityRadius cam, 0.25
  Return cam
End Function

; The title in front of each camera, faded out once the game starts.
Function world_titles()
  EntityParent title, camera, 0
  PositionEntity title, 0, 0, 2
  ScaleSprite title, 1, 0.25
  EntityParent title2, camera2, 0
  PositionEntity title2, 0, 0, 2
  ScaleSprite title2, 1, 0.25
End Function

; A shadow sprite lying flat on the snow.
Function world_flatshadow(shadow, x#, y#, z#, scale#, alpha#)
  SpriteViewMode shadow, 4
  RotateEntity shadow, 90, 0, 0
  PositionEntity shadow, x, y, z
  ScaleSprite shadow, scale, scale
  EntityAlpha shadow, alpha
End Function

Function world_makespout(x#, z#, shadow)
  Local spout = CreateCylinder(8, 1)
  ScaleMesh spout, 0.4, 45, 0.4
  PositionEntity spout, x, 45, z
  EntityRadius spout, 1
  world_flatshadow(shadow, x, 0.05, z, 5, 0.6)
  Return spout
End Function

Function world_makespoutbase(x#, z#)
  Local base = CreateCylinder(3, 1)
  PositionEntity base, x, 1, z
  EntityType base, TYPE_SCENERY
  Return base
End Function

; Snowfall, the spray and sparkles of each snowball, the prize sparkle and the smoke.
Function world_makeparticles()
  snowtype = world_particletype(0) : spraytype = world_particletype(1)
  sparkletype = world_particletype(2) : p4 = world_particletype(3) : p40 = world_particletype(4)
  particletype_setstartoffsets snowtype, -500, 1000, -100, 100, -500, 1000
  particletype_horizontalalign spraytype, 1
  particletype_setemissionangle p40, 0, 75
  particletype_setbounce p40, -5, 1, 10
  em2 = world_snowemitter(0) : em2snow = world_snowemitter(200) : em3snow = world_snowemitter(400)
  em4snow = world_snowemitter(600) : em5snow = world_snowemitter(800)
  em3 = world_emitter(snowball, spraytype, 700, 100)
  em5 = world_emitter(snowball2, spraytype, 700, 100)
  em4 = world_emitter(snowball, sparkletype, 600, 50)
  em6 = world_emitter(snowball2, sparkletype, 600, 50)
  MoveEntity em3, 0, -0.8, 0
  MoveEntity em5, 0, -0.8, 0
  particletype_setcircularmotion snowtype, 1.25
End Function

Function world_snowemitter(at#)
  Local em = world_emitter(0, snowtype, 850, 20)
  PositionEntity em, at, 140, at
  Return em
End Function

Function world_emitter(parent, ptype, duration, rate#)
  Local em = createemitter(parent, 1)
  emitter_addparticletype em, ptype, 0, duration, rate, 0
  Return em
End Function

; One of the five particle types from its column of the table below.
Function world_particletype(column)
  Local t = createparticletype()
  Restore world_particletable
  For row = 1 To 12
    Read name$
    For c = 0 To 4
      For k = 0 To 6
        Read world_pv(k)
      Next
      If c = column Then world_particlesetter(t, name)
    Next
  Next
  Return t
End Function

; A row's seven values for one type (in world_pv); a first value of -99 leaves the
; setter out.
Dim world_pv#(6)
Function world_particlesetter(t, name$)
  If world_pv(0) = -99 Then Return
  Select name
    Case "image" : particletype_setimage t, world_pv(0)
    Case "speed" : particletype_setspeed t, world_pv(0), world_pv(1)
    Case "size" : particletype_setsize t, world_pv(0), world_pv(1), world_pv(2), world_pv(3)
    Case "alpha" : particletype_setalpha t, world_pv(0), world_pv(1), world_pv(2)
    Case "weight" : particletype_setweight t, world_pv(0), world_pv(1)
    Case "rotation" : particletype_setrotation t, world_pv(0), world_pv(1)
    Case "color" : particletype_setcolor t, world_pv(0), world_pv(1), world_pv(2), world_pv(3), world_pv(4), world_pv(5), world_pv(6)
    Case "inner" : particletype_setinnerangle t, world_pv(0)
    Case "outer" : particletype_setouterangle t, world_pv(0)
    Case "shape" : particletype_setemissionshape t, world_pv(0)
    Case "lifetime" : particletype_setlifetime t, world_pv(0)
    Case "blend" : particletype_setaddedblend t, world_pv(0)
  End Select
End Function

; Setter, then seven values for each of snow, spray, sparkle, prize sparkle and smoke.
.world_particletable
Data "image", 7,0,0,0,0,0,0, 9,0,0,0,0,0,0, 7,0,0,0,0,0,0, 7,0,0,0,0,0,0, 5,0,0,0,0,0,0
Data "speed", 48,14,0,0,0,0,0, 0,0,0,0,0,0,0, 38,18,0,0,0,0,0, 9,-9,0,0,0,0,0, 5,2,0,0,0,0,0
Data "size", 8.25,8.25,0.15,4.15,0,0,0, 2,2,2,2,0,0,0, 0.25,0.25,0.5,0.5,0,0,0, 1,1,1.5,2.5,0,0,0, 1,1,2,3,0,0,0
Data "alpha", 0,0,0.4,0,0,0,0, 0.2,0.2,-0.35,0,0,0,0, 0.5,0.1,1,0,0,0,0, 0.5,0.1,1,0,0,0,0, 0.7,0.5,-0.8,0,0,0,0
Data "weight", 5,1,0,0,0,0,0, 0,0,0,0,0,0,0, 2,3,0,0,0,0,0, 2,2,0,0,0,0,0, -1,0.5,0,0,0,0,0
Data "rotation", 0,0,0,0,0,0,0, 0,2,0,0,0,0,0, 0,0,0,0,0,0,0, 4,2,0,0,0,0,0, 1,90,0,0,0,0,0
Data "color", 255,255,255,0,0,0,0, 155,155,255,0,155,155,255, 255,55,160,-180,-160,-140,0, 255,155,140,-255,-255,-255,0, 125,125,140,60,-50,-50,-55
Data "inner", 1,0,0,0,0,0,0, 0,0,0,0,0,0,0, 10,0,0,0,0,0,0, 10,0,0,0,0,0,0, -99,0,0,0,0,0,0
Data "outer", 180,0,0,0,0,0,0, 0,0,0,0,0,0,0, 110,0,0,0,0,0,0, 110,0,0,0,0,0,0, -99,0,0,0,0,0,0
Data "shape", 0,0,0,0,0,0,0, 1,0,0,0,0,0,0, 1,0,0,0,0,0,0, 1,0,0,0,0,0,0, -99,0,0,0,0,0,0
Data "lifetime", 3000,0,0,0,0,0,0, 600,0,0,0,0,0,0, 350,0,0,0,0,0,0, 6350,0,0,0,0,0,0, 1500,0,0,0,0,0,0
Data "blend", 1,0,0,0,0,0,0, 1,0,0,0,0,0,0, 1,0,0,0,0,0,0, 1,0,0,0,0,0,0, 1,0,0,0,0,0,0

; A new game: the settings of the chosen mode, counters zeroed, the parcels made anew
; and both snowballs back at their starts. Cameras and viewports are the caller's.
Function world_newgame(nplayers, parcels, carry1, carry2, timed, seconds)
  players = nplayers : parcelstodeliver = parcels : maxparcels = parcels
  maxparcelcarry1 = carry1 : maxparcelcarry2 = carry2
  timedgame = timed : secstoadd = seconds
  score = 0 : score2 = 0 : delivered1 = 0 : delivered2 = 0 : countice = 0 : countice2 = 0
  p1_speed = 0 : p2_speed = 0 : p1_topspeed = p1_maxspeed : p2_topspeed = p2_maxspeed
  mm = 0 : mm2 = 0 : m1 = "" : m2 = "" : mmsound = 0 : mmsound2 = 0
  totalparcelsgrabbed = 0 : switchoffcollisions = 0 : cbp = 0 : spouthit1 = 0 : spouthit2 = 0
  poweruptime = 2000 : thistime = 2 : highview1 = 0 : highview2 = 0
  world_freepowerups()
  deleteice()
  For i = 1 To parcelstodeliver
    make_ice()
  Next
  PositionEntity snowball, 0, 0.5, -60
  PositionEntity snowball2, -60, 0.5, 0
  PointEntity snowball, snowspout1
  PointEntity snowball2, snowspout2
  ResetEntity snowball
  ResetEntity snowball2
  If players = 1 Then HideEntity snowball2 Else ShowEntity snowball2
  fadetitle = 500 : fade = 1 : movement = 0
  EntityAlpha title, 1
  EntityAlpha title2, 1
  world_event("new game players " + players + " parcels " + parcels + " carry " + carry1 + " " + carry2)
End Function

Function world_free()
  world_freepowerups()
  deleteice()
  For t.tree = Each tree
    FreeEntity t\canopy : FreeEntity t\trunk : FreeEntity t\shadow
    Delete t
  Next
  counttree = 0
  freeparticlesystem()
  ClearWorld 1, 1, 1
  world_assetsloaded = 0
  For s = 1 To 8
    Local sound = world_sound(s)
    If sound <> 0 Then FreeSound sound
  Next
  snd_snow = 0 : snd_leftsnow = 0 : snd_rightsnow = 0 : snd_bang = 0
  snd_bumph = 0 : snd_boost = 0 : snd_hohoho = 0 : snd_deliver = 0
End Function

Function world_sound(n)
  Select n
    Case 1 : Return snd_snow
    Case 2 : Return snd_leftsnow
    Case 3 : Return snd_rightsnow
    Case 4 : Return snd_bang
    Case 5 : Return snd_bumph
    Case 6 : Return snd_boost
    Case 7 : Return snd_hohoho
    Case 8 : Return snd_deliver
  End Select
End Function
