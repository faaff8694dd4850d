; NaN and infinite positions, angles and scales, zero scales (singular matrices) and
; vectors of zero length go through every command without a crash: they propagate into
; the results. GetMatElement outside rows 0 and up and columns 0 to 2 gives 0.
; expect-stdout: NaN propagates: 1 1 1
; expect-stdout: survived
; expect-stdout: GetMatElement out of range: 0.0 0.0 0.0 0.0
; expect-stdout: GetMatElement rows above 2: 5.0 6.0 4.0
Graphics3D 320, 240, 0, 2
zero# = 0
nan# = zero / zero
inf# = 1 / zero

p = CreatePivot()
c = CreatePivot(p)
k = CreatePivot(c)
PositionEntity c, 1, 2, 3
PositionEntity p, nan, 0, inf
RotateEntity p, inf, nan, 0
x# = EntityX(k, True)
pitch# = EntityPitch(k, True)
TFormPoint 1, 2, 3, k, 0
DebugLog "NaN propagates: " + (x <> x) + " " + (pitch <> pitch) + " " + (TFormedX() <> TFormedX())

ScaleEntity p, 0, 0, 0
TurnEntity p, nan, inf, -inf, True
TurnEntity c, inf, 0, 0
PositionEntity c, 1, 1, 1, True
RotateEntity c, 1, 2, 3, True
ScaleEntity c, 1, 1, 1, True
EntityParent c, 0
EntityParent c, p
other = CreatePivot()
ScaleEntity other, inf, 0, nan
EntityParent c, other, False
EntityParent k, 0, False
EntityParent k, other
MoveEntity k, inf, 0, nan
TranslateEntity k, nan, inf, 0, True
TranslateEntity c, 1, 1, 1, True
PointEntity k, c, nan
PointEntity c, c
AlignToVector k, nan, 0, 0, 3
AlignToVector k, inf, inf, inf, 1
AlignToVector k, 0, 0, 0, 2
AlignToVector c, 1, 0, 0, 1, inf
AlignToVector c, 0, 1, 0, 2, nan
TFormPoint nan, inf, 0, c, p
TFormVector 1, 2, 3, p, c
TFormNormal 0, 0, 0, 0, 0
TFormNormal 1, 0, 0, p, c
sum# = DeltaYaw(c, k) + DeltaPitch(k, c) + EntityDistance(p, k) + VectorYaw(nan, 0, inf) + VectorPitch(inf, inf, 0)
sum = sum + EntityPitch(c) + EntityYaw(c, True) + EntityRoll(k, True) + EntityX(c, True) + EntityZ(k)
For row = 0 To 3
  For column = 0 To 2
    sum = sum + GetMatElement(k, row, column)
  Next
Next

huge = CreatePivot(k)
PositionEntity huge, 3e38, -3e38, 3e38
ScaleEntity huge, 3e38, 3e38, 3e38
TurnEntity huge, 1e30, -1e30, 1e30
RotateEntity huge, 1e38, 1e38, 1e38, True
sum = sum + EntityX(huge, True) + EntityYaw(huge, True) + GetMatElement(huge, 3, 0)

copy = CopyEntity(p)
ShowEntity copy
HideEntity p
FreeEntity p
FreeEntity copy
DebugLog "survived"

q = CreatePivot()
PositionEntity q, 4, 5, 6
DebugLog "GetMatElement out of range: " + GetMatElement(q, -1, 0) + " " + GetMatElement(q, 0, 3) + " " + GetMatElement(q, 0, -1) + " " + GetMatElement(q, -2147483648, 2147483647)
DebugLog "GetMatElement rows above 2: " + GetMatElement(q, 3, 1) + " " + GetMatElement(q, 100, 2) + " " + GetMatElement(q, 2147483647, 0)
