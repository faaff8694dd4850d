; Check and CheckAngle compare a command's result with an expected value within a
; tolerance (single-precision results against values computed in double precision) and
; name each mismatch; NaN never passes. The program ends by printing the two counts.
Global checks, mismatches

Function Check(label$, got#, want#)
  checks = checks + 1
  If Not (Abs(got - want) <= 0.0002 * (1 + Abs(want))) Then
    mismatches = mismatches + 1
    DebugLog "mismatch in " + label + ": got " + got + ", want " + want
  EndIf
End Function

; Degrees.
Function CheckAngle(label$, got#, want#)
  checks = checks + 1
  If Not (Abs(got - want) <= 0.01) Then
    mismatches = mismatches + 1
    DebugLog "mismatch in " + label + ": got " + got + ", want " + want
  EndIf
End Function
