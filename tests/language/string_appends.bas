; Release builds compile `s = s + ...` on a local string as an extension of s's own text
; (no copy), when nothing else in the value reads s. The texts must be those of the plain
; joins: from an empty string, in chains with calls, for parameters, in loops; and where
; the value reads s again, or s is global and a called function reads it, the plain way.
; No string may be lost or released twice (the counts at the end).
; expect-stdout: BCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ 35
; expect-stdout: ab-ab-ab-ab- 12 | ab-ab | x1x2 | start:1:2:3
; expect-stdout: [p!] [q!] | old new | aa3 | g:1:3:5
; expect-stdout: 5050 45
; expect-stdout: Active strings :1
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Global g$
Function piece$(n)
  Return ":" + n
End Function
Function lengthOfG()  ; reads the global while it is being extended
  Return Len(g)
End Function
Function letters$(n)
  For i = 1 To n
    s$ = s + Chr(65 + i Mod 26)
  Next
  Return s
End Function
Function doubled$()
  s$ = "ab-"
  s = s + s
  s = s + s
  Return s + " " + Len(s)
End Function
Function mirrored$()  ; reads s after the first join
  s$ = "ab"
  s = s + "-" + s
  Return s
End Function
Function numbered$()
  For i = 1 To 2 : t$ = t + "x" + i : Next
  Return t
End Function
Function chain$()
  c$ = "start"
  For i = 1 To 3 : c = c + piece(i) + "" : Next
  Return c
End Function
Function param$(p$)
  p = p + "!"
  Return "[" + p + "]"
End Function
Function kept$()
  s$ = "old"
  t$ = s
  s = s + " new"
  Return t + " " + Mid(s, 5)
End Function
Function selfLength$()
  s$ = "aa"
  s = s + Len(s + "x")
  Return s
End Function
Function total$()
  For i = 1 To 100
    n$ = n + i + ","
  Next
  sum = 0 : v = 0
  For k = 1 To Len(n)
    If Mid(n, k, 1) = "," Then sum = sum + v : v = 0 Else v = v * 10 + Int(Mid(n, k, 1))
  Next
  For i = 1 To 9 : d$ = d + i : Next
  digits = 0
  For k = 1 To Len(d) : digits = digits + Int(Mid(d, k, 1)) : Next
  Return sum + " " + digits
End Function
DebugLog letters(35) + " " + Len(letters(35))
DebugLog doubled() + " | " + mirrored() + " | " + numbered() + " | " + chain()
g = "g"
For i = 1 To 3 : g = g + ":" + lengthOfG() : Next
DebugLog param("p") + " " + param("q") + " | " + kept() + " | " + selfLength() + " | " + g
DebugLog total()
RuntimeStats
