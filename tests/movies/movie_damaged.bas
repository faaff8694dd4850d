; Files that are not whole movies: nothing to open gives 0; a movie cut short or with
; damaged data plays what can be decoded and then ends, without a crash.
; env: QUENDEL_CLOCK=fixed:100
; expect-stdout: missing 0
; expect-stdout: empty 0
; expect-stdout: not a movie 0
; expect-stdout: truncated opens 1 ends 1 fewer frames 1
; expect-stdout: corrupt opens 1 ends 1 fewer frames 1
; expect-stdout: done
Function Play(m)
  draws = 0
  While DrawMovie(m) And draws < 100
    draws = draws + 1
    Flip
  Wend
  Return draws
End Function

Graphics 320, 240, 32, 2
DebugLog "missing " + OpenMovie("fixtures/missing.mp4")
DebugLog "empty " + OpenMovie("fixtures/empty.mp4")
DebugLog "not a movie " + OpenMovie("make_movies.sh")
m = OpenMovie("fixtures/truncated.mp4")
n = Play(m)
DebugLog "truncated opens " + (m <> 0) + " ends " + (MoviePlaying(m) = 0) + " fewer frames " + (n < 20)
m2 = OpenMovie("fixtures/corrupt.mp4")
n = Play(m2)
DebugLog "corrupt opens " + (m2 <> 0) + " ends " + (MoviePlaying(m2) = 0) + " fewer frames " + (n < 20)
DebugLog "done"
