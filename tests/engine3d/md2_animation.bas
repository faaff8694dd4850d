; MD2 vertex animation on a file written by the program: the frame range swapped and
; clamped, a loop, a ping-pong whose speed turns at each end, a one-shot that stops on its
; last frame, a transition that holds the time still while it blends, speed 0 with a
; transition, and a copy that shares the frames but starts stopped.
; expect-stdout: frames 10, range 9 to 2 starts at 2.0
; expect-stdout: clamped: 0 to 9999 on 10 frames starts at 0.0, ends at 9.0
; expect-stdout: loop 0-4 at 1: 1.0 2.0 3.0 0.0 1.0 2.0 3.0 0.0
; expect-stdout: ping-pong 0-4 at 0.5: 0.5 1.0 1.5 2.0 2.5 3.0 3.5 4.0 3.5 3.0 2.5 2.0 1.5 1.0 0.5 0.0 0.5 1.0 1.5 2.0
; expect-stdout: one-shot 0-4: 1.0 2.0 3.0 4.0 4.0 | animating 0
; expect-stdout: backwards one-shot 0-4 at -2: 2.0 0.0 0.0 0.0 | animating 0
; expect-stdout: transition 10 into 0-4: 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 1.0 2.0 | animating 1
; expect-stdout: speed 0 with transition 3: 1 1 1 0 | time 5.0
; expect-stdout: copy: length 10 animating 0 time 0.0, original animating 1
; expect-stdout: hidden model does not advance: 1
Include "include/md2file.bas"
Graphics3D 64, 48, 0, 2
dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"

Function Times$(m, n)
  s$ = ""
  For i = 1 To n
    UpdateWorld
    If i > 1 Then s = s + " "
    s = s + MD2AnimTime(m)
  Next
  Return s
End Function

m = LoadMD2(MD2(dir + "anim.md2", 10))
AnimateMD2 m, 1, 1, 9, 2
DebugLog "frames " + MD2AnimLength(m) + ", range 9 to 2 starts at " + MD2AnimTime(m)
AnimateMD2 m, 3, 100, 0, 9999
t1# = MD2AnimTime(m) : UpdateWorld
DebugLog "clamped: 0 to 9999 on 10 frames starts at " + t1 + ", ends at " + MD2AnimTime(m)
AnimateMD2 m, 1, 1, 0, 4
DebugLog "loop 0-4 at 1: " + Times(m, 8)
AnimateMD2 m, 2, 0.5, 0, 4
DebugLog "ping-pong 0-4 at 0.5: " + Times(m, 20)
AnimateMD2 m, 3, 1, 0, 4
s$ = Times(m, 5)
DebugLog "one-shot 0-4: " + s + " | animating " + MD2Animating(m)
AnimateMD2 m, 3, -2, 0, 4
s$ = Times(m, 4)
DebugLog "backwards one-shot 0-4 at -2: " + s + " | animating " + MD2Animating(m)
AnimateMD2 m, 1, 1, 0, 4, 10
s$ = Times(m, 11)
DebugLog "transition 10 into 0-4: " + s + " | animating " + MD2Animating(m)
AnimateMD2 m, 1, 0, 5, 5, 3
s$ = ""
For i = 1 To 4 : s = s + MD2Animating(m) + " " : UpdateWorld : Next
DebugLog "speed 0 with transition 3: " + Trim(s) + " | time " + MD2AnimTime(m)

AnimateMD2 m, 1, 1, 0, 9
UpdateWorld
c = CopyEntity(m)
DebugLog "copy: length " + MD2AnimLength(c) + " animating " + MD2Animating(c) + " time " + MD2AnimTime(c) + ", original animating " + MD2Animating(m)
HideEntity m
t# = MD2AnimTime(m) : UpdateWorld
DebugLog "hidden model does not advance: " + (MD2AnimTime(m) = t)
