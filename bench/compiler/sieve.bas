; Sieve of Eratosthenes over a global array, ten times.
Const N = 2000000
Dim flags(N)
Function sieve()
  count = 0
  For i = 2 To N : flags(i) = 1 : Next
  For i = 2 To N
    If flags(i)
      count = count + 1
      j = i + i
      While j <= N
        flags(j) = 0
        j = j + i
      Wend
    EndIf
  Next
  Return count
End Function
t = MilliSecs()
For k = 1 To 10 : r = sieve() : Next
DebugLog "ms " + (MilliSecs() - t) + " result " + r
