; Flurrow's archive read the game's way: one entry at a time, extracted by the velmar library
; into the run's private temp folder with the game key, then loaded from there and deleted.
; FLURROW_ARCHIVE names the packed archive, FLURROW_MANIFEST the table of its entries.
Global gameKey$ = "0A19C6D5E3B2F7A0C4E91"
Global archive$ = GetEnv("FLURROW_ARCHIVE")
Global extractDir$ = SystemProperty("tempdir")
If Right(extractDir, 1) <> "/" Then extractDir = extractDir + "/"

; The extracted file's path, or "" when the entry cannot be extracted.
Function Extract$(name$)
  If VLMExtractOneFile(archive, name, extractDir, gameKey) <> 1 Then Return ""
  Return extractDir + name
End Function

; Part n (from 0) of a line of fields separated by sep.
Function Part$(line$, n, sep$)
  For i = 1 To n
    at = Instr(line, sep)
    If at = 0 Then Return ""
    line = Mid(line, at + Len(sep))
  Next
  at = Instr(line, sep)
  If at = 0 Then Return line
  Return Left(line, at - 1)
End Function
