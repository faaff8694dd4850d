; Flurrow's eight characters: their names (shown in the menus and the Best Scores window,
; and matched exactly by the score table) and their pictures in "DATAS.VLM".

Dim charactername$(8), characterimage$(8)

Function characters_init()
  Restore characters
  For i = 1 To 8
    Read charactername(i), characterimage(i)
  Next
End Function

; The character number of a name, or 0 ("No player 1", "No player 2", "").
Function character_number(name$)
  For i = 1 To 8
    If charactername(i) = name Then Return i
  Next
  Return 0
End Function

.characters
Data "Tinsel Tom", "image001.jpg", "Sprout", "image002.jpg", "Pudding", "image003.jpg"
Data "Nutcracker", "image004.jpg", "Robin Red", "image005.jpg", "Yeti", "image006.jpg"
Data "Gingerbread", "image007.jpg", "Holly Jolly", "image008.jpg"
