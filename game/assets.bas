; The shared assets, loaded once at start-up from the open archive: voices, effects and the
; rolling sounds, the result and shadow sprites, the Christmas tree and the cracker, the
; power-up brush. A missing or unreadable entry ends the program with the archive layer's
; message naming it. The music is not loaded here: each screen plays its song from the
; archive when it starts.

Global hurryup, betterluck, standby, welcome, welldoneplayer001, welldoneplayer002, itsadraw
Global boost, bumph001, snow, leftsnow, rightsnow, bang, jingle, deliver, ho
Global winner, loser, draw, draw2, snowballshadow, snowballshadow2, gameover, gameover2
Global xmastree001, xmastreeshadow, normaltreeshadow, iceshadow, powerupshadow
Global snowspoutshadow001, snowspoutshadow002, iceribbon, cracker, texture001

; In the order the game has always loaded them, so that a damaged archive fails at the
; same entry. Sprites: texture flags 3, no parent.
Function assets_load()
  hurryup = vlm_loadsound("hurryup.ogg")
  betterluck = vlm_loadsound("betterluck.ogg")
  standby = vlm_loadsound("Standby.ogg")
  welcome = vlm_loadsound("welcome.ogg")
  welldoneplayer001 = vlm_loadsound("welldoneplayer001.ogg")
  welldoneplayer002 = vlm_loadsound("welldoneplayer002.ogg")
  itsadraw = vlm_loadsound("Draw.ogg")
  boost = vlm_loadsound("boost001.ogg")
  bumph001 = vlm_loadsound("bumph001.ogg")
  snow = vlm_loadsound("Snowball_Swish002.wav")
  leftsnow = vlm_loadsound("sideswish001.ogg")
  rightsnow = vlm_loadsound("sideswish002.ogg")
  bang = vlm_loadsound("bang001.ogg")
  jingle = vlm_loadsound("jingle001.ogg")
  deliver = vlm_loadsound("deliver02.ogg")
  ho = vlm_loadsound("hohoho.ogg")
  winner = vlm_loadsprite("Winner.png", 3, 0)
  loser = vlm_loadsprite("loser.png", 3, 0)
  draw = vlm_loadsprite("Draw.png", 3, 0)
  draw2 = vlm_loadsprite("Draw.png", 3, 0)
  snowballshadow = vlm_loadsprite("shadow001.png", 3, 0)
  snowballshadow2 = vlm_loadsprite("shadow001.png", 3, 0)
  gameover = vlm_loadsprite("gameover.png", 3, 0)
  gameover2 = vlm_loadsprite("gameover.png", 3, 0)
  xmastree001 = vlm_loadmesh("xmastree002.q3d", 0)
  xmastreeshadow = vlm_loadsprite("shadow001.png", 3, 0)
  normaltreeshadow = vlm_loadsprite("shadow001.png", 3, 0)
  iceshadow = vlm_loadsprite("shadow001.png", 3, 0)
  powerupshadow = vlm_loadsprite("shadow001.png", 3, 0)
  snowspoutshadow001 = vlm_loadsprite("shadow001.png", 3, 0)
  snowspoutshadow002 = vlm_loadsprite("shadow001.png", 3, 0)
  iceribbon = vlm_loadsprite("ribbon.png", 3, 0)
  cracker = vlm_loadmesh("cracker.q3d", 0)
  texture001 = vlm_loadbrush("TexturePowerUps.jpg", 1, 1, 1)
  ; Templates that are only ever copied are hidden, so they do not stand at the origin (a
  ; copy of a hidden entity is shown). The power-up brush gets its blend and shininess
  ; here, so that every power-up looks the same.
  HideEntity normaltreeshadow : HideEntity iceshadow : HideEntity powerupshadow
  HideEntity iceribbon : HideEntity cracker
  BrushBlend texture001, 3
  BrushShininess texture001, 1
End Function
