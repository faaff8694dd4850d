; Third-party model files (Debian's assimp-testmodels): each loads with LoadMesh, and
; the surfaces and triangles it gives are the file's. testFormatDetection has no
; extension, so no loader takes it.
; expect-stdout: 3DS/CameraRollAnim.3ds: 1 surfaces, 12 triangles
; expect-stdout: 3DS/CameraRollAnimWithChildObject.3ds: 1 surfaces, 24 triangles
; expect-stdout: 3DS/RotatingCube.3DS: 1 surfaces, 12 triangles
; expect-stdout: 3DS/TargetCameraAnim.3ds: 1 surfaces, 12 triangles
; expect-stdout: 3DS/cube_with_diffuse_texture.3DS: 1 surfaces, 12 triangles
; expect-stdout: 3DS/cube_with_specular_texture.3DS: 1 surfaces, 12 triangles
; expect-stdout: 3DS/cubes_with_alpha.3DS: 5 surfaces, 60 triangles
; expect-stdout: 3DS/fels.3ds: 1 surfaces, 768 triangles
; expect-stdout: 3DS/test1.3ds: 3 surfaces, 108 triangles
; expect-stdout: 3DS/testFormatDetection: not loaded
Graphics3D 64, 48, 0, 2
Global root$ = "/usr/share/assimp/models/"

Function Report(name$)
  m = LoadMesh(root + name)
  If m = 0 Then DebugLog name + ": not loaded" : Return
  tris = 0
  For i = 1 To CountSurfaces(m) : tris = tris + CountTriangles(GetSurface(m, i)) : Next
  DebugLog name + ": " + CountSurfaces(m) + " surfaces, " + tris + " triangles"
  FreeEntity m
End Function

Report "3DS/CameraRollAnim.3ds"
Report "3DS/CameraRollAnimWithChildObject.3ds"
Report "3DS/RotatingCube.3DS"
Report "3DS/TargetCameraAnim.3ds"
Report "3DS/cube_with_diffuse_texture.3DS"
Report "3DS/cube_with_specular_texture.3DS"
Report "3DS/cubes_with_alpha.3DS"
Report "3DS/fels.3ds"
Report "3DS/test1.3ds"
Report "3DS/testFormatDetection"
