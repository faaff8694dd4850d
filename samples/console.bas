; Sample: the text console in a small window: printed lines scroll up as the page fills,
; Write continues a line, Locate moves the cursor, and Input echoes a typed line (with
; QUENDEL_INPUT=samples/console.input it types by itself).
Graphics 240, 120, 0, 2
ClsColor 20, 20, 60
Cls
Color 255, 255, 160
For i = 1 To 9
  Print "line " + i
Next
Color 140, 220, 255
Write "written, "
Print "then printed"
name$ = Input("name? ")
Color 255, 140, 140
Print "hello, " + name$
Locate 150, 0
Print "top right"
Flip
Delay 3000
