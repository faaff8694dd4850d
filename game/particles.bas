; Flurrow's particle system: particle types (how a particle looks and moves), emitters
; (hidden entities that spawn particles of up to ten types on a schedule), and one update
; a frame that moves, ages and kills the particles and draws them as camera-facing quads
; into two shared meshes, one blended normally and one added.
;
; An emitter is known by its entity; the entity's name is the handle of its emitter
; object. Speeds, weights and every per-second change are kept per millisecond.
;
;   initparticles camera, "particles.png", 3, 0, 0
;   smoke = createparticletype() : particletype_setimage smoke, 5
;   em = createemitter(parent, 1) : emitter_addparticletype em, smoke, 0, 1000, 20, 0
;   emitter_start em
;   ...each frame, after RenderWorld: updateparticles
;
; Needs game/vlm.bas (the particle texture comes from "DATAS.VLM").

Const PT_PARTICLE_TYPES = 99
Const PT_EMITTER_SLOTS = 10
; A surface holds 65536 vertices, four a particle.
Const PT_MAX_DRAWN = 16384

Global ptcam, pttex, pt_texframes, pt_uvunit#
Global pt_wind#, pt_updatespeed = 2, pt_cycles
Global pt_prev, pt_now, pt_dif
Global pt_typecount, pt_particlecount, pt_drawncount
Global pt_screenwidth, pt_screenheight
Global ptdummypiv, ptdummy
; The camera's place and the axes of the quad being drawn, kept for one update.
Global pt_camx#, pt_camy#, pt_camz#
Global pt_ix#, pt_iy#, pt_iz#, pt_jx#, pt_jy#, pt_jz#
; Entry 0 is the normally blended mesh, entry 1 the added one.
Dim ptmesh(1), ptsurf(1)

Type tparticletype
  Field u#, v#
  Field speed#, speedvariation#
  Field randomx#, randomy#, randomz#
  Field size#, sizevariation#, sizechange#, maxsize#
  Field alpha#, alphavariation#, alphachange#
  Field weight#, weightvariation#
  Field rotationmode, rotation#
  Field horizontal
  Field innerangle#, outerangle#
  Field bouncefloor#, bouncefactor#, maxbounces
  Field pulsation#
  Field xmin#, xrange#, ymin#, yrange#, zmin#, zrange#
  Field red, green, blue, colorvariation
  Field redchange#, greenchange#, bluechange#
  Field lifetime
  Field blend
  Field trailtype, trailstart, trailend, trailrate#
  Field circular#
  Field shape
End Type

Dim particletypes.tparticletype(PT_PARTICLE_TYPES)

; Slots 1 to 10 of each vector are used.
Type temitter
  Field active, entity, start
  Field slottype[PT_EMITTER_SLOTS], slotenabled[PT_EMITTER_SLOTS]
  Field slotstart[PT_EMITTER_SLOTS], slotend[PT_EMITTER_SLOTS]
  Field rate#[PT_EMITTER_SLOTS], initialrate#[PT_EMITTER_SLOTS], ratechange#[PT_EMITTER_SLOTS]
  Field accumulator#[PT_EMITTER_SLOTS]
  Field scale#
  Field duration, slots
End Type

Type tparticle
  Field x#, y#, z#
  Field prevx#, prevy#, prevz#
  Field vx#, vy#, vz#
  Field bounces, ptype
  Field scale#, size#, alpha#, angle#
  Field red#, green#, blue#
  Field birth
  Field trail#
  Field emitter
End Type

; ---------------------------------------------------------------- set-up

Function initparticles(camera, file$, frames, width, height)
  ptcam = camera
  If width = 0 Then width = GraphicsWidth()
  If height = 0 Then height = GraphicsHeight()
  pt_screenwidth = width
  pt_screenheight = height
  For i = 0 To 1
    ptmesh(i) = CreateMesh()
    ptsurf(i) = CreateSurface(ptmesh(i))
    EntityBlend ptmesh(i), 1 + i * 2
    ; Full bright, vertex colours, no fog, both sides, alpha always blended.
    EntityFX ptmesh(i), 59
  Next
  ptdummypiv = CreatePivot()
  ptdummy = CreateMesh()
  Local corners = CreateSurface(ptdummy)
  AddVertex corners, -1, 1, 0
  AddVertex corners, 1, 1, 0
  AddVertex corners, -1, -1, 0
  AddVertex corners, 1, -1, 0
  HideEntity ptdummy
  loadparticletexture file, frames
  pt_prev = MilliSecs()
