; String building: texts grown one character at a time, joined and measured.
Function build()
  total = 0
  For round = 1 To 20000
    s$ = ""
    For i = 1 To 60
      s = s + Chr(65 + i Mod 26)
    Next
    total = total + Len(s) + Asc(s)
  Next
  Return total
End Function
t = MilliSecs()
r = build()
DebugLog "ms " + (MilliSecs() - t) + " result " + r
