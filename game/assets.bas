; The shared assets, loaded once at start-up from the open archive: voices, effects and the
; rolling sounds, the result and shadow sprites, the Christmas tree and the cracker, the
; power-up brush, the title sprites. Most land in the world's globals (world/state.bas), so
; that world_build finds them loaded and loads nothing twice. A missing or unreadable entry ends the program with the archive layer's
; message naming it. The music is not loaded here: each screen plays its song from the
; archive when it starts.

Global hurryup, betterluck, standby, welcome, welldoneplayer001, welldoneplayer002, itsadraw
Global jingle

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
  snd_boost = vlm_loadsound("boost001.ogg")
  snd_bumph = vlm_loadsound("bumph001.ogg")
  snd_snow = vlm_loadsound("Snowball_Swish002.wav")
  snd_leftsnow = vlm_loadsound("sideswish001.ogg")
  snd_rightsnow = vlm_loadsound("sideswish002.ogg")
  snd_bang = vlm_loadsound("bang001.ogg")
  jingle = vlm_loadsound("jingle001.ogg")
  snd_deliver = vlm_loadsound("deliver02.ogg")
  snd_hohoho = vlm_loadsound("hohoho.ogg")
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
  spoutshadow1 = vlm_loadsprite("shadow001.png", 3, 0)
  spoutshadow2 = vlm_loadsprite("shadow001.png", 3, 0)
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
  title = vlm_loadsprite("flurrowtitle001.png", 3, 0)
  title2 = vlm_loadsprite("flurrowtitle001.png", 3, 0)
  If snd_snow <> 0 Then LoopSound snd_snow
  world_assetsloaded = 1
End Function