End Function

Function loadparticletexture(file$, frames)
  If pttex <> 0 Then FreeTexture pttex
  vlm_openpak "DATAS.VLM", "", ""
  pttex = vlm_loadtexture(file, 50)
  vlm_closepack
  If pttex = 0 Then RuntimeError "COULD NOT LOAD PARTICLE TEXTURE: " + file
  pt_texframes = frames
  Local width = TextureWidth(pttex)
  pt_uvunit = 1.0 / (width / (width / frames))
  EntityTexture ptmesh(0), pttex
  EntityTexture ptmesh(1), pttex
End Function

Function setparticleupdatecycle(calls)
  If calls < 1 Then calls = 1
  pt_updatespeed = calls
End Function

Function setparticlewind(wind#)
  pt_wind = wind / 1000
End Function

; ---------------------------------------------------------------- particle types

Function createparticletype()
  Local id = 0
  For i = 1 To PT_PARTICLE_TYPES
    If particletypes(i) = Null Then id = i : Exit
  Next
  If id = 0 Then RuntimeError "TOO MANY PARTICLE TYPES USED. SET 'PT_PARTICLE_TYPES' TO A HIGHER VALUE!"
  Local t.tparticletype = New tparticletype
  particletypes(id) = t
  pt_typecount = pt_typecount + 1
  t\speed = 10.0 / 1000 : t\speedvariation = 1.0 / 1000
  t\size = 1 : t\maxsize = 10
  t\alpha = 1
  t\weight = 1.0 / 1000
  t\red = 100 : t\green = 100 : t\blue = 100
  t\outerangle = 15.0 / 2
  t\lifetime = 1000
  Return id
End Function

Function copyparticletype(source)
  Local from.tparticletype = pt_type(source)
  Local id = createparticletype()
  Local t.tparticletype = particletypes(id)
  t\u = from\u : t\v = from\v
  t\speed = from\speed : t\speedvariation = from\speedvariation
  t\randomx = from\randomx : t\randomy = from\randomy : t\randomz = from\randomz
  t\size = from\size : t\sizevariation = from\sizevariation : t\sizechange = from\sizechange : t\maxsize = from\maxsize
  t\alpha = from\alpha : t\alphavariation = from\alphavariation : t\alphachange = from\alphachange
  t\weight = from\weight : t\weightvariation = from\weightvariation
  t\rotationmode = from\rotationmode : t\rotation = from\rotation
  t\horizontal = from\horizontal
  t\innerangle = from\innerangle : t\outerangle = from\outerangle
  t\bouncefloor = from\bouncefloor : t\bouncefactor = from\bouncefactor : t\maxbounces = from\maxbounces
  t\pulsation = from\pulsation
  t\xmin = from\xmin : t\xrange = from\xrange : t\ymin = from\ymin : t\yrange = from\yrange
  t\zmin = from\zmin : t\zrange = from\zrange
  t\red = from\red : t\green = from\green : t\blue = from\blue : t\colorvariation = from\colorvariation
  t\redchange = from\redchange : t\greenchange = from\greenchange : t\bluechange = from\bluechange
  t\lifetime = from\lifetime
  t\blend = from\blend
  t\trailtype = from\trailtype : t\trailstart = from\trailstart : t\trailend = from\trailend
  t\trailrate = from\trailrate
  t\circular = from\circular
  t\shape = from\shape
  Return id
End Function

; The type with number id; a number that names no type is a programming error.
Function pt_type.tparticletype(id)
  If id < 1 Or id > PT_PARTICLE_TYPES Then RuntimeError "PARTICLE TYPE " + id + " DOES NOT EXIST!"
  If particletypes(id) = Null Then RuntimeError "PARTICLE TYPE " + id + " DOES NOT EXIST!"
  Return particletypes(id)
End Function

; Frames are numbered from 1, row by row, pt_texframes to a row.
Function particletype_setimage(id, frame)
  Local t.tparticletype = pt_type(id)
  If frame < 1 Or frame > pt_texframes * pt_texframes
    RuntimeError "COULD NOT SET PARTICLE IMAGE -IMAGE FRAME " + frame + " DOES NOT EXIST IN TEXTURE!"
  EndIf
  t\u = ((frame - 1) Mod pt_texframes) * pt_uvunit
  t\v = ((frame - 1) / pt_texframes) * pt_uvunit
End Function

Function particletype_setspeed(id, speed#, variation#)
  Local t.tparticletype = pt_type(id)
  t\speed = speed / 1000
  t\speedvariation = variation / 1000
End Function

Function particletype_setrandomspeed(id, x#, y#, z#)
  Local t.tparticletype = pt_type(id)
  t\randomx = x / 1000 : t\randomy = y / 1000 : t\randomz = z / 1000
End Function

Function particletype_setsize(id, size#, variation#, change#, maximum#)
  Local t.tparticletype = pt_type(id)
  t\size = size : t\sizevariation = variation : t\sizechange = change / 1000 : t\maxsize = maximum
End Function

Function particletype_setalpha(id, alpha#, variation#, change#)
  Local t.tparticletype = pt_type(id)
  t\alpha = alpha : t\alphavariation = variation : t\alphachange = change / 1000
End Function

Function particletype_setweight(id, weight#, variation#)
  Local t.tparticletype = pt_type(id)
  t\weight = weight / 1000 : t\weightvariation = variation / 1000
End Function

; Mode 1 spins at speed degrees a second; other modes keep speed as a fixed angle.
Function particletype_setrotation(id, mode, speed#)
  Local t.tparticletype = pt_type(id)
  t\rotationmode = mode
  If mode = 1 Then t\rotation = speed / 1000 Else t\rotation = speed
End Function

Function particletype_horizontalalign(id, flag)
  pt_type(id)\horizontal = flag
End Function

Function particletype_setinnerangle(id, angle#)
  If angle < 0 Then angle = 0
  pt_type(id)\innerangle = angle / 2
End Function

Function particletype_setouterangle(id, angle#)
  If angle < 0 Then angle = 0
  If angle > 360 Then angle = 360
  pt_type(id)\outerangle = angle / 2
End Function

Function particletype_setemissionangle(id, axis, angle#)
  Local t.tparticletype = pt_type(id)
  If axis < 0 Or axis > 3 Then RuntimeError "PARTICLE EMISSION ANGLE INVALID -USE AXIS VALUES 0-3 ONLY!"
  t\outerangle = angle / 2
End Function

Function particletype_setbounce(id, floor#, factor#, maximum)
  Local t.tparticletype = pt_type(id)
  t\bouncefloor = floor : t\bouncefactor = factor : t\maxbounces = maximum
End Function

Function particletype_setpulsation(id, pulsation#)
  pt_type(id)\pulsation = pulsation
End Function

Function particletype_setstartoffsets(id, xmin#, xrange#, ymin#, yrange#, zmin#, zrange#)
  Local t.tparticletype = pt_type(id)
  t\xmin = xmin : t\xrange = xrange
  t\ymin = ymin : t\yrange = yrange
  t\zmin = zmin : t\zrange = zrange
End Function

Function particletype_setcolor(id, red, green, blue, variation, redchange#, greenchange#, bluechange#)
  Local t.tparticletype = pt_type(id)
  t\red = red : t\green = green : t\blue = blue : t\colorvariation = variation
  t\redchange = redchange / 1000 : t\greenchange = greenchange / 1000 : t\bluechange = bluechange / 1000
End Function

Function particletype_setlifetime(id, lifetime)
  pt_type(id)\lifetime = lifetime
End Function

Function particletype_setaddedblend(id, mode)
  Local t.tparticletype = pt_type(id)
  If mode > 1 Then RuntimeError "SET PARTICLE BLEND MODE FAILED: USE ONLY 0 (NORMAL) OR 1 (ADDED BLEND)!"
  t\blend = mode
End Function

Function particletype_settrail(id, trailtype, start, finish, rate#)
  Local t.tparticletype = pt_type(id)
  If trailtype = 0 Then RuntimeError "SET PARTICLE TRAIL FAILED. YOU DID NOT SPECIFY A TRAIL PARTICLE ID."
  If trailtype > PT_PARTICLE_TYPES Then RuntimeError "SET PARTICLE TRAIL FAILED. THE SPECIFIED PARTICLE TYPE DOES NOT EXIST."
  t\trailtype = trailtype : t\trailstart = start : t\trailend = finish : t\trailrate = rate / 1000
End Function

Function particletype_removetrail(id)
  pt_type(id)\trailtype = 0
End Function

Function particletype_setcircularmotion(id, speed#)
  pt_type(id)\circular = speed / 1000
End Function

Function particletype_setemissionshape(id, shape)
  pt_type(id)\shape = shape
End Function

; ---------------------------------------------------------------- emitters

Function createemitter(parent, scale#)
  If ptcam = 0 Then RuntimeError "YOU DID NOT SET A REFERENCE TO YOUR CAMERA. USE InitParticles(...) FIRST !"
  If pttex = 0 Then RuntimeError "YOU DID NOT SET A PARTICLE TEXTURE. USE InitParticles(...) FIRST !"
  Local em.temitter = New temitter
  em\entity = CreateCube(parent)
  HideEntity em\entity
  NameEntity em\entity, Handle(em)
  Local marker = CreateCube(em\entity)
  ScaleEntity marker, 1, 0.2, 1
  PositionEntity marker, 0, 1, 0
  EntityColor marker, 255, 0, 0
  em\scale = scale
  Return em\entity
End Function

; The emitter of an emitter entity.
Function pt_emitter.temitter(entity)
  Local em.temitter = Object.temitter(Int(EntityName(entity)))
  If em = Null Then RuntimeError "Entity is not a particle emitter"
  If em\entity <> entity Then RuntimeError "Entity is not a particle emitter"
  Return em
End Function

; The emitter's slots are a vector of ten; an eleventh would write past it.
Function emitter_addparticletype(entity, id, start, duration, rate#, ratechange#)
  Local em.temitter = pt_emitter(entity)
  pt_type(id)
  If em\slots = PT_EMITTER_SLOTS Then RuntimeError "Too many particle types in one emitter"
  em\slots = em\slots + 1
  em\slottype[em\slots] = id
  em\slotenabled[em\slots] = True
  em\accumulator[em\slots] = 0
  emitter_updateslot entity, em\slots, start, duration, rate, ratechange
End Function

Function emitter_updateslot(entity, slot, start, duration, rate#, ratechange#)
  Local em.temitter = pt_emitter(entity)
  pt_slot(em, slot)
  em\slotstart[slot] = start
  em\slotend[slot] = start + duration
  em\rate[slot] = rate / 1000
  em\initialrate[slot] = rate / 1000
  em\ratechange[slot] = ratechange / 1000
  em\duration = 0
  For s = 1 To em\slots
    If em\slotend[s] > em\duration Then em\duration = em\slotend[s]
  Next
End Function

Function pt_slot(em.temitter, slot)
  If slot < 1 Or slot > em\slots Then RuntimeError "Emitter slot " + slot + " does not exist"
End Function

Function emitter_start(entity)
  Local em.temitter = pt_emitter(entity)
  em\active = True
  em\start = MilliSecs()
  For s = 1 To em\slots
    em\rate[s] = em\initialrate[s]
  Next
End Function

Function emitter_stop(entity)
  pt_emitter(entity)\active = False
End Function

Function emitters_stop()
  For em.temitter = Each temitter
    em\active = False
  Next
End Function

Function emitter_setscale(entity, scale#)
  pt_emitter(entity)\scale = scale
  ScaleEntity entity, scale, scale, scale, True
End Function

Function emitter_getscale#(entity)
  Return pt_emitter(entity)\scale
End Function

Function emitter_isactive(entity)
  Return pt_emitter(entity)\active
End Function

Function emitter_hasfinished(entity)
  Local em.temitter = pt_emitter(entity)
  Local elapsed = MilliSecs() - em\start
  For s = 1 To em\slots
    If elapsed < em\slotend[s] Then Return 0
  Next
  Return 1
End Function

Function emitter_getparticletype(entity, slot)
  Local em.temitter = pt_emitter(entity)
  If slot < 1 Or slot > em\slots Then Return 0
  Return em\slottype[slot]
End Function

Function emitter_getslot(entity, id)
  Local em.temitter = pt_emitter(entity)
  For s = 1 To em\slots
    If em\slottype[s] = id Then Return s
  Next
  Return 0
End Function

Function emitter_slotenabled(entity, slot)
  Local em.temitter = pt_emitter(entity)
  If slot < 1 Or slot > em\slots Then Return 0
  Return em\slotenabled[slot]
End Function

Function emitter_disableslot(entity, slot)
  Local em.temitter = pt_emitter(entity)
  pt_slot(em, slot)
  em\slotenabled[slot] = False
End Function

Function emitter_enableslot(entity, slot)
  Local em.temitter = pt_emitter(entity)
  pt_slot(em, slot)
  em\slotenabled[slot] = True
End Function

Function emitter_freeparticletypes(entity)
  Local em.temitter = pt_emitter(entity)
  em\active = False
  em\slots = 0
  em\duration = 0
End Function

; The shared pivot may hang under this emitter (circular motion), and its particles
; point at it: both are let go before the entity is freed.
Function freeemitter(entity)
  Local em.temitter = pt_emitter(entity)
  em\active = False
  If GetParent(ptdummypiv) = entity Then EntityParent ptdummypiv, 0
  For p.tparticle = Each tparticle
    If p\emitter = entity Then Delete p : pt_particlecount = pt_particlecount - 1
  Next
  FreeEntity entity
  Delete em
End Function

Function freeemitters()
  For em.temitter = Each temitter
    freeemitter em\entity
  Next
End Function

Function clearparticles()
  If ptdummypiv <> 0 Then EntityParent ptdummypiv, 0
  Delete Each tparticle
  pt_particlecount = 0
  emitters_stop()
End Function

Function freeparticlesystem()
  clearparticles()
  freeemitters()
  For i = 1 To PT_PARTICLE_TYPES
    If particletypes(i) <> Null Then Delete particletypes(i)
  Next
  pt_typecount = 0
  If pttex <> 0 Then FreeTexture pttex
  For i = 0 To 1
    If ptmesh(i) <> 0 Then FreeEntity ptmesh(i)
    ptmesh(i) = 0 : ptsurf(i) = 0
  Next
  If ptdummy <> 0 Then FreeEntity ptdummy
  If ptdummypiv <> 0 Then FreeEntity ptdummypiv
  pttex = 0 : ptcam = 0 : ptdummy = 0 : ptdummypiv = 0
End Function

; ---------------------------------------------------------------- the update

; Called once a frame, after RenderWorld. Only every pt_updatespeed-th call does the
; work, with the real time since the last one (at most 500 ms), so motion does not
; depend on the frame rate.
Function updateparticles()
  pt_cycles = pt_cycles + 1
  If pt_cycles Mod pt_updatespeed <> 0 Then Return
  pt_now = MilliSecs()
  pt_dif = pt_now - pt_prev
  If pt_dif > 500 Then pt_dif = 500
  pt_prev = pt_now

  For em.temitter = Each temitter
    If em\active Then pt_emit(em)
  Next

  pt_camx = EntityX(ptcam, True) : pt_camy = EntityY(ptcam, True) : pt_camz = EntityZ(ptcam, True)
  ClearSurface ptsurf(0)
  ClearSurface ptsurf(1)
  pt_drawncount = 0
  For p.tparticle = Each tparticle
    If pt_move(p)
      pt_draw(p)
    Else
      Delete p
      pt_particlecount = pt_particlecount - 1
    EndIf
  Next
End Function

; Runs an emitter's slots: each slot in its time window gathers its rate times the
; elapsed time and emits a particle for each whole one gathered.
Function pt_emit(em.temitter)
  Local entity = em\entity
  Local x# = EntityX(entity, True), y# = EntityY(entity, True), z# = EntityZ(entity, True)
  Local pitch# = EntityPitch(entity, True), yaw# = EntityYaw(entity, True), roll# = EntityRoll(entity, True)
  Local elapsed = pt_now - em\start
  For s = 1 To em\slots
    If elapsed > em\duration
      em\active = False
    ElseIf em\slotenabled[s] And elapsed > em\slotstart[s] And elapsed < em\slotend[s]
      em\accumulator[s] = em\accumulator[s] + em\rate[s] * pt_dif
      While em\accumulator[s] > 1
        pt_spawn(em, em\slottype[s], x, y, z, pitch, yaw, roll)
        em\accumulator[s] = em\accumulator[s] - 1
      Wend
      em\rate[s] = em\rate[s] + em\ratechange[s]
    EndIf
  Next
  PositionEntity entity, x, y, z, True
  RotateEntity entity, pitch, yaw, roll, True
End Function

; One particle of type id from the emitter at (x, y, z) turned (pitch, yaw, roll).
Function pt_spawn(em.temitter, id, x#, y#, z#, pitch#, yaw#, roll#)
  Local t.tparticletype = particletypes(id)
  If t = Null Then Return
  Local entity = em\entity, scale# = em\scale
  PositionEntity entity, x, y, z, True
  RotateEntity entity, pitch, yaw, roll, True
  If t\shape <> 3 Then TurnEntity entity, Rnd(t\innerangle, t\outerangle), Rnd(0, 359), Rnd(t\innerangle, t\outerangle)
  Select t\shape
    Case 0, 3
      MoveEntity entity, (Rnd(0, t\xrange) + t\xmin) * scale, (Rnd(0, t\yrange) + t\ymin) * scale, (Rnd(0, t\zrange) + t\zmin) * scale
    Case 2
      MoveEntity entity, (t\xmin + t\xrange) * scale, (Rnd(0, t\yrange) + t\ymin) * scale, (t\zmin + t\zrange) * scale
  End Select
  Local p.tparticle = New tparticle
  p\x = EntityX(entity, True) : p\y = EntityY(entity, True) : p\z = EntityZ(entity, True)
  p\prevx = x : p\prevy = y : p\prevz = z
  Local speed# = (Rnd(-t\speedvariation, t\speedvariation) + t\speed) * scale
  TFormVector 0, 1, 0, entity, 0
  p\vx = TFormedX() * speed : p\vy = TFormedY() * speed : p\vz = TFormedZ() * speed
  If t\rotationmode = 1 Then p\angle = Rnd(0, 359) Else p\angle = t\rotation
  p\ptype = id
  p\scale = scale
  p\size = (Rnd(-t\sizevariation, t\sizevariation) + t\size) * scale
  p\alpha = Rnd(-t\alphavariation, t\alphavariation) + t\alpha
  pt_startcolor(p, t)
  p\birth = pt_now
  p\emitter = entity
  pt_particlecount = pt_particlecount + 1
End Function

Function pt_startcolor(p.tparticle, t.tparticletype)
  Local shift = Rand(-t\colorvariation, t\colorvariation)
  p\red = t\red + shift : p\green = t\green + shift : p\blue = t\blue + shift
End Function

; Moves and ages one particle by pt_dif milliseconds; False when it is to go.
Function pt_move(p.tparticle)
  If p\ptype = 0 Then Return False
  Local t.tparticletype = particletypes(p\ptype)
  If t = Null Then Return False
  Local dif# = pt_dif
  p\prevx = p\x : p\prevy = p\y : p\prevz = p\z
  p\x = p\x + p\vx * dif + pt_wind * dif
  p\y = p\y + p\vy * dif
  p\z = p\z + p\vz * dif
  ; Random numbers are drawn only for ranges that are not empty.
  If t\randomx <> 0 Then p\vx = p\vx + Rnd(-t\randomx, t\randomx) * dif
  If t\randomy <> 0 Then p\vy = p\vy + Rnd(-t\randomy, t\randomy) * dif
  If t\randomz <> 0 Then p\vz = p\vz + Rnd(-t\randomz, t\randomz) * dif
  Local weight# = p\scale * t\weight
  If t\weightvariation <> 0 Then weight = weight + Rnd(-t\weightvariation, t\weightvariation)
  p\vy = p\vy - weight * 0.01 * dif
  p\alpha = p\alpha + t\alphachange * dif
  p\red = p\red + t\redchange * dif
  p\green = p\green + t\greenchange * dif
  p\blue = p\blue + t\bluechange * dif
  p\size = p\size + t\sizechange * p\scale * dif
  If p\size > t\maxsize * p\scale Then p\size = t\maxsize * p\scale
  If t\rotationmode = 1
    If p\vx > 0 Then p\angle = p\angle + t\rotation * dif Else p\angle = p\angle - t\rotation * dif
  EndIf
  If t\bouncefloor <> 0 And p\y < t\bouncefloor
    p\bounces = p\bounces + 1
    p\y = t\bouncefloor
    p\vy = -(p\vy * t\bouncefactor)
  EndIf
  If t\trailtype <> 0 Then pt_trail(p, t)
  If t\circular <> 0 Then pt_circle(p, t\circular * dif)
  Local age = pt_now - p\birth
  If age > t\lifetime Or p\size < 0 Or p\alpha < 0 Or p\bounces > t\maxbounces Then Return False
  Return True
End Function

; A particle with a trail leaves particles of the trail type where it passes.
Function pt_trail(p.tparticle, t.tparticletype)
  Local age = pt_now - p\birth
  If age <= t\trailstart Or age >= t\trailend Then Return
  Local trail.tparticletype = particletypes(t\trailtype)
  If trail = Null Then Return
  p\trail = p\trail + t\trailrate * pt_dif
  While p\trail > 1
    Local q.tparticle = New tparticle
    q\x = p\x : q\y = p\y : q\z = p\z
    q\prevx = p\x : q\prevy = p\y : q\prevz = p\z
    q\angle = Rnd(0, 359)
    q\ptype = t\trailtype
    q\scale = p\scale
    q\size = (Rnd(-trail\sizevariation, trail\sizevariation) + p\size) * p\scale
    q\alpha = Rnd(-trail\alphavariation, trail\alphavariation) + trail\alpha
    pt_startcolor(q, trail)
    q\birth = pt_now
    q\emitter = p\emitter
    pt_particlecount = pt_particlecount + 1
    p\trail = p\trail - 1
  Wend
End Function

; Turns the particle about its emitter's vertical axis: the shared pivot, hung under the
; emitter and turned by the angle, carries the particle's place in emitter space back
; into the world.
Function pt_circle(p.tparticle, angle#)
  If GetParent(ptdummypiv) <> p\emitter Then EntityParent ptdummypiv, p\emitter, False
  PositionEntity ptdummypiv, 0, 0, 0
  RotateEntity ptdummypiv, 0, angle, 0
  TFormPoint p\x, p\y, p\z, 0, p\emitter
  TFormPoint TFormedX(), TFormedY(), TFormedZ(), ptdummypiv, 0
  p\x = TFormedX() : p\y = TFormedY() : p\z = TFormedZ()
End Function

; Adds the particle's quad to the mesh of its blend mode: four corners at the particle,
; size along the quad's axes, which face the camera (or lie flat) turned by the angle.
Function pt_draw(p.tparticle)
  If pt_drawncount = PT_MAX_DRAWN Then Return
  Local t.tparticletype = particletypes(p\ptype)
  Local size# = p\size
  If t\pulsation <> 0 Then size = size + Rnd(-t\pulsation, t\pulsation)
  size = size * p\scale
  If t\rotationmode = 2
    pt_alongmotion(p)
  Else
    If t\horizontal Then pt_setaxes(1, 0, 0, 0, 0, -1) Else pt_facecamera(p\x, p\y, p\z)
    If p\angle <> 0 Then pt_roll(p\angle)
  EndIf
  Local ix# = pt_ix * size, iy# = pt_iy * size, iz# = pt_iz * size
  Local jx# = pt_jx * size, jy# = pt_jy * size, jz# = pt_jz * size
  Local u# = t\u, v# = t\v, u2# = t\u + pt_uvunit, v2# = t\v + pt_uvunit
  Local surface = ptsurf(t\blend)
  Local base = AddVertex(surface, p\x - ix + jx, p\y - iy + jy, p\z - iz + jz, u, v)
  AddVertex surface, p\x + ix + jx, p\y + iy + jy, p\z + iz + jz, u2, v
  AddVertex surface, p\x - ix - jx, p\y - iy - jy, p\z - iz - jz, u, v2
  AddVertex surface, p\x + ix - jx, p\y + iy - jy, p\z + iz - jz, u2, v2
  For corner = base To base + 3
    VertexColor surface, corner, p\red, p\green, p\blue, p\alpha
  Next
  AddTriangle surface, base + 1, base + 3, base + 2
  AddTriangle surface, base, base + 1, base + 2
  pt_drawncount = pt_drawncount + 1
End Function

Function pt_setaxes(ix#, iy#, iz#, jx#, jy#, jz#)
  pt_ix = ix : pt_iy = iy : pt_iz = iz
  pt_jx = jx : pt_jy = jy : pt_jz = jz
End Function

; The axes of an entity at (x, y, z) pointed at the camera (PointEntity): its z axis k
; towards the camera, yaw -atan2(k.x, k.z) and pitch -atan2(k.y, horizontal length), so
; x = (cos yaw, 0, sin yaw) and y = (-sin pitch sin yaw, cos pitch, sin pitch cos yaw),
; worked out from k without the angles.
Function pt_facecamera(x#, y#, z#)
  Local kx# = pt_camx - x, ky# = pt_camy - y, kz# = pt_camz - z
  Local length# = Sqr(kx * kx + ky * ky + kz * kz)
  If length = 0
    pt_setaxes(1, 0, 0, 0, 1, 0)
    Return
  EndIf
  kx = kx / length : ky = ky / length : kz = kz / length
  Local h# = Sqr(kx * kx + kz * kz)
  If h < 0.000001
    ; Straight above or below: yaw 0, pitch -90 or 90 degrees.
    pt_setaxes(1, 0, 0, 0, 0, -Sgn(ky))
  Else
    pt_setaxes(kz / h, 0, -kx / h, -kx * ky / h, h, -ky * kz / h)
  EndIf
End Function

; Turns the axes about the quad's own z axis (a roll): x towards y for a positive angle.
Function pt_roll(angle#)
  Local c# = Cos(angle), s# = Sin(angle)
  Local ix# = pt_ix, iy# = pt_iy, iz# = pt_iz
  pt_ix = c * ix + s * pt_jx : pt_iy = c * iy + s * pt_jy : pt_iz = c * iz + s * pt_jz
  pt_jx = c * pt_jx - s * ix : pt_jy = c * pt_jy - s * iy : pt_jz = c * pt_jz - s * iz
End Function

; Rotation mode 2: facing the camera with the x axis along the motion since the last
; update, which the template entity works out.
Function pt_alongmotion(p.tparticle)
  PositionEntity ptdummy, p\x, p\y, p\z
  PointEntity ptdummy, ptcam
  AlignToVector ptdummy, p\x - p\prevx, p\y - p\prevy, p\z - p\prevz, 1
  TFormVector 1, 0, 0, ptdummy, 0
  pt_ix = TFormedX() : pt_iy = TFormedY() : pt_iz = TFormedZ()
  TFormVector 0, 1, 0, ptdummy, 0
  pt_jx = TFormedX() : pt_jy = TFormedY() : pt_jz = TFormedZ()
End Function
