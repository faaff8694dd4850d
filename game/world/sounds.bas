; The voices and effects of picking up and delivering, the players' messages, and the
; rolling and turning sounds that follow each snowball's speed and steering.

; A pop and (unless the player is being told to deliver) a "Ho ho ho", at most once in
; 20 frames.
Function world_parcelsounds(index)
  If cbp <> 0 Then Return
  If snd_bang <> 0 Then ChannelVolume PlaySound(snd_bang), evolume
  If index <> 9 And snd_hohoho <> 0 Then ChannelVolume PlaySound(snd_hohoho), vvolume
  cbp = 20
End Function

; Per frame: each player's message text, and the "deliver" voice 299 frames after the
; player is told to deliver (the counter starts at 300 and plays at 1).
Function world_messages()
  m1 = message(mm)
  If mm = 9 And mmsound = 0 Then
    mmsound = 300
    world_event("message 1 " + m1)
  Else
    mmsound = world_voicecounter(mmsound, 1)
  EndIf
  If mmsound = 0 And mm = 9 Then mm = 1
  If players < 2 Then Return
  m2 = message2(mm2)
  If mm2 = 9 And mmsound2 = 0 Then
    mmsound2 = 300
    world_event("message 2 " + m2)
  Else
    mmsound2 = world_voicecounter(mmsound2, 2)
  EndIf
  If mmsound2 = 0 And mm2 = 9 Then mm2 = 1
End Function

Function world_voicecounter(counter, who)
  If counter = 0 Then Return 0
  counter = counter - 1
  If counter = 1 Then
    If snd_deliver <> 0 Then ChannelVolume PlaySound(snd_deliver), vvolume
    world_event("voice deliver " + who)
  EndIf
  Return counter
End Function

; The rolling sound loops on one channel per player from the start, silent; the turning
; swishes are started once each, silent too, so that their channels exist.
Function world_startsounds()
  If snd_snow = 0 Then Return
  chnsnow = world_silentchannel(snd_snow) : chnsnow02 = world_silentchannel(snd_snow)
  chnleft1 = world_silentchannel(snd_leftsnow) : chnright1 = world_silentchannel(snd_rightsnow)
  chnleft2 = world_silentchannel(snd_leftsnow) : chnright2 = world_silentchannel(snd_rightsnow)
  snowvolume01 = 0 : snowvolume02 = 0 : pan1 = 0 : pan2 = 0
End Function

Function world_silentchannel(sound)
  Local channel = PlaySound(sound)
  ChannelVolume channel, 0
  ChannelPitch channel, 22050
  Return channel
End Function

; Per frame: the rolling volume follows the speed, steering swings the pan and restarts
; the swish of that side, and every channel fades with the camera's distance. The pan
; and volume may leave -1..1 and 0..1 here; the audio layer clamps them.
Function sounds()
  Local left = KeyDown(KEY_LEFT) Or JoyX(0) = -1, right = KeyDown(KEY_RIGHT) Or JoyX(0) = 1
  If p1_speed = 0 Then
    snowvolume01 = world_quieter(snowvolume01)
    leftflag1 = 0 : rightflag1 = 0
  EndIf
  If p1_speed > 0 And snowvolume01 < 0.2 Then
    snowvolume01 = snowvolume01 + 0.01
  ElseIf snowvolume01 > 0 Then
    snowvolume01 = snowvolume01 - 0.0025
  EndIf
  If left = 0 Then leftflag1 = 0
  If right = 0 Then rightflag1 = 0
  If left Then
    If pan1 > -2.0 Then pan1 = pan1 - 0.06
    rightflag1 = 0
    If ChannelPlaying(chnleft1) = 0 And leftflag1 = 0 Then chnleft1 = world_swish(snd_leftsnow, snowvolume01) : leftflag1 = 1
  EndIf
  If right Then
    If pan1 < 1.0 Then pan1 = pan1 + 0.06
    leftflag1 = 0
    If ChannelPlaying(chnright1) = 0 And rightflag1 = 0 Then chnright1 = world_swish(snd_rightsnow, snowvolume01) : rightflag1 = 1
  EndIf
  world_rollmix(chnsnow, chnleft1, chnright1, pan1, snowvolume01 - EntityDistance(snowball, camera) / 750, p1_speed)
  If players = 2 Then sounds2()
  cbp = world_countdown(cbp)
End Function

Function sounds2()
  Local forward = KeyDown(KEY_W), left = KeyDown(KEY_A), right = KeyDown(KEY_D)
  If Not (forward Or left Or right Or KeyDown(KEY_S)) Then snowvolume02 = world_quieter(snowvolume02)
  If forward And snowvolume02 < 0.2 Then
    snowvolume02 = snowvolume02 + 0.01
  ElseIf snowvolume02 > 0 Then
    snowvolume02 = snowvolume02 - 0.0025
  EndIf
  If left = 0 Then leftflag2 = 0
  If right = 0 Then rightflag2 = 0
  If left Then
    If pan2 > -1.0 Then pan2 = pan2 - 0.06
    rightflag2 = 0
    If ChannelPlaying(chnleft2) = 0 And leftflag2 = 0 Then chnleft2 = world_swish(snd_leftsnow, snowvolume02) : leftflag2 = 1
  EndIf
  If right Then
    If pan2 < 1.0 Then pan2 = pan2 + 0.06
    leftflag2 = 0
    If ChannelPlaying(chnright2) = 0 And rightflag2 = 0 Then chnright2 = world_swish(snd_rightsnow, snowvolume02) : rightflag2 = 1
  EndIf
  world_rollmix(chnsnow02, chnleft2, chnright2, pan2, snowvolume02 - EntityDistance(snowball2, camera2) / 750, p2_speed)
End Function

Function world_quieter#(volume#)
  If volume >= 0.0025 Then Return volume - 0.0025
  Return volume
End Function

Function world_swish(sound, volume#)
  If sound = 0 Then Return 0
  Local channel = PlaySound(sound)
  ChannelVolume channel, volume
  Return channel
End Function

Function world_rollmix(rolling, leftswish, rightswish, pan#, volume#, speed#)
  Local pitch = Int(22050 + speed * 3000)
  world_mixchannel(rolling, pan, volume, pitch)
  world_mixchannel(leftswish, pan, volume, pitch)
  world_mixchannel(rightswish, pan, volume, pitch)
End Function

Function world_mixchannel(channel, pan#, volume#, pitch)
  If channel = 0 Then Return
  ChannelPan channel, pan
  ChannelVolume channel, volume
  ChannelPitch channel, pitch
End Function
