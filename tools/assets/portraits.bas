; The eight characters' portraits and the menu header, rendered by the engine. Run headless on
; the fixed clock with QUENDEL_CAPTURE: frames 1 to 8 hold the characters in order in the
; 256 x 256 viewport at the top left, frame 9 the header in the 1024 x 120 viewport there.
; portraits.py crops, scales and letters them. ASSETS names the folder holding the packed
; tree model and its textures, which stand in the header's scene.
Graphics3D 1024, 256, 0, 2
SeedRnd 1225

AmbientLight 95, 95, 105
key = CreateLight(1)
RotateEntity key, 30, -35, 0
fill = CreateLight(1)
RotateEntity fill, 5, 150, 0
LightColor fill, 90, 90, 120

camera = CreateCamera()
CameraViewport camera, 0, 0, 256, 256
PositionEntity camera, 0, 0, -10
CameraZoom camera, 4

Global figure   ; the pivot holding the character being built

Const kSphere = 1, kCone = 2, kCylinder = 3, kCube = 4

; One primitive of the current character: placed, scaled and coloured; shininess gives the
; round shapes a highlight.
Function Shape(kind, x#, y#, z#, sx#, sy#, sz#, r, g, b)
  Select kind
    Case kSphere : e = CreateSphere(16, figure)
    Case kCone : e = CreateCone(16, True, figure)
    Case kCylinder : e = CreateCylinder(16, True, figure)
    Default : e = CreateCube(figure)
  End Select
  PositionEntity e, x, y, z
  ScaleEntity e, sx, sy, sz
  EntityColor e, r, g, b
  EntityShininess e, 0.3
  Return e
End Function

Function Turned(e, pitch#, yaw#, roll#)
  RotateEntity e, pitch, yaw, roll
  Return e
End Function

; Two dark eyes with a glint each, looking at the camera.
Function Eyes(y#, gap#, z#, size#)
  For side = -1 To 1 Step 2
    Shape(kSphere, side * gap, y, z, size, size * 1.2, size * 0.6, 25, 20, 30)
    glint = Shape(kSphere, side * gap - size * 0.3, y + size * 0.35, z - size * 0.5, size * 0.3, size * 0.3, size * 0.2, 255, 255, 255)
    EntityFX glint, 1
  Next
End Function

; A smile: small dark beads along a downward arc.
Function Smile(y#, width#, z#, bead#, r, g, b)
  For k = -3 To 3
    a# = k * 15
    Shape(kSphere, Sin(a) * width, y - Cos(a) * width * 0.45 + width * 0.45, z, bead, bead, bead * 0.6, r, g, b)
  Next
End Function

Function Snowman()   ; Tinsel Tom
  PositionEntity figure, 0, -0.35, 0
  Shape(kSphere, 0, -2.6, 0.6, 1.9, 1.9, 1.9, 245, 248, 255)
  Shape(kSphere, 0, 0.1, 0, 1.35, 1.35, 1.35, 245, 248, 255)
  Eyes(0.45, 0.45, -1.2, 0.14)
  Turned(Shape(kCone, 0, 0.05, -1.7, 0.16, 0.55, 0.16, 250, 130, 30), -90, 0, 0)
  Smile(-0.35, 0.5, -1.25, 0.07, 30, 30, 40)
  Shape(kCylinder, 0, -1.05, 0.1, 1.35, 0.2, 1.35, 235, 190, 40)     ; the tinsel scarf
  Turned(Shape(kCube, 0.7, -1.6, -0.9, 0.22, 0.55, 0.08, 225, 175, 30), 0, 0, 15)
  Shape(kCylinder, 0, 1.25, 0, 1.2, 0.08, 1.2, 40, 40, 60)           ; the hat's brim
  Shape(kCylinder, 0, 1.85, 0, 0.8, 0.6, 0.8, 40, 40, 60)
  Shape(kCylinder, 0, 1.45, 0, 0.82, 0.12, 0.82, 200, 30, 40)
  Return 3
End Function

Function Sprout()
  Shape(kSphere, 0, -0.3, 0, 1.85, 1.75, 1.7, 130, 200, 80)
  For k = 0 To 5   ; leaves wrapped round it
    leaf = Shape(kSphere, Sin(k * 60 + 20) * 1.2, -0.5 + (k Mod 2) * 0.5, Cos(k * 60 + 20) * 1.2 * 0.8 + 0.3, 1.0, 1.3, 0.35, 80, 150, 50)
    Turned(leaf, 20, k * 60 + 20, 0)
  Next
  Shape(kCylinder, 0, 1.5, 0.2, 0.18, 0.35, 0.18, 100, 150, 60)
  Eyes(0.0, 0.55, -1.6, 0.2)
  Smile(-0.65, 0.6, -1.55, 0.09, 30, 60, 20)
  Return 4
End Function

Function Pudding()
  Shape(kSphere, 0, -0.6, 0, 2.0, 1.75, 1.9, 120, 65, 40)
  Shape(kSphere, 0, 0.55, 0, 1.75, 0.7, 1.7, 250, 248, 235)        ; the custard
  For k = 0 To 5
    Shape(kSphere, Sin(k * 60) * 1.5, 0.1, Cos(k * 60) * 1.4, 0.35, 0.55, 0.35, 250, 248, 235)
  Next
  Turned(Shape(kSphere, -0.45, 1.3, 0, 0.6, 0.14, 0.28, 40, 130, 50), 0, 0, 25)
  Turned(Shape(kSphere, 0.45, 1.3, 0, 0.6, 0.14, 0.28, 40, 130, 50), 0, 0, -25)
  Shape(kSphere, -0.15, 1.45, -0.15, 0.2, 0.2, 0.2, 210, 25, 35)
  Shape(kSphere, 0.18, 1.45, -0.15, 0.2, 0.2, 0.2, 210, 25, 35)
  Eyes(-0.55, 0.6, -1.75, 0.2)
  Smile(-1.2, 0.6, -1.65, 0.09, 250, 240, 220)
  Return 5
End Function

Function Nutcracker()
  Shape(kCylinder, 0, 1.55, 0, 1.15, 0.95, 1.15, 40, 40, 110)       ; the tall hat
  Shape(kCylinder, 0, 0.65, 0, 1.2, 0.16, 1.2, 230, 190, 40)
  Shape(kSphere, 0, 2.65, -0.6, 0.25, 0.25, 0.25, 230, 190, 40)
  Shape(kCube, 0, -0.35, 0, 1.05, 0.95, 1.0, 250, 215, 180)          ; the face
  Eyes(-0.05, 0.45, -1.02, 0.15)
  Shape(kSphere, 0, -0.35, -1.05, 0.18, 0.16, 0.12, 230, 120, 110)
  Shape(kCube, 0, -1.05, -1.02, 0.75, 0.3, 0.08, 250, 250, 250)      ; the white beard and teeth
  Shape(kCube, 0, -0.95, -1.1, 0.45, 0.06, 0.05, 30, 20, 30)
  Shape(kCube, 0, -2.4, 0, 1.45, 0.9, 1.0, 200, 30, 40)               ; the red coat
  Shape(kCube, 0, -2.4, -1.02, 0.12, 0.9, 0.04, 230, 190, 40)
  Return 6
End Function

Function Robin()
  Shape(kSphere, 0, -0.3, 0, 2.0, 1.9, 1.8, 140, 95, 60)
  Shape(kSphere, 0, -0.85, -0.75, 1.35, 1.15, 1.1, 235, 85, 40)      ; the red breast
  Eyes(0.55, 0.65, -1.5, 0.2)
  Turned(Shape(kCone, 0, 0.05, -1.9, 0.22, 0.45, 0.22, 240, 180, 40), -90, 0, 0)
  Shape(kSphere, 0, 1.65, 0.2, 0.35, 0.3, 0.3, 140, 95, 60)
  Return 7
End Function

Function Yeti()
  For k = 0 To 17   ; shaggy fur all round
    Shape(kSphere, Sin(k * 20) * 1.8, Cos(k * 20) * 1.8 - 0.2, 0.4, 0.7, 0.7, 0.7, 235, 240, 252)
  Next
  Shape(kSphere, 0, -0.2, 0, 1.95, 1.95, 1.6, 240, 244, 252)
  Shape(kSphere, 0, -0.2, -0.9, 1.25, 1.2, 0.8, 150, 180, 230)       ; the pale blue face
  Eyes(0.15, 0.45, -1.6, 0.17)
  Shape(kCube, 0, -0.85, -1.55, 0.5, 0.13, 0.1, 30, 30, 50)
  Shape(kCube, -0.2, -0.7, -1.62, 0.09, 0.08, 0.05, 252, 252, 252)
  Shape(kCube, 0.2, -0.7, -1.62, 0.09, 0.08, 0.05, 252, 252, 252)
  Return 8
End Function

Function Gingerbread()
  Shape(kSphere, 0, 1.05, 0, 1.15, 1.1, 0.35, 190, 110, 50)
  Shape(kSphere, 0, -1.6, 0, 1.25, 1.6, 0.35, 190, 110, 50)
  Turned(Shape(kSphere, -1.35, -0.85, 0, 0.95, 0.4, 0.3, 190, 110, 50), 0, 0, -25)
  Turned(Shape(kSphere, 1.35, -0.85, 0, 0.95, 0.4, 0.3, 190, 110, 50), 0, 0, 25)
  Eyes(1.25, 0.38, -0.35, 0.13)
  Smile(0.6, 0.45, -0.36, 0.07, 250, 250, 250)
  For k = 0 To 2
    Shape(kSphere, 0, -0.75 - k * 0.6, -0.33, 0.17, 0.17, 0.08, 220, 40, 60)
  Next
  Return 9
End Function

Function Elf()   ; Holly Jolly
  Shape(kSphere, 0, -0.6, 0, 1.5, 1.55, 1.4, 250, 215, 180)
  Turned(Shape(kCone, -1.65, -0.3, 0, 0.25, 0.55, 0.12, 245, 200, 165), 0, 0, 70)
  Turned(Shape(kCone, 1.65, -0.3, 0, 0.25, 0.55, 0.12, 245, 200, 165), 0, 0, -70)
  Turned(Shape(kCone, 0.35, 1.75, 0.2, 1.45, 1.6, 1.4, 40, 150, 70), 0, 0, -18)   ; the hat
  Shape(kCylinder, 0, 0.55, 0, 1.55, 0.22, 1.45, 250, 250, 250)
  Turned(Shape(kSphere, -0.85, 0.95, -1.1, 0.38, 0.14, 0.1, 30, 120, 50), 0, 0, 30)
  Turned(Shape(kSphere, -0.35, 0.95, -1.2, 0.38, 0.14, 0.1, 30, 120, 50), 0, 0, -30)
  Shape(kSphere, -0.6, 0.85, -1.3, 0.15, 0.15, 0.15, 210, 20, 30)
  Eyes(-0.35, 0.5, -1.3, 0.15)
  Shape(kSphere, -0.85, -0.9, -1.15, 0.25, 0.18, 0.1, 245, 150, 150)
  Shape(kSphere, 0.85, -0.9, -1.15, 0.25, 0.18, 0.1, 245, 150, 150)
  Smile(-1.05, 0.5, -1.38, 0.08, 60, 20, 30)
  Return 10
End Function

; Each character on a backdrop colour of its own, in the order of image001 to image008.
Data 110, 160, 230,  240, 220, 120,  180, 220, 200,  200, 170, 230
Data 170, 220, 120,  60, 80, 150,  250, 190, 200,  240, 160, 90
For character = 1 To 8
  Read r, g, b
  CameraClsColor camera, r, g, b
  figure = CreatePivot()
  Select character
    Case 1 : Snowman()
    Case 2 : Sprout()
    Case 3 : Pudding()
    Case 4 : Nutcracker()
    Case 5 : Robin()
    Case 6 : Yeti()
    Case 7 : Gingerbread()
    Case 8 : Elf()
  End Select
  RenderWorld
  Flip
  FreeEntity figure
Next

; The header: the game's world at night seen wide and low, fogged towards the sky colour: the
; snowfield, two big trees at the thirds (the middle stays clear for the lettering), small trees,
; snowmen and snowballs about.
CameraViewport camera, 0, 0, 1024, 120
CameraZoom camera, 1
CameraClsColor camera, 30, 45, 100
CameraRange camera, 1, 1200
CameraFogMode camera, 1
CameraFogColor camera, 30, 45, 100
CameraFogRange camera, 250, 900
PositionEntity camera, 0, 30, -150
RotateEntity camera, 1, 0, 0
RotateEntity key, 40, -20, 0
AmbientLight 120, 120, 150

ground = CreatePlane()
EntityColor ground, 235, 240, 255
tree = LoadMesh(GetEnv("ASSETS") + "/xmastree002.q3d")
If tree = 0 Then RuntimeError "header: cannot load the tree from " + GetEnv("ASSETS")
ScaleEntity tree, 0.25, 0.25, 0.25
PositionEntity tree, -215, 0, 230
other = CopyEntity(tree)
PositionEntity other, 235, 0, 280
TurnEntity other, 0, 140, 0
For k = 0 To 39   ; small trees, thinning out in the middle
  side = 1 - 2 * (k Mod 2)
  x# = side * Rnd(70, 520)
  z# = Rnd(90, 420)
  small = CreatePivot()
  For tier = 0 To 2
    layer = CreateCone(12, True, small)
    PositionEntity layer, 0, 5 + tier * 4, 0
    ScaleEntity layer, 5 - tier * 1.3, 4, 5 - tier * 1.3
    EntityColor layer, 30, 110 - tier * 10, 60
  Next
  PositionEntity small, x, 0, z
  s# = Rnd(1.4, 2.4)
  ScaleEntity small, s, s, s
Next
For k = 0 To 3   ; snowmen
  man = CreatePivot()
  body = CreateSphere(12, man) : PositionEntity body, 0, 3, 0 : ScaleEntity body, 3, 3, 3
  head = CreateSphere(12, man) : PositionEntity head, 0, 7.5, 0 : ScaleEntity head, 2, 2, 2
  nose = CreateCone(8, True, man) : PositionEntity nose, 0, 7.5, -2.3 : ScaleEntity nose, 0.3, 1, 0.3
  RotateEntity nose, -90, 0, 0 : EntityColor nose, 250, 130, 30
  PositionEntity man, (1 - 2 * (k Mod 2)) * Rnd(110, 260), 0, Rnd(70, 160)
  ScaleEntity man, 2, 2, 2
Next
For k = 0 To 5   ; snowballs rolled across the field
  ball = CreateSphere(12)
  PositionEntity ball, (1 - 2 * (k Mod 2)) * Rnd(60, 200), 3.6, Rnd(-40, 80)
  ScaleEntity ball, 3.6, 3.6, 3.6
  EntityShininess ball, 0.4
Next
RenderWorld
Flip
End
