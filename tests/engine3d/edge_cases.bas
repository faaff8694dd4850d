; The cases that decide the conventions: yaw 90 turns +z to -x, pitch 30 turns +z to
; (0, -0.5, 0.866), MoveEntity goes along the entity's own axes and TranslateEntity
; along its parent's, a child under a yawed parent, EntityParent keeping the world or the
; local position, GetChild out of range, FindChild finding the entity itself, DeltaYaw of
; a target straight behind, FreeEntity 0; and Graphics3D drawing to the back buffer.
; expect-stdout: Graphics3D: 320 240 1
; expect-stdout: GetChild out of range: 0 0 0
; expect-stdout: FindChild of its own name: 1
; expect-stdout: DeltaYaw behind is negative: 1
; expect-stdout: FreeEntity 0: nothing happened
; expect-stdout: 23 checks, 0 mismatches
Include "include/check.bas"
Graphics3D 320, 240, 0, 2
DebugLog "Graphics3D: " + GraphicsWidth() + " " + GraphicsHeight() + " " + (GraphicsBuffer() = BackBuffer())

e = CreatePivot()
RotateEntity e, 0, 90, 0
CheckAngle "yaw 90: EntityYaw", EntityYaw(e), 90
Check "yaw 90: k.x", GetMatElement(e, 2, 0), -1
Check "yaw 90: k.y", GetMatElement(e, 2, 1), 0
Check "yaw 90: k.z", GetMatElement(e, 2, 2), 0

RotateEntity e, 30, 0, 0
Check "pitch 30: k.x", GetMatElement(e, 2, 0), 0
Check "pitch 30: k.y", GetMatElement(e, 2, 1), -0.5
Check "pitch 30: k.z", GetMatElement(e, 2, 2), 0.8660254
CheckAngle "pitch 30: EntityPitch", EntityPitch(e), 30

m = CreatePivot()
RotateEntity m, 0, 90, 0
MoveEntity m, 0, 0, 1
Check "MoveEntity after yaw 90: x", EntityX(m), -1
Check "MoveEntity after yaw 90: z", EntityZ(m), 0
t = CreatePivot()
RotateEntity t, 0, 90, 0
TranslateEntity t, 0, 0, 1
Check "TranslateEntity after yaw 90: x", EntityX(t), 0
Check "TranslateEntity after yaw 90: z", EntityZ(t), 1

p = CreatePivot()
PositionEntity p, 5, 0, 0
RotateEntity p, 0, 90, 0
c = CreatePivot(p)
PositionEntity c, 0, 0, 10
Check "child of a yawed parent: x", EntityX(c, True), -5
Check "child of a yawed parent: y", EntityY(c, True), 0
Check "child of a yawed parent: z", EntityZ(c, True), 0

q = CreatePivot()
PositionEntity q, 3, -4, 5
RotateEntity q, 10, 20, 30
ScaleEntity q, 2, 0.5, 3
worldX# = EntityX(c, True)
EntityParent c, q
Check "EntityParent global: world x kept", EntityX(c, True), worldX
Check "EntityParent global: world z kept", EntityZ(c, True), 0
localX# = EntityX(c)
EntityParent c, p, False
Check "EntityParent local: local x kept", EntityX(c), localX
Check "EntityParent local: parent", GetParent(c) = p, 1
; reparenting to the same parent changes nothing
EntityParent c, p
Check "EntityParent to the same parent: local x", EntityX(c), localX

DebugLog "GetChild out of range: " + GetChild(p, 0) + " " + GetChild(p, CountChildren(p) + 1) + " " + GetChild(q, 1)
NameEntity p, "the parent"
DebugLog "FindChild of its own name: " + (FindChild(p, "the parent") = p)

s = CreatePivot()
target = CreatePivot()
PositionEntity target, 0, 0, -10
CheckAngle "DeltaYaw behind", DeltaYaw(s, target), -180
DebugLog "DeltaYaw behind is negative: " + (DeltaYaw(s, target) < 0)
CheckAngle "DeltaYaw of itself", DeltaYaw(s, s), 0
CheckAngle "DeltaPitch of a level target", DeltaPitch(s, p), 0

FreeEntity 0
DebugLog "FreeEntity 0: nothing happened"
DebugLog checks + " checks, " + mismatches + " mismatches"
