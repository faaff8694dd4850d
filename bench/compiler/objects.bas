; Object-list churn: create, walk, delete half and recreate objects of one type.
Type Particle
  Field x#, y#, life
End Type
Function churn()
  total = 0
  For i = 1 To 1000
    p.Particle = New Particle : p\life = i
  Next
  For round = 1 To 2000
    For p.Particle = Each Particle
      total = total + p\life
      If p\life Mod 2 = round Mod 2 Then Delete p
    Next
    For i = 1 To 500
      p.Particle = New Particle : p\life = i * 2 + round Mod 2
    Next
  Next
  Delete Each Particle
  Return total
End Function
t = MilliSecs()
r = churn()
DebugLog "ms " + (MilliSecs() - t) + " result " + r
