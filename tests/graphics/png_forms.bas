; Every PNG form the image library writes loads with its colours: palettes of 2, 16 and
; 256 colours, 8- and 16-bit grey (16-bit grey is how height maps are stored), 8- and
; 16-bit RGB and RGBA. Sixteen-bit samples keep their high byte.
; expect-stdout: palette1 000000 000000 FFFFFF FFFFFF
; expect-stdout: palette4 00FF55 55AAAA AA55FF FF0000
; expect-stdout: palette8 00FF55 55AAAA AA55FF FF0000
; expect-stdout: grey8 000000 555555 AAAAAA FFFFFF
; expect-stdout: grey16 000000 555555 AAAAAA FFFFFF
; expect-stdout: rgb8 00FF55 55AAAA AA55FF FF0000
; expect-stdout: rgba8 00FF55 55AAAA AA55FF FF0000
; expect-stdout: rgb16 00FF55 55AAAA AA55FF FF0000
; expect-stdout: rgba16 00FF55 55AAAA AA55FF FF0000
Restore forms
For form = 1 To 9
  Read name$
  image = LoadImage("fixtures/" + name$ + ".png")
  line$ = name$
  If image = 0 Then line$ = line$ + " gave no image"
  For x = 0 To 3
    If image Then line$ = line$ + " " + Right(Hex(ReadPixel(x, 0, ImageBuffer(image)) And $FFFFFF), 6)
  Next
  DebugLog line$
Next

.forms
Data "palette1", "palette4", "palette8", "grey8", "grey16", "rgb8", "rgba8", "rgb16", "rgba16"
