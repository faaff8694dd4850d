; What the game-library tests share: each runs in its own private TEMP (the runner sets
; TEMP empty, so the host makes a fresh folder), works in a "game" folder inside it with
; a copy of the test archive as "DATAS.VLM", and looks into folders to see what a load
; left behind.

Global fixtures$ = GetEnv("GAME_FIXTURES") + "/"

; Makes TEMP/game the current folder, holding the archive ARCHIVE$ of the fixtures as
; "DATAS.VLM", and an empty extraction folder "out".
Function enter_workspace(archive$ = "assets.vlm")
  Local temp$ = GetEnv("TEMP")
  If temp = "" Then RuntimeError "the test needs a TEMP folder"
  CreateDir temp + "/game"
  ChangeDir temp + "/game"
  CopyFile fixtures + archive, "DATAS.VLM"
  CreateDir "out"
End Function

; The names in a folder other than "." and "..", in sorted order, joined by spaces.
Function folder_files$(folder$)
  Local names$ = "", dir = ReadDir(folder)
  If dir = 0 Then Return "(no folder)"
  Repeat
    Local name$ = NextFile(dir)
    If name = "" Then Exit
    If name <> "." And name <> ".." Then names = sorted_insert(names, name)
  Forever
  CloseDir dir
  Return names
End Function

Function sorted_insert$(list$, name$)
  Local head$ = "", rest$ = list
  While rest <> ""
    Local space = Instr(rest, " "), word$ = rest
    If space > 0 Then word = Left(rest, space - 1)
    If word > name Then Exit
    head = head + word + " "
    If space = 0 Then rest = "" Else rest = Mid(rest, space + 1)
  Wend
  Return Trim(head + name + " " + rest)
End Function

Function file_text$(path$)
  Local f = ReadFile(path)
  If f = 0 Then Return "(missing)"
  Local text$ = ReadLine(f)
  CloseFile f
  Return text
End Function

Function write_text(path$, text$)
  Local f = WriteFile(path)
  WriteLine f, text
  CloseFile f
End Function
