; Arrays: several dimensions, re-creation by a repeated Dim, strings and objects as
; elements (released with the array), bounds computed at run time; vectors.
; expect-stdout: 7 0 19
; expect-stdout: first second 2
; expect-stdout: 0 81
; expect-stdout: 12.5 1
; expect-stdout: 9 45
; expect-stdout: 2.5 2.5 6
; expect-stdout: Active strings :0
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Type Gift
  Field x#
End Type
Dim grid(3, 4), names$(10)
Dim gifts.Gift(10)
Global totals%[3]
Function fill(n)
  Dim cube(n, n, n)
  For i = 0 To n : For j = 0 To n : For k = 0 To n
    cube(i, j, k) = i * 100 + j * 10 + k
  Next : Next : Next
  Return cube(1, 2, 3) - cube(0, 2, 3) + cube(n, n, n) Mod 10
End Function
Function run()
  grid(1, 2) = 7
  grid(3, 4) = grid(1, 2) + 12
  DebugLog grid(1, 2) + " " + grid(0, 0) + " " + grid(3, 4)
  names(0) = "first" : names(10) = "second"
  DebugLog names(0) + " " + names(10) + " " + Len(names(1) + "ab")
  Dim grid(8, 8)
  grid(8, 8) = 81
  DebugLog grid(1, 2) + " " + grid(8, 8)
  gifts(0) = New Gift
  gifts(0)\x = 12.5
  gifts(1) = gifts(0)
  DebugLog gifts(1)\x + " " + (gifts(2) = Null)
  Local sum
  For i = 0 To 9 : sum = sum + i : Next
  DebugLog (fill(3) - 94) + " " + sum
  Local v#[2]
  v[2] = 2.5 : j = 2
  totals[0] = v[j] * 2 + 1
  DebugLog v[2] + " " + v[j] + " " + totals[0]
  Dim names$(1)
  Delete Each Gift
  Dim gifts.Gift(0)
End Function
run()
RuntimeStats
