; Bumps: a tree's trunk thuds once, then rests for 10 of its visibility updates; a snow
; spout's base thuds and that snowball's counter rests for 100 ticks.

Function collidetree()
  collidetree_ball(snowball, 1)
  If players = 2 Then collidetree_ball(snowball2, 2)
End Function

Function collidetree_ball(ball, who)
  Local hit = EntityCollided(ball, TYPE_SCENERY)
  If hit = 0 Then Return
  For t.tree = Each tree
    If t\trunk = hit And t\cooldown = 0 Then
      world_bump()
      t\cooldown = 10
      world_event("bump tree " + who)
    EndIf
  Next
End Function

Function checkbasehit()
  spouthit1 = world_basehit(snowball, spouthit1, 1)
  If players = 2 Then spouthit2 = world_basehit(snowball2, spouthit2, 2)
End Function

; Returns the snowball's new hit counter.
Function world_basehit(ball, counter, who)
  Local hit = EntityCollided(ball, TYPE_SCENERY)
  If counter = 0 And hit <> 0 And (hit = spoutbase1 Or hit = spoutbase2) Then
    world_bump()
    world_event("bump spout " + who)
    Return 100
  EndIf
  Return world_countdown(counter)
End Function

Function world_bump()
  If snd_bumph <> 0 Then PlaySound snd_bumph
End Function
