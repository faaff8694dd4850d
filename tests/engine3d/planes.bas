; Planes. The camera 1 unit above a plane, looking level, range 1 to 20: the plane is
; drawn as far as the far rectangle, so a pixel row d pixels below the centre (80 pixels
; a unit of tangent) shows it only when 80 / d <= 20, from row 64 down; row 62 shows the
; clear colour. One segment: the far rectangle is one cell, cut by the plane into a
; quadrilateral, 2 triangles; two segments: the upper cells lie above the plane, the
; lower two give 2 triangles each. A camera at or below the plane draws nothing. With
; linear fog from 1 to 10, the far rows are the fog colour and the near ones mixed. A
; copy of a plane of 4 segments draws its 8 lower cells (16 triangles) beside a new plane
; of one segment (2) through a device mesh of its own.
; expect-stdout: level: row 62 0 0 80 | row 66 0 255 0 | row 119 0 255 0 | above 0 0 80
; expect-stdout: triangles: 2 with 1 segment, 4 with 2
; expect-stdout: below: 0 | on: 0 | turned over: 2
; expect-stdout: fog: far 255 0 0 | near mixed
; expect-stdout: copies: 18 triangles | 0 255 0
Graphics3D 160, 120, 0, 2

Function Rgb$(x, y)
  c = ReadPixel(x, y)
  Return ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
End Function

camera = CreateCamera()
PositionEntity camera, 0, 1, 0
CameraRange camera, 1, 20
CameraClsColor camera, 0, 0, 80
plane = CreatePlane()
EntityColor plane, 0, 255, 0
EntityFX plane, 1
RenderWorld
DebugLog "level: row 62 " + Rgb(80, 62) + " | row 66 " + Rgb(80, 66) + " | row 119 " + Rgb(80, 119) + " | above " + Rgb(80, 40)
one = TrisRendered()
FreeEntity plane
plane = CreatePlane(2)
EntityColor plane, 0, 255, 0
EntityFX plane, 1
RenderWorld
DebugLog "triangles: " + one + " with 1 segment, " + TrisRendered() + " with 2"

PositionEntity camera, 0, -1, 0
RenderWorld
line$ = "below: " + TrisRendered()
PositionEntity camera, 0, 0, 0
RenderWorld
line = line + " | on: " + TrisRendered()
; Upside down, the plane faces -y: the camera below it sees it.
PositionEntity camera, 0, -1, 0
FreeEntity plane
plane = CreatePlane()
RotateEntity plane, 0, 0, 180
RenderWorld
DebugLog line + " | turned over: " + TrisRendered()
FreeEntity plane

PositionEntity camera, 0, 1, 0
plane = CreatePlane(4)
EntityColor plane, 0, 255, 0
EntityFX plane, 1
CameraFogMode camera, 1
CameraFogRange camera, 1, 10
CameraFogColor camera, 255, 0, 0
RenderWorld
c = ReadPixel(80, 110)
r = (c Shr 16) And 255 : g = (c Shr 8) And 255
If r > 0 And r < 128 And g > 128 And g < 255 Then near$ = "mixed" Else near = Rgb(80, 110)
DebugLog "fog: far " + Rgb(80, 66) + " | near " + near
CameraFogMode camera, 0

copy = CopyEntity(plane)
FreeEntity plane
plane = CreatePlane()
RenderWorld
DebugLog "copies: " + TrisRendered() + " triangles | " + Rgb(80, 100)
End
