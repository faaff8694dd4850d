; The best-scores file "SCORES.INI" in the current folder: for characters 1 to 8 in turn,
; the last score, the best score and the most parcels delivered in one game, each a
; signed 32-bit little-endian integer (96 bytes, no header). The file is optional; a
; short one gives what ReadInt gives at the end of a file (zeros for missing bytes).
;
; A game's result is written safely: the 96 bytes go into a temporary file beside it,
; which the runtime's CopyFile puts in place by a rename (the old file stays whole until
; then), and the temporary file is deleted. A file that cannot be written keeps its
; values and nothing is said. Needs characters.bas.

Dim lastscoredata(8), topscore(8), bestparcelsdata(8)

Global scores_file$ = "SCORES.INI"
Global scores_temporary$ = "SCORES.INI.new"

; Zeros from the program's data, then the file's values when it can be read. ReadFile,
; not OpenFile: a read-only file is still read.
Function scores_read()
  Restore scoredata
  For i = 0 To 8
    Read lastscoredata(i), topscore(i), bestparcelsdata(i)
  Next
  If FileType(scores_file) <> 1 Then Return
  file = ReadFile(scores_file)
  If file = 0 Then Return
  For i = 1 To 8
    lastscoredata(i) = ReadInt(file)
    topscore(i) = ReadInt(file)
    bestparcelsdata(i) = ReadInt(file)
  Next
  CloseFile file
End Function

; One player's game into the row of the character of that name (none for "No player 1/2").
Function scores_record(name$, score, delivered)
  For i = 1 To 8
    If name = charactername(i)
      lastscoredata(i) = score
      If delivered > bestparcelsdata(i) Then bestparcelsdata(i) = delivered
      If topscore(i) < score Then topscore(i) = score
    EndIf
  Next
End Function

Function scores_write()
  If FileType(scores_temporary) = 2 Then Return
  file = WriteFile(scores_temporary)
  If file = 0 Then Return
  For i = 1 To 8
    WriteInt file, lastscoredata(i)
    WriteInt file, topscore(i)
    WriteInt file, bestparcelsdata(i)
  Next
  CloseFile file
  If FileSize(scores_temporary) = 96 Then CopyFile scores_temporary, scores_file
  DeleteFile scores_temporary
End Function

.scoredata
; index 0 (unused) and characters 1 to 8: last score, best score, best parcels
Data 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
