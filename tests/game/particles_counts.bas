; The particle system's schedule and bookkeeping on the fixed clock (14 ms a frame; an
; update every second frame, so 28 ms an update), seed 1:
; - a slot of 20 a second for 1000 ms updates at 28, 56, ... 980 ms (35 updates; at 1008
;   the emitter stops): 35 x 28 ms x 0.02 a ms = 19.6 gathered, so 19 particles;
; - emitter_hasfinished of a 700 ms slot is 0 at 686 ms and 1 at 700 ms;
; - a type growing 1 a ms up to size 2 on an emitter of scale 1.5 stays at 3;
; - emitter_getslot gives a type's slot, 0 for a type the emitter does not have;
; - after freeemitter of the emitter the shared pivot hangs under (circular motion), the
;   pivot is free, that emitter's particles are gone and the other emitter's circling
;   particles go on (40 a second gathers 1.12 an update: one particle an update from each
;   emitter); circular motion at 90 degrees a second turns a particle 2.52 degrees an
;   update about its emitter's vertical axis, keeping its distance and height;
; - the axes of the quads, worked out by arithmetic, are those PointEntity (with a roll)
;   and RotateEntity give, also straight above and below the camera.
; env: TEMP=
; env: quendelpath=@SOURCE_DIR@/../../game
; expect-sequence: 20 a second for 1000 ms: 19 particles, active 0
; expect-sequence: hasfinished: 0 at 686 ms, 1 at 700 ms
; expect-sequence: sizes 3.0 to 3.0 (max x scale 3.0)
; expect-sequence: getslot: 2, absent type 0, slot 3 of two 0
; expect-sequence: trail: 9 particles, 8 of the trail type
; expect-sequence: circular: radius kept 1, height kept 1, turned 2.52 degrees
; expect-sequence: pivot under an emitter 1, particles 12
; expect-sequence: freed: pivot parent 0, particles 6
; expect-sequence: updates after freeemitter: 5, particles 12, pivot under the other 1
; expect-sequence: quad axes agree with the entity commands: 1
Include "../../game/vlm.bas"
Include "../../game/particles.bas"
Include "include/workspace.bas"

Graphics3D 160, 120, 0, 2
enter_workspace()
SeedRnd 1
camera = CreateCamera()
PositionEntity camera, 0, 0, -20
initparticles camera, "particles.png", 3, 0, 0

; A type that neither moves nor dies during the test.
Function still_type()
  t = createparticletype()
  particletype_setspeed t, 0, 0
  particletype_setweight t, 0, 0
  particletype_setlifetime t, 100000
  Return t
End Function

Function frame()
  Flip
  updateparticles
End Function

still = still_type()
em = createemitter(0, 1)
emitter_addparticletype em, still, 0, 1000, 20, 0
emitter_start em
While emitter_isactive(em)
  frame()
Wend
DebugLog "20 a second for 1000 ms: " + pt_particlecount + " particles, active " + emitter_isactive(em)
freeemitter em

em = createemitter(0, 1)
emitter_addparticletype em, still, 0, 700, 0, 0
emitter_start em
Repeat
  frame()
  elapsed = MilliSecs() - em_start(em)
  If elapsed = 686 Then early = emitter_hasfinished(em)
Until elapsed = 700
DebugLog "hasfinished: " + early + " at 686 ms, " + emitter_hasfinished(em) + " at 700 ms"
freeemitter em

grow = still_type()
particletype_setsize grow, 1, 0, 1000, 2
em = createemitter(0, 1.5)
emitter_addparticletype em, grow, 0, 200, 100, 0
emitter_start em
For i = 1 To 40 : frame() : Next
smallest# = 1000 : largest# = 0
For p.tparticle = Each tparticle
  If p\size < smallest Then smallest = p\size
  If p\size > largest Then largest = p\size
Next
DebugLog "sizes " + smallest + " to " + largest + " (max x scale " + 2 * emitter_getscale(em) + ")"
emitter_addparticletype em, still, 0, 100, 1, 0
DebugLog "getslot: " + emitter_getslot(em, still) + ", absent type " + emitter_getslot(em, createparticletype()) + ", slot 3 of two " + emitter_getparticletype(em, 3)
freeemitter em

