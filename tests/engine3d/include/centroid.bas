; Where a colour lies on screen: the centroid of its pixels near a point (mx, my), and
; coordinates in thousandths for exact comparison.
Global mx#, my#
; The centroid of the pixels of one pure colour within 24 pixels of (x, y); False when none.
Function Centroid(x#, y#, r, g, b)
  n = 0 : sx# = 0 : sy# = 0
  For py = Int(y) - 24 To Int(y) + 24
    For px = Int(x) - 24 To Int(x) + 24
      c = ReadPixel(px, py)
      If ((c Shr 16) And 255) = r And ((c Shr 8) And 255) = g And (c And 255) = b Then
        n = n + 1 : sx = sx + px + 0.5 : sy = sy + py + 0.5
      EndIf
    Next
  Next
  If n = 0 Then Return False
  mx = sx / n : my = sy / n
  Return True
End Function

Function Thousandths$(v#)
  Return Int(Floor(v * 1000 + 0.5))
End Function
