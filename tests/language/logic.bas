; Comparisons give 1 or 0; And, Or and Xor are bitwise; Not is logical; conditions take
; the truth of floats, strings and objects.
; expect-stdout: 1 0 1 1 0 1
; expect-stdout: 2 7 5 1 0 0
; expect-stdout: 1 1 0 1 0
; expect-stdout: both
; expect-stdout: float true
; expect-stdout: string true
; expect-stdout: not empty
; expect-stdout: 1 0 1 0 1 1
Function run()
  a = 3 : b = 2
  DebugLog (a > b) + " " + (a < b) + " " + (a >= 3) + " " + (a <> b) + " " + (a = b) + " " + (b <= a)
  six = 6
  DebugLog (six And 3) + " " + (six Or 1) + " " + (six Xor 3) + " " + (Not 0) + " " + (Not 5) + " " + (Not six)
  DebugLog ("abc" < "abd") + " " + ("ab" < "abc") + " " + ("abc" < "ab") + " " + ("b" > "a") + " " + ("" <> "")
  f = 0
  If a > b And Not f Then DebugLog "both"
  x# = 0.5
  If x Then DebugLog "float true"
  s$ = "x"
  If s Then DebugLog "string true"
  If Not (s = "") Then DebugLog "not empty"
  If 1 And 2 Then DebugLog "bitwise 1 And 2 is 0, so this does not print"
  ; float comparisons, mixed with integers
  h# = 1.5
  DebugLog (h > 1) + " " + (h < 1) + " " + (h = 1.5) + " " + (h <> 1.5) + " " + (2 >= h) + " " + (h <= h)
End Function
run()