; One particle (40 a second for 30 ms: 1.12 at the first update) with a trail of 60 a
; second from its first millisecond: 1.68 an update from its second update on gives
; 1, 2, 2, 1, 2 trail particles in the next five.
trailing = still_type()
particletype_settrail trailing, still, 0, 100000, 60
em = createemitter(0, 1)
emitter_addparticletype em, trailing, 0, 30, 40, 0
emitter_start em
For i = 1 To 12 : frame() : Next
DebugLog "trail: " + pt_particlecount + " particles, " + count_of(still) + " of the trail type"
freeemitter em

circling = still_type()
particletype_setcircularmotion circling, 90
particletype_setstartoffsets circling, 2, 0, 0, 0, 0, 0
ema = createemitter(0, 1)
PositionEntity ema, 10, 0, 0
emb = createemitter(0, 1)
PositionEntity emb, -10, 0, 0
emitter_addparticletype ema, circling, 0, 5000, 40, 0
emitter_addparticletype emb, circling, 0, 5000, 40, 0
emitter_start ema
emitter_start emb
For i = 1 To 10 : frame() : Next
p.tparticle = First tparticle
radius# = Sqr((p\x - 10) ^ 2 + p\z ^ 2) : angle# = ATan2(p\z, p\x - 10) : height# = p\y
frame() : frame()
turn# = ATan2(p\z, p\x - 10) - angle
DebugLog "circular: radius kept " + (Abs(Sqr((p\x - 10) ^ 2 + p\z ^ 2) - radius) < 0.001) + ", height kept " + (p\y = height) + ", turned " + Int(Abs(turn) * 100) / 100.0 + " degrees"
holder = GetParent(ptdummypiv)
DebugLog "pivot under an emitter " + (holder = ema Or holder = emb) + ", particles " + pt_particlecount
freeemitter holder
DebugLog "freed: pivot parent " + GetParent(ptdummypiv) + ", particles " + pt_particlecount
updates = 0
For i = 1 To 10 : frame() : updates = updates + (pt_cycles Mod pt_updatespeed = 0) : Next
DebugLog "updates after freeemitter: " + updates + ", particles " + pt_particlecount + ", pivot under the other " + (GetParent(ptdummypiv) = ema + emb - holder)

; The quads' axes, worked out without entity commands, against a pivot pointed at the
; camera (PointEntity with the roll) or turned flat (RotateEntity -90, 0, angle).
probe = CreatePivot()
worst# = 0
Restore probes
For i = 1 To 8
  Read x#, y#, z#, angle#, flat
  pt_camx = EntityX(camera) : pt_camy = EntityY(camera) : pt_camz = EntityZ(camera)
  PositionEntity probe, x, y, z
  If flat
    pt_setaxes(1, 0, 0, 0, 0, -1)
    RotateEntity probe, -90, 0, angle
  Else
    pt_facecamera(x, y, z)
    PointEntity probe, camera, angle
  EndIf
  If angle <> 0 Then pt_roll(angle)
  TFormVector 1, 0, 0, probe, 0
  worst = most(worst, Abs(TFormedX() - pt_ix) + Abs(TFormedY() - pt_iy) + Abs(TFormedZ() - pt_iz))
  TFormVector 0, 1, 0, probe, 0
  worst = most(worst, Abs(TFormedX() - pt_jx) + Abs(TFormedY() - pt_jy) + Abs(TFormedZ() - pt_jz))
Next
DebugLog "quad axes agree with the entity commands: " + (worst < 0.0001)
freeparticlesystem()

Function most#(a#, b#)
  If a > b Then Return a
  Return b
End Function

; x, y, z, angle, flat; the camera is at (0, 0, -20).
.probes
Data 0, 0, 0, 0, 0,  5, 3, 4, 37, 0,  -7, -2, -30, 200, 0,  0, 40, -20, 0, 0
Data 0, -9, -20, 90, 0,  12, 0, -20, -45, 0,  3, 1, 2, 0, 1,  3, 1, 2, 123, 1

Function count_of(id)
  Local n = 0
  For p.tparticle = Each tparticle
    If p\ptype = id Then n = n + 1
  Next
  Return n
End Function

Function em_start(entity)
  Return pt_emitter(entity)\start
End Function
