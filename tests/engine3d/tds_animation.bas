; 3DS keyframer tracks, in files the program writes (include/tdsfile.bas). The keyframer's
; length is 40. Object "box" has a rotation track: at frame 0 an angle about a zero axis
; (too short: the running rotation, none, is kept), then 90 degrees about y at 10, 20
; and 30 (one key with all five spline floats, which are passed over), and another at 45,
; past the length, dropped. 3DS rotation keys are relative to the key before: the
; rotations are 90, 180 and 270 degrees. With LoaderMatrix "3ds" the identity, a yaw of
; 90 turns the box's (1, 0, 0) onto (0, 0, 1), 180 onto (-1, 0, 0), 270 onto
; (0, 0, -1); at 39 the pose is still 270 (the key at 45 would have moved it).
; Object "late" has position keys (0, 0, 0) at 0 and (45, 0, 0) at 45: the second is
; dropped, so at frame 30 it is still at 0 (kept, it would be at 30).
; Object "tumbler" turns 90 degrees about y at 10, then 90 about x at 20: the second turn
; is about its own x as the first left it (the matrix Ry·Rx):
; Rx takes (0, 1, 0) to (0, 0, -1), which Ry takes to (1, 0, 0) (the other order would
; give (0, 0, -1)).
; Object "mover" has a position key (1, 2, 3) and a scale key (1, 2, 3): as the file
; gives them with the identity; with the default loader matrix (y and z exchanged, a
; mirror) at (1, 3, 2) and scaled (1, 3, 2), and the box's first rotation, about the
; file's y (the engine's z) with the angle turned, is a roll of 90: (1, 0, 0) onto
; (0, 1, 0).
; A static load has no animator (AnimLength -1); a file without a keyframer loaded
; animated has none either. LoadAnimSeq takes a second file's track (box rising to
; (0, 5, 0) at 20) as sequence 1; its objects are matched by their place in the tree, so
; that file lists the same nodes in the same order.
; expect-stdout: identity: length 40 | 10: (0 0 1) 20: (-1 0 0) 30: (0 0 -1) 39: (0 0 -1) | late at 30: 0
; expect-stdout: tumbler at 20: (0 1 0) -> (1 0 0)
; expect-stdout: mover: (1 2 3) scale (1 2 3)
; expect-stdout: default: mover (1 3 2) scale (1 3 2) | box at 10: (0 1 0) roll 90
; expect-stdout: static: -1 | no keyframer: -1
; expect-stdout: LoadAnimSeq: 1 | box at 20: (0 5 0)
Include "include/tdsfile.bas"
Graphics3D 64, 48, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

Include "include/scales.bas"

Function Turned$(e)
  TFormPoint 1, 0, 0, e, 0
  Return "(" + Whole(TFormedX()) + " " + Whole(TFormedY()) + " " + Whole(TFormedZ()) + ")"
End Function

Function Objects()
  TdsTriangle "box", 0, 0, 0
  TdsTriangle "late", 0, 0, 0
  TdsTriangle "mover", 0, 0, 0
  TdsTriangle "tumbler", 0, 0, 0
End Function

main = TdsBegin($4D4D) : ed = TdsBegin($3D3D) : Objects() : TdsEnd ed
kf = TdsBegin($B000)
TdsHeader 40
n = TdsNodeBegin("box", $FFFF, 0)
t = TdsTrack($B021, 5)
TdsKey 0, 0, 1.0, 0, 0, 0, True
TdsKey 10, 0, Pi / 2, 0, 1, 0, True
TdsKey 20, $1F, Pi / 2, 0, 1, 0, True
TdsKey 30, 0, Pi / 2, 0, 1, 0, True
TdsKey 45, 0, Pi / 2, 0, 1, 0, True
TdsEnd t
TdsEnd n
n = TdsNodeBegin("late", $FFFF, 1)
t = TdsTrack($B020, 2) : TdsKey 0, 0, 0, 0, 0 : TdsKey 45, 0, 45, 0, 0 : TdsEnd t
TdsEnd n
n = TdsNodeBegin("mover", $FFFF, 2)
t = TdsTrack($B020, 1) : TdsKey 0, 0, 1, 2, 3 : TdsEnd t
t = TdsTrack($B022, 1) : TdsKey 0, 0, 1, 2, 3 : TdsEnd t
TdsEnd n
n = TdsNodeBegin("tumbler", $FFFF, 3)
t = TdsTrack($B021, 2) : TdsKey 10, 0, Pi / 2, 0, 1, 0, True : TdsKey 20, 0, Pi / 2, 1, 0, 0, True : TdsEnd t
TdsEnd n
TdsEnd kf
TdsEnd main
path$ = TdsSave(dir + "keys.3ds")

