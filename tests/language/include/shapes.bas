; Included by include.bas (twice: the second Include is ignored).
Const SIDES = 4
Global included = 1
Function perimeter#(side#)
  Return side * SIDES
End Function
