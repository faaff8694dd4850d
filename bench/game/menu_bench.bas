; Frame times of Flurrow's menu screen at 800x600 on the real clock: the real start-up
; after the display (every shared asset from DATAS.VLM), then the menu's frames (the ticks
; due, RenderWorld of the Christmas tree, the toolkit over it) with the Controls window
; open, each frame presented without waiting for the vertical blank. Prints the median and
; the 99th percentile of 600 frames after 60 to warm up. Run from the game folder by
; menu_run.sh.
Include "../../game/vlm.bas"
Include "../../game/particles.bas"
Include "../../game/qgf/qgf.bas"
Include "../../game/world.bas"
Include "../../game/characters.bas"
Include "../../game/scores.bas"
Include "../../game/clock.bas"
Include "../../game/assets.bas"
Include "../../game/flow.bas"
Include "../../game/menulayout.bas"
Include "../../game/gamescreen.bas"
Include "../../game/endruns.bas"

Const FRAMES = 600
Dim times(FRAMES)

Graphics3D 800, 600, 32, 2
SetBuffer BackBuffer()
flow_load()
menu_enter()
menu_controls = menu_openwindow(1)
For i = 1 To 60
  menu_frame()
  Flip 0
Next
For i = 1 To FRAMES
  start = MilliSecs()
  menu_frame()
  Flip 0
  times(i) = MilliSecs() - start
Next
; insertion sort: 600 values
For i = 2 To FRAMES
  v = times(i) : j = i - 1
  While j >= 1
    If times(j) <= v Then Exit
    times(j + 1) = times(j) : j = j - 1
  Wend
  times(j + 1) = v
Next
DebugLog "menu frame at 800x600: median " + times(FRAMES / 2) + " ms, 99th percentile " + times(FRAMES * 99 / 100) + " ms (" + FRAMES + " frames; 16.7 ms is 60 a second)"
