; Keyframe animation through the commands. A pivot keyed at frames 0, 4 and 10 with x
; equal to the frame (SetAnimKey, then AddAnimSeq 10) shows the animation time in its x;
; a second sequence keys y from 20 to 30. Each line is one case, worked out by hand:
; - ping-pong at speed 1: after 15 updates the time is 5 going down (the speed turned
;   at 10); 6 more reach 0 and bounce to 1;
; - one-shot at speed 1 stops at 10 and Animating becomes 0; at speed -2 it starts at
;   10 and stops at 0;
; - loop at speed 3: 4 updates give 12, which wraps to 2; 0.5 more units of time 3.5;
; - mode 0 with speed 0 stops where it is, and the pose stays;
; - SetAnimTime -2 poses frame 8, 25 poses 5, 2.5 is half-way between keys; an index
;   outside the sequences changes nothing;
; - a transition of 10 into sequence 1 from x = 5: after 4 updates 0.4 of the way to
;   (0, 20) and the time still 0; after 10 the blend is over and the first unit of time
;   has run: (0, 21) at time 1;
; - ExtractAnimSeq copies the keys in its range moved to 0, without interpolating at
;   the ends: frames 4 to 10 give a 6-frame sequence from x = 4 to 10 (time 3 is 7);
;   frames 2 to 6 hold only the key of frame 4 (x = 4 throughout); frames 5 to 9 hold
;   no key, so the pose is left as it is;
; - an entity without an animator: -1 for AnimSeq, AnimTime, AnimLength, ExtractAnimSeq
;   and LoadAnimSeq, 0 for Animating;
; - a hidden hierarchy does not advance; a copy plays on its own; a freed descendant of
;   an animated hierarchy is left out of the pose.
; expect-stdout: sequences: 0 1 | lengths 10 10
; expect-stdout: ping-pong: 5.0 5.0 | 1.0 1.0
; expect-stdout: one-shot: 9.0 1 | 10.0 0 | 10.0 | back: 10.0 1 | 0.0 1 | 0.0 0
; expect-stdout: loop: 2.0 2.0 | 3.5 3.5
; expect-stdout: stop: 3.0 0 | 3.0 3.0
; expect-stdout: set time: 8.0 8.0 0 | 5.0 | 2.5 2.5 | ignored 2.5 0
; expect-stdout: transition: 3.0 8.0 0.0 seq 1 playing 1 | 0.0 21.0 1.0 1
; expect-stdout: extract: 2 6 | 7.0 | 3 4 4.0 | 4 4 pose kept 1.5
; expect-stdout: no animator: -1 -1.0 -1 0 -1 -1
; expect-stdout: hidden: 2.0 | shown: 3.0
; expect-stdout: copy: 4.0 8.0 | child 4.0 8.0
; expect-stdout: freed child: 5.0
Graphics3D 320, 240, 0, 2

p = CreatePivot()
For f = 0 To 10 Step 10
  PositionEntity p, f, 0, 0
  SetAnimKey p, f
Next
PositionEntity p, 4, 0, 0
SetAnimKey p, 4, 1, 0, 0
s0 = AddAnimSeq(p, 10)
PositionEntity p, 0, 20, 0 : SetAnimKey p, 0
PositionEntity p, 0, 30, 0 : SetAnimKey p, 10
s1 = AddAnimSeq(p, 10)
SetAnimTime p, 0, s0 : l0 = AnimLength(p)
SetAnimTime p, 0, s1
DebugLog "sequences: " + s0 + " " + s1 + " | lengths " + l0 + " " + AnimLength(p)

Function Run(n, elapsed# = 1)
  For i = 1 To n : UpdateWorld elapsed : Next
End Function

Animate p, 2, 1
Run 15
a$ = AnimTime(p) + " " + EntityX(p)
Run 6
DebugLog "ping-pong: " + a + " | " + AnimTime(p) + " " + EntityX(p)

Animate p, 3, 1
Run 9
a$ = AnimTime(p) + " " + Animating(p)
Run 1
b$ = AnimTime(p) + " " + Animating(p)
Run 3
c$ = AnimTime(p)
Animate p, 3, -2
d$ = AnimTime(p) + " " + Animating(p)
Run 5
e$ = AnimTime(p) + " " + Animating(p)
Run 1
DebugLog "one-shot: " + a + " | " + b + " | " + c + " | back: " + d + " | " + e + " | " + AnimTime(p) + " " + Animating(p)

Animate p, 1, 3
Run 4
a$ = AnimTime(p) + " " + EntityX(p)
Run 1, 0.5
DebugLog "loop: " + a + " | " + AnimTime(p) + " " + EntityX(p)

Animate p, 1, 1
Run 3
Animate p, 0, 0
a$ = EntityX(p) + " " + Animating(p)
Run 2
DebugLog "stop: " + a + " | " + EntityX(p) + " " + AnimTime(p)

SetAnimTime p, -2
a$ = AnimTime(p) + " " + EntityX(p) + " " + Animating(p)
SetAnimTime p, 25
b$ = EntityX(p)
SetAnimTime p, 2.5
c$ = AnimTime(p) + " " + EntityX(p)
SetAnimTime p, 7, 5
SetAnimTime p, 7, -1
DebugLog "set time: " + a + " | " + b + " | " + c + " | ignored " + EntityX(p) + " " + AnimSeq(p)

SetAnimTime p, 5
Animate p, 1, 1, 1, 10
Run 4
a$ = EntityX(p) + " " + EntityY(p) + " " + AnimTime(p) + " seq " + AnimSeq(p) + " playing " + Animating(p)
Run 6
DebugLog "transition: " + a + " | " + EntityX(p) + " " + EntityY(p) + " " + AnimTime(p) + " " + AnimSeq(p)

PositionEntity p, 0, 0, 0
s2 = ExtractAnimSeq(p, 4, 10)
Animate p, 1, 0, s2
a$ = s2 + " " + AnimLength(p)
SetAnimTime p, 3, s2
b$ = EntityX(p)
s3 = ExtractAnimSeq(p, 2, 6)
SetAnimTime p, 1, s3
c$ = s3 + " " + AnimLength(p) + " " + EntityX(p)
s4 = ExtractAnimSeq(p, 5, 9)
PositionEntity p, 1.5, 0, 0
SetAnimTime p, 2, s4
DebugLog "extract: " + a + " | " + b + " | " + c + " | " + s4 + " " + AnimLength(p) + " pose kept " + EntityX(p)

q = CreatePivot()
DebugLog "no animator: " + AnimSeq(q) + " " + AnimTime(q) + " " + AnimLength(q) + " " + Animating(q) + " " + ExtractAnimSeq(q, 0, 5) + " " + LoadAnimSeq(q, "none.q3d")

; A parent whose child carries the keys: the parent's animator moves the child.
root = CreatePivot()
child = CreatePivot(root)
PositionEntity child, 0, 0, 0 : SetAnimKey child, 0
PositionEntity child, 10, 20, 0 : SetAnimKey child, 10
AddAnimSeq root, 10
Animate root, 1, 1
Run 2
HideEntity root
Run 3
a$ = EntityX(child)
ShowEntity root
Run 1
DebugLog "hidden: " + a + " | shown: " + EntityX(child)

copy = CopyEntity(root)
Run 1
cchild = GetChild(copy, 1)
SetAnimTime copy, 8
DebugLog "copy: " + EntityX(child) + " " + EntityX(cchild) + " | child " + EntityX(GetChild(root, 1)) + " " + EntityY(cchild) / 2

FreeEntity child
Run 1
DebugLog "freed child: " + AnimTime(root)
End
