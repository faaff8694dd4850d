; Colour schemes: colours 1, 4 and 9 of each scheme as its table gives them, any number
; but 1, 2 and 3 giving scheme 0; a scheme change redraws the faces already made (a
; button's face is filled with colour 9); and starting and ending the toolkit again and
; again makes no new objects (the ten scheme colours are made once and outlive the
; toolkit, like every colour object).
; expect-stdout: scheme 0: 42,79,156 0,0,0 3,96,156 | face 3,96,156
; expect-stdout: scheme 1: 42,79,156 80,170,200 3,96,156 | face 3,96,156
; expect-stdout: scheme 2: 188,194,212 139,102,27 158,164,182 | face 158,164,182
; expect-stdout: scheme 3: 75,89,104 139,102,27 74,87,102 | face 74,87,102
; expect-stdout: scheme 7: 42,79,156 0,0,0 3,96,156 | face 3,96,156
; expect-stdout: scheme -1: 42,79,156 0,0,0 3,96,156 | face 3,96,156
; expect-stdout: Active strings :34
; expect-stdout: Active objects :10
; expect-stdout: Unreleased objs:11
; expect-stdout: Active strings :34
; expect-stdout: Active objects :10
; expect-stdout: Unreleased objs:11
Include "../../../game/qgf/qgf.bas"
Graphics3D 320, 240, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
w = qgf_createwindow(10, 10, 200, 100, 1, 5, "Faces", 0, 0)
b.tbutton = Object.tbutton(qgf_createbutton(w, 10, 10, 80, 20, "", 1))
Local numbers%[5]
Restore schemes
For i = 0 To 5
  Read numbers[i]
Next
For i = 0 To 5
  n = numbers[i]
  qgf_initscheme(n)
  face = ReadPixel(40, 10, ImageBuffer(b\image))
  DebugLog "scheme " + n + ": " + Rgb(qgf_color01) + " " + Rgb(qgf_color04) + " " + Rgb(qgf_color09) + " | face " + ((face Shr 16) And 255) + "," + ((face Shr 8) And 255) + "," + (face And 255)
Next
qgf_killqgf()
RuntimeStats
For i = 1 To 3
  qgf_initqgf(2, i)
  qgf_killqgf()
Next
RuntimeStats

Function Rgb$(colour)
  Return qgf_getred(colour) + "," + qgf_getgreen(colour) + "," + qgf_getblue(colour)
End Function

.schemes
Data 0, 1, 2, 3, 7, -1
