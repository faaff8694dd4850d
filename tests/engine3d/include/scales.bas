; Whole numbers, and an unrotated entity's scale read back from its axes.
Function Whole$(v#)
  Return Int(Floor(v + 0.5))
End Function

; An unrotated entity's scale, from its axes in the world.
Function Scales$(e)
  TFormVector 1, 0, 0, e, 0 : x# = TFormedX()
  TFormVector 0, 1, 0, e, 0 : y# = TFormedY()
  TFormVector 0, 0, 1, e, 0 : z# = TFormedZ()
  Return Whole(x) + " " + Whole(y) + " " + Whole(z)
End Function
