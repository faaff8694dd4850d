; N-body simulation in single-precision floats: five bodies, 400000 steps.
Type Body
  Field x#, y#, z#, vx#, vy#, vz#, mass#
End Type
Dim bodies.Body(4)
Function makeBody(i, x#, y#, z#, vx#, vy#, vz#, mass#)
  b.Body = New Body
  b\x = x : b\y = y : b\z = z : b\vx = vx : b\vy = vy : b\vz = vz : b\mass = mass
  bodies(i) = b
End Function
Function advance(dt#)
  For i = 0 To 4
    a.Body = bodies(i)
    For j = i + 1 To 4
      b.Body = bodies(j)
      dx# = a\x - b\x : dy# = a\y - b\y : dz# = a\z - b\z
      d2# = dx * dx + dy * dy + dz * dz
      mag# = dt / (d2 * Sqr(d2))
      am# = a\mass * mag : bm# = b\mass * mag
      a\vx = a\vx - dx * bm : a\vy = a\vy - dy * bm : a\vz = a\vz - dz * bm
      b\vx = b\vx + dx * am : b\vy = b\vy + dy * am : b\vz = b\vz + dz * am
    Next
  Next
  For i = 0 To 4
    a.Body = bodies(i)
    a\x = a\x + dt * a\vx : a\y = a\y + dt * a\vy : a\z = a\z + dt * a\vz
  Next
End Function
makeBody(0, 0, 0, 0, 0, 0, 0, 39.47)
makeBody(1, 4.84, -1.16, -0.10, 0.60, 2.81, -0.02, 0.037)
makeBody(2, 8.34, 4.12, -0.40, -1.01, 1.82, 0.008, 0.011)
makeBody(3, 12.89, -15.11, -0.22, 1.08, 0.86, -0.01, 0.0017)
makeBody(4, 15.37, -25.91, 0.17, 0.97, 0.59, -0.03, 0.002)
t = MilliSecs()
For k = 1 To 400000 : advance(0.01) : Next
DebugLog "ms " + (MilliSecs() - t) + " result " + Int(bodies(0)\x * 1000000)
