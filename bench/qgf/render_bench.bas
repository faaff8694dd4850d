; The toolkit's cost per frame: qgf_renderqgf over the menu's load (a screen header
; image, 3 sliders, 11 buttons, 4 labels, 2 colour icons) plus two open windows of 9
; buttons and 12 labels each, at 800x600; and the time to read built-in pictures from the
; data (the pointer, 32x32, and a window icon, 16x16). Best of 5 rounds of 200 frames; the
; frames are drawn but not presented. Run the release code through qdrun, which prints
; the log: build/bin/qbc bench/qgf/render_bench.bas -o /tmp/qgf_bench.qdm &&
; build/bin/qdrun /tmp/qgf_bench.qdm (qdrun on the .bas runs the slower checked code).
Include "../../game/qgf/qgf.bas"
Graphics3D 800, 600, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
qgf_init3dmouse(5)
CreateCamera()
header = CreateImage(799, 119)
qgf_createimagefrom(0, -2, 0, 800, 120, header)
For i = 0 To 2
  qgf_createslider(0, 10, 410 + 30 * i, 150, 20, 0, 10, 8, 1, "Volume", 1, 255, 255, 255)
Next
For i = 0 To 7
  qgf_createbutton(0, 170 + 30 * i, 470, 20, 20, "" + (10 * i + 10), 1)
Next
For i = 0 To 2
  qgf_createbutton(0, 20 + 120 * i, 150, 100, 20, "Button", 1)
  qgf_createlabeltext(0, 172, 446 + 10 * i, "Number of parcels to deliver: ", 1, 1, 255, 255, 255)
Next
qgf_createlabeltext(0, 350, 446, "10", 1, 1, 255, 255, 255)
qgf_createcoloricon(0, 130, 150, 19, 19, qgf_createcolor(100, 100, 255), 1)
qgf_createcoloricon(0, 130, 180, 19, 19, qgf_createcolor(255, 0, 0), 1)
For w = 0 To 1
  window = qgf_createwindow(200 + 150 * w, 150 + 40 * w, 400, 260, 1, 5, "Flurrow - Controls", 0, 0)
  For i = 0 To 8
    qgf_createbutton(window, 10 + 40 * i, 210, 36, 20, "i", 1)
  Next
  For i = 0 To 11
    qgf_createlabeltext(window, 10, 8 + 16 * i, "Player 1 uses the arrow keys to control their snowball.", 1, 1, 255, 255, 255)
  Next
Next
best = 1000000
For round = 1 To 5
  start = MilliSecs()
  For frame = 1 To 200
    qgf_renderqgf()
  Next
  If MilliSecs() - start < best Then best = MilliSecs() - start
Next
DebugLog "qgf_renderqgf: " + (best / 200.0) + " ms a frame (best of 5 rounds of 200)"
start = MilliSecs()
For i = 1 To 50
  FreeImage qgf_readrawimage(4)
Next
pointer# = (MilliSecs() - start) / 50.0
start = MilliSecs()
For i = 1 To 50
  FreeImage qgf_readrawimage(55)
Next
DebugLog "qgf_readrawimage: " + pointer + " ms for a pointer, " + ((MilliSecs() - start) / 50.0) + " ms for the last icon"
