; Third-party model files (Debian's assimp-testmodels): each loads with LoadMesh, and
; the surfaces and triangles it gives are the file's. testFormatDetection and
; OV_GetNextToken have no extension, so no loader takes them; the compressed X file
; ("bzip") holds the same cube as the binary one; an MD2 file is no mesh (LoadMD2 reads
; it).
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
; expect-stdout: X/BCN_Epileptic.X: 1 surfaces, 5126 triangles
; expect-stdout: X/Testwuson.X: 1 surfaces, 3732 triangles
; expect-stdout: X/anim_test.x: 1 surfaces, 840 triangles
; expect-stdout: X/fromtruespace_bin32.x: 1 surfaces, 6656 triangles
; expect-stdout: X/kwxport_test_cubewithvcolors.x: 3 surfaces, 12 triangles
; expect-stdout: X/test.x: 1 surfaces, 12 triangles
; expect-stdout: X/test_cube_binary.x: 1 surfaces, 12 triangles
; expect-stdout: X/test_cube_compressed.x: 1 surfaces, 12 triangles
; expect-stdout: X/test_cube_text.x: 1 surfaces, 12 triangles
; expect-stdout: X/OV_GetNextToken: not loaded
; expect-stdout: MD2/sydney.md2: not loaded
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
Report "X/BCN_Epileptic.X"
Report "X/Testwuson.X"
Report "X/anim_test.x"
Report "X/fromtruespace_bin32.x"
Report "X/kwxport_test_cubewithvcolors.x"
Report "X/test.x"
Report "X/test_cube_binary.x"
Report "X/test_cube_compressed.x"
Report "X/test_cube_text.x"
Report "X/OV_GetNextToken"
Report "MD2/sydney.md2"
