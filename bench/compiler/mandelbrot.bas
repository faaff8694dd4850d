; Mandelbrot set in single-precision floats: 800 x 600 points, up to 200 iterations.
Function mandel()
  count = 0
  For py = 0 To 599
    ci# = py * 2.0 / 600 - 1.0
    For px = 0 To 799
      cr# = px * 3.0 / 800 - 2.0
      zr# = 0 : zi# = 0 : n = 0
      While n < 200 And zr * zr + zi * zi < 4
        t# = zr * zr - zi * zi + cr
        zi = 2 * zr * zi + ci
        zr = t
        n = n + 1
      Wend
      count = count + n
    Next
  Next
  Return count
End Function
t = MilliSecs()
r = mandel()
DebugLog "ms " + (MilliSecs() - t) + " result " + r
