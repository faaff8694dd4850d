; test program
Type Gift
  Field x#, y#, name$
  Field link.Gift
  Field slots%[4]
End Type
Global score = 0, title$ = "Flurrow"
Const TICKS = 70, PERIOD = 1000 / TICKS
Dim gifts.Gift(10)
Function add%(a, b# = 1.5, c$ = "")
  Return a + b
End Function
g.Gift = New Gift
g\x = 3 : g\slots[2] = 7
gifts(1) = g
For p.Gift = Each Gift
  DebugLog p\name + " at " + p\x
Next
For i = 1 To 10 Step 2
  score = score + add(i)
  If i > 5 Then Exit
Next
Select score
  Case 1, 2 : DebugLog "small"
  Default : DebugLog "big"
  Case 3
    DebugLog "three"
End Select
t = MilliSecs()
Text 10, 20, "Score: " + score
Restore messages
Read a$, b
.messages
Data "hello", 1.5, -3
x# = 2 ^ 3 : y = 7 Mod 3 : z = 1000 / 70 : w# = 7.5 Mod 2
If Not KeyHitless Then DebugLog "x"
Print
Cls
Color 255, 0, 0
Delete Each Gift
