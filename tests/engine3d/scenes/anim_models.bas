; Third-party animated models (Debian's assimp-testmodels), each at two times of its
; animation, compared with references/anim_models.png. Left: BCN_Epileptic.X, a body
; skinned on a bone hierarchy (24 bones), at frame 0 (standing) and a copy
; (CopyEntity) at frame 7920, half-way (mid-jump). Right: RotatingCube.3DS, a box whose
; rotation keys (relative, cumulative) turn it about its x axis, at frame 0 and a copy at
; frame 150. The program prints the lengths of the two animations, the number of bones
; whether the body's skinned mesh (Torso) has an animator of its own (over its bones),
; and whether the copy of the cube turned (its up axis no longer up).
; expect-stdout: lengths 15840 300 | torso has an animator of its own: 1 | cube turned: 1
; capture-frame: 2
Graphics3D 240, 120, 0, 2
SetBuffer BackBuffer()
camera = CreateCamera()
CameraClsColor camera, 30, 30, 40
CameraRange camera, 0.05, 1000
AmbientLight 110, 110, 110
light = CreateLight(1)
RotateEntity light, 30, -40, 0

body = LoadAnimMesh("/usr/share/assimp/models/X/BCN_Epileptic.X")
ScaleEntity body, 1.6, 1.6, 1.6
PositionEntity body, -2.5, -0.15, 4
other = CopyEntity(body)
PositionEntity other, -1.1, -0.15, 4
SetAnimTime other, AnimLength(body) / 2
torso = FindChild(body, "Torso")

cube = LoadAnimMesh("/usr/share/assimp/models/3DS/RotatingCube.3DS")
ScaleEntity cube, 0.012, 0.012, 0.012
PositionEntity cube, 1.0, 0.1, 4
copy = CopyEntity(cube)
PositionEntity copy, 2.3, 0.1, 4
SetAnimTime copy, 150
box = FindChild(copy, "Box01")
TFormVector 0, 1, 0, box, 0
turned = Abs(TFormedY()) < 0.9 * Sqr(TFormedX() * TFormedX() + TFormedY() * TFormedY() + TFormedZ() * TFormedZ())

DebugLog "lengths " + AnimLength(body) + " " + AnimLength(cube) + " | torso has an animator of its own: " + (AnimLength(torso) = AnimLength(body)) + " | cube turned: " + turned
For frame = 1 To 2
  RenderWorld
  Flip
Next