LoaderMatrix "3ds", 1, 0, 0, 0, 1, 0, 0, 0, 1
root = LoadAnimMesh(path)
box = FindChild(root, "box") : late = FindChild(root, "late") : mover = FindChild(root, "mover")
l$ = "identity: length " + AnimLength(root) + " |"
For frame = 10 To 30 Step 10
  SetAnimTime root, frame
  l = l + " " + frame + ": " + Turned(box)
Next
SetAnimTime root, 39
l = l + " 39: " + Turned(box)
SetAnimTime root, 30
DebugLog l + " | late at 30: " + Whole(EntityX(late))
tumbler = FindChild(root, "tumbler")
SetAnimTime root, 20
TFormPoint 0, 1, 0, tumbler, 0
DebugLog "tumbler at 20: (0 1 0) -> (" + Whole(TFormedX()) + " " + Whole(TFormedY()) + " " + Whole(TFormedZ()) + ")"
DebugLog "mover: (" + Whole(EntityX(mover)) + " " + Whole(EntityY(mover)) + " " + Whole(EntityZ(mover)) + ") scale (" + Scales(mover) + ")"

LoaderMatrix "3ds", 1, 0, 0, 0, 0, 1, 0, 1, 0
other = LoadAnimMesh(path)
m = FindChild(other, "mover") : b = FindChild(other, "box")
SetAnimTime other, 10
l = "default: mover (" + Whole(EntityX(m)) + " " + Whole(EntityY(m)) + " " + Whole(EntityZ(m)) + ") scale (" + Scales(m) + ")"
DebugLog l + " | box at 10: " + Turned(b) + " roll " + Whole(EntityRoll(b))

main = TdsBegin($4D4D) : ed = TdsBegin($3D3D) : Objects() : TdsEnd ed : TdsEnd main
plain$ = TdsSave(dir + "plain.3ds")
DebugLog "static: " + AnimLength(LoadMesh(path)) + " | no keyframer: " + AnimLength(LoadAnimMesh(plain))

LoaderMatrix "3ds", 1, 0, 0, 0, 1, 0, 0, 0, 1
main = TdsBegin($4D4D) : ed = TdsBegin($3D3D) : Objects() : TdsEnd ed
kf = TdsBegin($B000)
TdsHeader 20
n = TdsNodeBegin("box", $FFFF, 0)
t = TdsTrack($B020, 2) : TdsKey 0, 0, 0, 0, 0 : TdsKey 20, 0, 0, 5, 0 : TdsEnd t
TdsEnd n
; The other nodes, without tracks, keep the objects in the same order as in keys.3ds.
n = TdsNodeBegin("late", $FFFF, 1) : TdsEnd n
n = TdsNodeBegin("mover", $FFFF, 2) : TdsEnd n
n = TdsNodeBegin("tumbler", $FFFF, 3) : TdsEnd n
TdsEnd kf
TdsEnd main
seq = LoadAnimSeq(root, TdsSave(dir + "rise.3ds"))
Animate root, 3, 1, seq
For i = 1 To 25 : UpdateWorld : Next
DebugLog "LoadAnimSeq: " + seq + " | box at 20: (" + Whole(EntityX(box)) + " " + Whole(EntityY(box)) + " " + Whole(EntityZ(box)) + ")"
