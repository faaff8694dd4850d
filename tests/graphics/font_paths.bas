; A font file is found by the path resolver like every file the program names: another
; letter case and "\" separators give the same face, not the fallback one.
; mode: release
; expect-stdout: same face: 1
; expect-stdout: monospaced: 1
CreateDir "gamefonts"
CopyFile "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf", "gamefonts/GameFont.otf"
exact = LoadFont("gamefonts/GameFont.otf", 23)
other = LoadFont("GAMEFONTS\GAMEFONT.OTF", 23)
SetFont exact
exactWidth = StringWidth("iiiiWWWW")
SetFont other
DebugLog "same face: " + (StringWidth("iiiiWWWW") = exactWidth)
DebugLog "monospaced: " + (StringWidth("iiii") = StringWidth("WWWW"))
DeleteFile "gamefonts/GameFont.otf"
DeleteDir "gamefonts"
