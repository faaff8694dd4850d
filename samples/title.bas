; The sample program: opens the start-up window, draws its title in it, shows it for
; a few seconds and ends.
title$ = "Quendel - sample program"
AppTitle title$
SetBuffer BackBuffer()
ClsColor 16, 32, 64
Cls
SetFont LoadFont("Arial", 24, True)
Color 255, 255, 255
Text 200, 150, title$, True, True
Flip
DebugLog title$
Delay 3000
