; Hostile animation data in Q3D files, written byte by byte. None of it crashes; what
; makes no sense is dropped or refused:
; - bone weights that are NaN, infinite, negative or 0 move nothing (the vertex keeps to
;   the mesh); a weight of 1e30 beside one of 1 is normalised. The triangle (0, 0, 0),
;   (0, 1, 0), (1, 0, 0) has corner 2 weighted 1e30 to bone "a", which moves 100 along x
;   by frame 10, so at frame 9 the point (1.5, 0.2) is covered while the corners with
;   the bad weights stay put (the point (0.1, 0.5) is still covered);
; - keys at the ends of the integer range interpolate without overflow (half-way
;   between -1 at the least frame and 1 at the greatest is 0 at frame 5); a key beyond
;   the animation length is used as given (x = 5 at frame 5 between keys at 0 and 20); a
;   zero rotation key stands for no rotation; key flags with unknown bits keep the
;   known ones;
; - an animation length of 0 holds the time at 0;
; - a mesh may have 254 bones; one with 255 is refused;
; - LoadAnimSeq appends the sequence of a file with an extra node (which is ignored),
;   and a missing file or one without animation appends nothing.
; expect-stdout: weights: loaded | bind 255 0 | frame 9: 255 255
; expect-stdout: keys: 0 5 | zero rotation 0.0 0.0 0.0 | flags 3.0
; expect-stdout: length 0: 0.0 0 0
; expect-stdout: bones: 254 loaded, 255 refused
; expect-stdout: LoadAnimSeq: 1 2 | a at frame 5 of sequence 1: 100.0 | missing 2 | none 2
Graphics3D 160, 120, 0, 2

Include "include/q3d_bytes.bas"

zero# = 0
Global nan# = zero / zero, inf# = 1 / zero

Function Anim(frames)
  a = Begin("ANIM") : PutInt 0 : PutInt frames : PutFlt 30 : Finish a
End Function
; Position keys: x0 at frame f0, x1 at frame f1; flags may carry unknown bits.
Function Keys(f0, x0#, f1, x1#, flags = 1)
  k = Begin("KEYS") : PutInt flags
  PutInt f0 : PutFlt x0 : PutFlt 0 : PutFlt 0
  PutInt f1 : PutFlt x1 : PutFlt 0 : PutFlt 0
  Finish k
End Function
; A bone weighting the three corners of the last mesh, moving along x by frame 10.
Function Bone(name$, w0#, w1#, w2#, x#)
  n = NodeHead(name)
  bo = Begin("BONE") : PutInt 0 : PutFlt w0 : PutInt 1 : PutFlt w1 : PutInt 2 : PutFlt w2 : Finish bo
  Keys 0, 0, 10, x
  Finish n
End Function

Function Weights$(name$, extra)
  q = Top() : n = NodeHead("root") : TriMesh -1, -1, 2 : Anim 10
  Bone "a", nan, -1, 1e30, 100 * (1 + extra)
  Bone "b", inf, 0, 1, 0
  If extra Then Bone "c", 1, 1, 1, 7
  Finish n : Finish q
  Return Save(name)
End Function

Global camera = CreateCamera()
CameraProjMode camera, 2
CameraRange camera, 2, 100
PositionEntity camera, 0, 0, -5
Function Red$(x#, y#)
  CameraProject camera, x, y, 0
  Return (ReadPixel(ProjectedX(), ProjectedY()) Shr 16) And 255
End Function

m = LoadAnimMesh(Weights("weights.q3d", False))
EntityFX m, 17
EntityColor m, 255, 0, 0
RenderWorld
a$ = Red(0.1, 0.5) + " " + Red(1.5, 0.2)
SetAnimTime m, 9
RenderWorld
If m Then w$ = "loaded" Else w$ = "refused"
DebugLog "weights: " + w + " | bind " + a + " | frame 9: " + Red(0.1, 0.5) + " " + Red(1.5, 0.2)

q = Top() : n = NodeHead("root") : Anim 10
c = NodeHead("far") : Keys -2147483647 - 1, -1, 2147483647, 1 : Finish c
c = NodeHead("beyond") : Keys 0, 0, 20, 20 : Finish c
c = NodeHead("zero") : k = Begin("KEYS") : PutInt 4 : PutInt 0 : For i = 1 To 4 : PutFlt 0 : Next : Finish k : Finish c
c = NodeHead("flags") : Keys 0, 3, 10, 3, 9 : Finish c
Finish n : Finish q
keyed = LoadAnimMesh(Save("keys.q3d"))
SetAnimTime keyed, 5
z = FindChild(keyed, "zero")
DebugLog "keys: " + Int(EntityX(FindChild(keyed, "far")) * 1000) + " " + Int(EntityX(FindChild(keyed, "beyond"))) + " | zero rotation " + EntityPitch(z) + " " + EntityYaw(z) + " " + EntityRoll(z) + " | flags " + EntityX(FindChild(keyed, "flags"))

q = Top() : n = NodeHead("root") : Anim 0
c = NodeHead("child") : Keys 0, 0, 10, 10 : Finish c
Finish n : Finish q
still = LoadAnimMesh(Save("still.q3d"))
Animate still, 1, 1
For i = 1 To 3 : UpdateWorld : Next
Animate still, 2, 1
UpdateWorld
DebugLog "length 0: " + AnimTime(still) + " " + AnimLength(still) + " " + Int(EntityX(GetChild(still, 1)))

Function Bones$(count)
  q = Top() : n = NodeHead("root") : TriMesh -1, -1, 2
  For i = 1 To count
    c = NodeHead("b" + i) : bo = Begin("BONE") : PutInt 0 : PutFlt 1 : Finish bo : Finish c
  Next
  Finish n : Finish q
  Return Save("bones" + count + ".q3d")
End Function
b254 = LoadAnimMesh(Bones(254))
b255 = LoadAnimMesh(Bones(255))
If b254 And b255 = 0 Then DebugLog "bones: 254 loaded, 255 refused" Else DebugLog "bones: " + b254 + " " + b255

s1 = LoadAnimSeq(m, Weights("more.q3d", True))
SetAnimTime m, 5, 1
a$ = EntityX(FindChild(m, "a"))
s2 = LoadAnimSeq(m, Weights("again.q3d", False))
q = Top() : n = NodeHead("root") : TriMesh -1, -1, 2 : Finish n : Finish q
static$ = Save("static.q3d")
DebugLog "LoadAnimSeq: " + s1 + " " + s2 + " | a at frame 5 of sequence 1: " + a + " | missing " + LoadAnimSeq(m, dir + "missing.q3d") + " | none " + LoadAnimSeq(m, static)
End
