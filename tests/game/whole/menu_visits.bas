; The menu entered three times, as after every game, with a few frames each and the
; toolkit ended between visits: nothing piles up. The menu camera is the one made on the
; first visit, the colour objects (the toolkit's ten, the two players') stay twelve, every
; window, widget and picture of a visit goes with the toolkit, and the song plays again on
; the channel of the last visit (the runtime's music map restarts it; nothing piles up a
; game). Runs in the game folder with the real assets.
; env: TEMP=
; env: DISPLAY=
; env: WAYLAND_DISPLAY=
; env: QUENDEL_CLOCK=fixed:14
; env: quendelpath=@SOURCE_DIR@/../../../game
; expect-sequence: visit 1: the first camera 1, 12 colours, 31 windows' widgets, the same song channel 1
; expect-sequence: after 1: 0 windows, 0 widgets, 0 pictures
; expect-sequence: visit 2: the first camera 1, 12 colours, 31 windows' widgets, the same song channel 1
; expect-sequence: after 2: 0 windows, 0 widgets, 0 pictures
; expect-sequence: visit 3: the first camera 1, 12 colours, 31 windows' widgets, the same song channel 1
; expect-sequence: after 3: 0 windows, 0 widgets, 0 pictures
Include "../../../game/vlm.bas"
Include "../../../game/particles.bas"
Include "../../../game/qgf/qgf.bas"
Include "../../../game/world.bas"
Include "../../../game/characters.bas"
Include "../../../game/scores.bas"
Include "../../../game/clock.bas"
Include "../../../game/assets.bas"
Include "../../../game/flow.bas"
Include "../../../game/menulayout.bas"
Include "../../../game/gamescreen.bas"
Include "../../../game/endruns.bas"

Function widgets()
  n = 0
  For b.tbutton = Each tbutton : n = n + 1 : Next
  For i.ticon = Each ticon : n = n + 1 : Next
  For s.tslider = Each tslider : n = n + 1 : Next
  For l.ttextlabel = Each ttextlabel : n = n + 1 : Next
  For m.timage = Each timage : n = n + 1 : Next
  Return n
End Function

Graphics3D 640, 480, 32, 2
SetBuffer BackBuffer()
ChangeDir GetEnv("FLURROW_GAME")
flow_load()
firstcamera = 0
For visit = 1 To 3
  lastsong = chnrockin
  menu_enter()
  If firstcamera = 0 Then firstcamera = cameragui
  For f = 1 To 5
    menu_frame()
    Flip 1
  Next
  colours = 0
  For c.qgf_tcolor = Each qgf_tcolor : colours = colours + 1 : Next
  windows = 0
  For w.twindow = Each twindow : windows = windows + 1 : Next
  samesong = chnrockin <> 0 And (lastsong = 0 Or lastsong = chnrockin)
  DebugLog "visit " + visit + ": the first camera " + (cameragui = firstcamera) + ", " + colours + " colours, " + (windows + widgets()) + " windows' widgets, the same song channel " + samesong
  qgf_killqgf()
  windows = 0
  For w.twindow = Each twindow : windows = windows + 1 : Next
  pictures = 0
  For m.timage = Each timage : pictures = pictures + 1 : Next
  DebugLog "after " + visit + ": " + windows + " windows, " + widgets() + " widgets, " + pictures + " pictures"
Next
