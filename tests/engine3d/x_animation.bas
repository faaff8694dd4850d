; X animation sets, in files the program writes. Frame Body holds frame Arm (at (2, 0, 0)
; by its FrameTransformMatrix). Body's position goes from (0, 0, 0) at time 0 to (10, 0, 0)
; at 10 and its scale from (1, 1, 1) to (1, 3, 1); Arm's rotation from none at 0 to
; (w 0.7071068, y 0.7071068) at 20, which is a yaw of 90 degrees (x turned onto z), and
; a position key keeps it at (2, 0, 0). The length is the largest key time, 20.
; Worked by hand, with a = Arm's yaw (slerp: half of 90 at 10, a quarter at 5):
; - time 10: Body at (10, 0, 0) scaled (1, 3, 1); a = 45; Arm's (1, 0, 0) is
;   (cos a, 0, sin a) + (2, 0, 0) in Body, (12.707, 0, 0.707) in the world; its (0, 1, 0)
;   is (2, 1, 0) in Body, (12, 3, 0) in the world;
; - time 5 (five UpdateWorld 1 after Animate): Body at (5, 0, 0) scaled (1, 2, 1);
;   a = 22.5: Arm's (1, 0, 0) at (7.924, 0, 0.383);
; - time 20 (SetAnimTime wraps 20 into 0): the pose of time 0, Arm's (1, 0, 0) at (3, 0, 0);
;   one-shot to the end poses time 20: yaw 90, Arm's (1, 0, 0) at (12, 0, 1).
; Thousandths throughout.
; A loader matrix is applied to every key: positions through it, scales through it made
; positive, rotations with the axis through it and the angle negated when it mirrors. For
; a file rotating x onto z (yaw 90) about Arm at the origin, the engine point K(1, 0, 0)
; (the matrix's i) must land on K(0, 0, 1) (its k) in Body's space; each row gives that
; point, the Arm's yaw, pitch and roll in degrees, and where Body's position key
; (0, 0, 5) and scale key (1, 3, 2) went (K(0, 0, 5), and K(1, 3, 2) made positive):
; - identity: (1 0 0) lands on (0 0 1), yaw 90;
; - z mirrored: (1 0 0) on (0 0 -1), yaw -90: the sense turns;
; - x mirrored: (-1 0 0) on (0 0 1), yaw -90: the sense turns;
; - y and z exchanged (a mirror): the axis y becomes z and the angle turns: a roll of
;   90, (1 0 0) on (0 1 0);
; - a turn of 90 about x (no mirror): the axis y becomes z, the angle stays: a roll of
;   -90, (1 0 0) on (0 -1 0).
; A static load has no animator (AnimLength -1, Animating 0); an animated load of a file
; without animation sets has one of length 0. LoadAnimSeq on an X file adds its sequence
; (objects matched by their place in the tree), which Animate plays; a file that is no
; model adds nothing.
; expect-stdout: length 20 playing 0 | sequences 1
; expect-stdout: time 10: body 10000 0 0 | arm x 12707 0 707 | arm y 12000 3000 0 | yaw 45000
; expect-stdout: time 5: 5000 2000 | arm x 7924 0 383 | playing 1
; expect-stdout: set time 20: 3000 0 0 | one-shot end: 12000 0 1000 yaw 90000 playing 0
; expect-stdout: identity: (1 0 0) -> (0 0 1) | yaw 90 pitch 0 roll 0 | position (0 0 5) scale (1 3 2)
; expect-stdout: z mirrored: (1 0 0) -> (0 0 -1) | yaw -90 pitch 0 roll 0 | position (0 0 -5) scale (1 3 2)
; expect-stdout: x mirrored: (-1 0 0) -> (0 0 1) | yaw -90 pitch 0 roll 0 | position (0 0 5) scale (1 3 2)
; expect-stdout: y and z exchanged: (1 0 0) -> (0 1 0) | yaw 0 pitch 0 roll 90 | position (0 5 0) scale (1 2 3)
; expect-stdout: x turned: (1 0 0) -> (0 -1 0) | yaw 0 pitch 0 roll -90 | position (0 -5 0) scale (1 2 3)
; expect-stdout: static: length -1 playing 0 | no sets: length 0 sequences 1
; expect-stdout: LoadAnimSeq: 1 | length 30 | arm at 30: 0 7000 0 playing 0 | not a model: 1
Graphics3D 64, 48, 0, 2
Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

Function T$(v#)
  Return Int(Floor(v * 1000 + 0.5))
End Function
Include "include/scales.bas"

Const identity$ = "1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, "

; Body holding Arm (at armX, 0, 0), each with a small mesh, then the given animation set.
Function Save$(name$, armX#, sets$, meshes = True)
  f = WriteFile(dir + name)
  WriteLine f, "xof 0303txt 0032"
  m$ = ""
  If meshes Then m = "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; }"
  WriteLine f, "Frame Body { FrameTransformMatrix { " + identity + "0.0,0.0,0.0,1.0;; } " + m
  WriteLine f, "  Frame Arm { FrameTransformMatrix { " + identity + armX + ",0.0,0.0,1.0;; } " + m + " } }"
  WriteLine f, sets
  CloseFile f
  Return dir + name
End Function

Function Key$(kind, keys$)
  Return "AnimationKey { " + kind + "; " + keys + "; }"
End Function

sets$ = "AnimationSet Walk { Animation { { Body } "
sets = sets + Key(2, "2; 0;3;0.0,0.0,0.0;;, 10;3;10.0,0.0,0.0;;") + " "
sets = sets + Key(1, "2; 0;3;1.0,1.0,1.0;;, 10;3;1.0,3.0,1.0;;") + " } "
sets = sets + "Animation { { Arm } " + Key(0, "2; 0;4;1.0,0.0,0.0,0.0;;, 20;4;0.7071068,0.0,0.7071068,0.0;;")
sets = sets + " " + Key(2, "1; 0;3;2.0,0.0,0.0;;") + " } }"
path$ = Save("walk.x", 2, sets)
root = LoadAnimMesh(path)
body = FindChild(root, "Body") : arm = FindChild(root, "Arm")
DebugLog "length " + AnimLength(root) + " playing " + Animating(root) + " | sequences " + (AnimSeq(root) + 1)

SetAnimTime root, 10
l$ = "time 10: body " + T(EntityX(body, True)) + " " + T(EntityY(body, True)) + " " + T(EntityZ(body, True))
TFormPoint 1, 0, 0, arm, 0
l = l + " | arm x " + T(TFormedX()) + " " + T(TFormedY()) + " " + T(TFormedZ())
TFormPoint 0, 1, 0, arm, 0
l = l + " | arm y " + T(TFormedX()) + " " + T(TFormedY()) + " " + T(TFormedZ())
DebugLog l + " | yaw " + T(EntityYaw(arm))

Animate root, 1, 1
For i = 1 To 5 : UpdateWorld : Next
TFormVector 0, 1, 0, body, 0 : sy# = TFormedY()
TFormPoint 1, 0, 0, arm, 0
DebugLog "time 5: " + T(EntityX(body)) + " " + T(sy) + " | arm x " + T(TFormedX()) + " " + T(TFormedY()) + " " + T(TFormedZ()) + " | playing " + Animating(root)

SetAnimTime root, 20
TFormPoint 1, 0, 0, arm, 0
l = "set time 20: " + T(TFormedX()) + " " + T(TFormedY()) + " " + T(TFormedZ())
Animate root, 3, 1
For i = 1 To 25 : UpdateWorld : Next
TFormPoint 1, 0, 0, arm, 0
DebugLog l + " | one-shot end: " + T(TFormedX()) + " " + T(TFormedY()) + " " + T(TFormedZ()) + " yaw " + T(EntityYaw(arm)) + " playing " + Animating(root)

; The loader-matrix table: Arm at the origin, turned by its key, moved and scaled by
; another frame's keys.
sets = "AnimationSet { Animation { { Arm } " + Key(0, "1; 0;4;0.7071068,0.0,0.7071068,0.0;;") + " } "
sets = sets + "Animation { { Body } " + Key(2, "1; 0;3;0.0,0.0,5.0;;") + " " + Key(1, "1; 0;3;1.0,3.0,2.0;;") + " } }"
path = Save("turn.x", 0, sets)
Function Row(label$, xx#, xy#, xz#, yx#, yy#, yz#, zx#, zy#, zz#)
  LoaderMatrix "x", xx, xy, xz, yx, yy, yz, zx, zy, zz
  r = LoadAnimMesh(dir + "turn.x")
  a = FindChild(r, "Arm") : b = FindChild(r, "Body")
  ; K(1, 0, 0) is the matrix's i.
  TFormPoint xx, xy, xz, a, b
  l$ = label + ": (" + Whole(xx) + " " + Whole(xy) + " " + Whole(xz) + ") -> (" + Whole(TFormedX()) + " " + Whole(TFormedY()) + " " + Whole(TFormedZ()) + ")"
  l = l + " | yaw " + Whole(EntityYaw(a)) + " pitch " + Whole(EntityPitch(a)) + " roll " + Whole(EntityRoll(a))
  l = l + " | position (" + Whole(EntityX(b)) + " " + Whole(EntityY(b)) + " " + Whole(EntityZ(b)) + ")"
  DebugLog l + " scale (" + Scales(b) + ")"
  FreeEntity r
End Function
Row "identity", 1, 0, 0, 0, 1, 0, 0, 0, 1
Row "z mirrored", 1, 0, 0, 0, 1, 0, 0, 0, -1
Row "x mirrored", -1, 0, 0, 0, 1, 0, 0, 0, 1
Row "y and z exchanged", 1, 0, 0, 0, 0, 1, 0, 1, 0
Row "x turned", 1, 0, 0, 0, 0, 1, 0, -1, 0
LoaderMatrix "x", 1, 0, 0, 0, 1, 0, 0, 0, 1

still = LoadMesh(dir + "walk.x")
plain = LoadAnimMesh(Save("plain.x", 2, ""))
DebugLog "static: length " + AnimLength(still) + " playing " + Animating(still) + " | no sets: length " + AnimLength(plain) + " sequences " + (AnimSeq(plain) + 1)

; A second sequence from a file of frames only: Arm rises to (0, 7, 0) at 30.
sets = "AnimationSet Rise { Animation { { Arm } " + Key(2, "2; 0;3;0.0,0.0,0.0;;, 30;3;0.0,7.0,0.0;;") + " } }"
seq = LoadAnimSeq(root, Save("rise.x", 0, sets, False))
Animate root, 3, 1, seq
For i = 1 To 40 : UpdateWorld : Next
l = "LoadAnimSeq: " + seq + " | length " + AnimLength(root)
l = l + " | arm at 30: " + T(EntityX(arm)) + " " + T(EntityY(arm)) + " " + T(EntityZ(arm)) + " playing " + Animating(root)
f = WriteFile(dir + "none.x") : WriteLine f, "no model at all" : CloseFile f
DebugLog l + " | not a model: " + LoadAnimSeq(root, dir + "none.x")
