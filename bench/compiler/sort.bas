; Array sorting: quicksort of 1,000,000 pseudo-random integers in a global array.
Const N = 1000000
Dim values(N)
Function quicksort(lo, hi)
  While lo < hi
    pivot = values((lo + hi) Sar 1)
    i = lo : j = hi
    While i <= j
      While values(i) < pivot : i = i + 1 : Wend
      While values(j) > pivot : j = j - 1 : Wend
      If i <= j
        t = values(i) : values(i) = values(j) : values(j) = t
        i = i + 1 : j = j - 1
      EndIf
    Wend
    If j - lo < hi - i
      quicksort(lo, j) : lo = i
    Else
      quicksort(i, hi) : hi = j
    EndIf
  Wend
End Function
seed = 12345
For i = 0 To N - 1
  seed = seed * 1103515245 + 12345
  values(i) = (seed Shr 8) And $FFFFF
Next
t = MilliSecs()
quicksort(0, N - 1)
DebugLog "ms " + (MilliSecs() - t) + " result " + (values(0) + values(N / 2) + values(N - 1))
