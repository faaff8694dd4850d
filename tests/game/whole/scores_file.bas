; Reads "SCORES.INI" from the current folder, logs the 24 values as read, records one
; game and writes the file. The command line is the game: "name1|score1|delivered1|
; name2|score2|delivered2". scores_test.py runs it in prepared folders and checks the
; log and the bytes against its own reading of the rules.
Include "../../../game/characters.bas"
Include "../../../game/scores.bas"

Function part$(text$, n)
  For i = 1 To n - 1
    text = Mid(text, Instr(text, "|") + 1)
  Next
  If Instr(text, "|") > 0 Then text = Left(text, Instr(text, "|") - 1)
  Return text
End Function

characters_init()
scores_read()
values$ = ""
For i = 1 To 8
  values = values + " " + lastscoredata(i) + " " + topscore(i) + " " + bestparcelsdata(i)
Next
DebugLog "read" + values
; The host quotes an argument with blanks; the quotes are not part of the game.
game$ = Replace(CommandLine(), Chr(34), "")
scores_record(part(game, 1), Int(part(game, 2)), Int(part(game, 3)))
scores_record(part(game, 4), Int(part(game, 5)), Int(part(game, 6)))
scores_write()
