; Control flow: both forms of If with ElseIf and Else, Select with several values per
; Case and Default, For with integer, float and negative steps, While, Repeat Until and
; Forever, Exit from the innermost loop, Goto, Gosub and Return, End.
; expect-stdout: good|great|try again
; expect-stdout: Time Trial|Team Play|Relay|Time Trial
; expect-stdout: 1 3 5 7 9|1.0 0.75 0.5 0.25 0.0|3 2 1|none
; expect-stdout: while 3 repeat 0 forever 4
; expect-stdout: exit 5 3
; expect-stdout: setting up
; expect-stdout: sub 2
; expect-stdout: done
Function grade$(score)
  If score > 9
    Return "great"
  ElseIf score > 5 Then
    Return "good"
  Else
    Return "try again"
  EndIf
End Function
Function style$(s)
  Select s
    Case 1
      Return "Team Play"
    Case 2, 4
      Return "Time Trial"
    Default
      Return "Relay"
  End Select
End Function
Function loops$()
  Local a$, b$, c$, d$ = "none"
  For i = 1 To 10 Step 2 : a = a + i + " " : Next
  For f# = 1 To 0 Step -0.25 : b = b + f + " " : Next
  For i = 3 To 1 Step -1 : c = c + i + " " : Next
  For i = 1 To 0 : d = "ran" : Next
  Return Trim(a) + "|" + Trim(b) + "|" + Trim(c) + "|" + d
End Function
Function run()
  If 7 > 5 Then DebugLog grade(7) + "|" + grade(10) + "|" + grade(1) Else DebugLog "wrong"
  DebugLog style(2) + "|" + style(1) + "|" + style(3) + "|" + style(4)
  DebugLog loops()
  n = 0
  While n < 3 : n = n + 1 : Wend
  m = n
  Repeat : m = m - 1 : Until m = 0
  k = 0
  Repeat
    k = k + 1
    If k = 4 Then Exit
  Forever
  DebugLog "while " + n + " repeat " + m + " forever " + k
  For i = 1 To 10
    For j = 1 To 10
      If j = 3 Then Exit
    Next
    If i = 5 Then Exit
  Next
  DebugLog "exit " + i + " " + j
End Function
run()
Gosub setup
x = 1
Gosub twice
Goto finish
DebugLog "skipped"
.setup
  DebugLog "setting up"
  Return
.twice
  x = x * 2
  DebugLog "sub " + x
  Return
.finish
DebugLog "done"
End
DebugLog "after End"
