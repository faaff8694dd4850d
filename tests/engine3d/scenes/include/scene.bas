; Helpers of the rendered-scene tests: a flat quad facing the camera, and pixels checked
; against colours worked out by hand. A hand-worked colour may be a step or two off after
; the device's rounding, so Check prints the expected colour when every channel is within
; 2 and the pixel as it is otherwise, which the expected output then shows.

; A quad from (x0, y0) to (x1, y1), clockwise on screen seen from -z, so its front
; (normal (0, 0, -1)) faces a camera looking along +z; the entity stands at (0, 0, z), so
; that depth sorting, which goes by the model's position, sees its depth.
Function Quad(x0#, y0#, x1#, y1#, z#, r, g, b)
  m = CreateMesh()
  s = CreateSurface(m)
  AddVertex s, x0, y1, 0, 0, 0
  AddVertex s, x1, y1, 0, 1, 0
  AddVertex s, x1, y0, 0, 1, 1
  AddVertex s, x0, y0, 0, 0, 1
  AddTriangle s, 0, 1, 2
  AddTriangle s, 0, 2, 3
  UpdateNormals m
  EntityColor m, r, g, b
  PositionEntity m, 0, 0, z
  Return m
End Function

; The same quad wound the other way: its front faces +z, away from the camera.
Function BackQuad(x0#, y0#, x1#, y1#, z#, r, g, b)
  m = Quad(x0, y0, x1, y1, z, r, g, b)
  FlipMesh m
  Return m
End Function

; Every vertex of the mesh's first surface in one colour and alpha.
Function ColorVertices(m, r, g, b, a# = 1)
  s = GetSurface(m, 1)
  For i = 0 To CountVertices(s) - 1
    VertexColor s, i, r, g, b, a
  Next
End Function

Function Rgb$(x, y)
  c = ReadPixel(x, y)
  Return ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
End Function

Function Check$(x, y, r, g, b)
  c = ReadPixel(x, y)
  If Abs(((c Shr 16) And 255) - r) <= 2 And Abs(((c Shr 8) And 255) - g) <= 2 And Abs((c And 255) - b) <= 2
    Return r + " " + g + " " + b
  EndIf
  Return Rgb(x, y)
End Function

; A texture of one colour (alpha a, 0 to 255), written pixel by pixel so that the alpha
; lands as given.
Function SolidTexture(flags, r, g, b, a = 255)
  t = CreateTexture(8, 8, flags)
  For y = 0 To 7
    For x = 0 To 7
      WritePixel x, y, (a Shl 24) Or (r Shl 16) Or (g Shl 8) Or b, TextureBuffer(t)
    Next
  Next
  Return t
End Function
