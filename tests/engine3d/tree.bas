; The tree: children in the order they were attached, GetChild, FindChild (depth first,
; the entity itself first, case-sensitive), names, classes, reparenting to the end of a
; child list or to the roots, CopyEntity of a subtree, freeing entities while walking
; over their siblings, hidden entities keeping their place, and new handles after a new
; 3D world.
; expect-stdout: root(a(leaf) B(leaf) c)
; expect-stdout: GetChild: a B c 0 0
; expect-stdout: FindChild: 1 1 0 1 1 1
; expect-stdout: classes: Pivot Pivot
; expect-stdout: parents: 1 1 0
; expect-stdout: root(B(leaf) c(a(leaf)))
; expect-stdout: a is a root: 0 root(B(leaf) c)
; expect-stdout: copy: root(B(leaf) c) 1 1 0
; expect-stdout: copy under a: a(leaf root(B(leaf) c)) 1
; expect-stdout: copy kept the transform: 1 1
; expect-stdout: freed while walking: s(s1(x) s3(x) s5(x))
; expect-stdout: freed the next sibling: t(t1 t3 t5)
; expect-stdout: hidden keeps its place: s(s1(x) s3(x) s5(x))
; expect-stdout: new world, new handles: 1
Graphics3D 320, 240, 0, 2

Function Names$(e)
  Local text$ = EntityName(e)
  If CountChildren(e) = 0 Then Return text
  text = text + "("
  For i = 1 To CountChildren(e)
    If i > 1 Then text = text + " "
    text = text + Names(GetChild(e, i))
  Next
  Return text + ")"
End Function

Function Named(name$, parent = 0)
  Local e = CreatePivot(parent)
  NameEntity e, name
  Return e
End Function

root = Named("root")
a = Named("a", root)
b = Named("B", root)
c = Named("c", root)
a1 = Named("leaf", a)
b1 = Named("leaf", b)
DebugLog Names(root)
DebugLog "GetChild: " + EntityName(GetChild(root, 1)) + " " + EntityName(GetChild(root, 2)) + " " + EntityName(GetChild(root, 3)) + " " + GetChild(root, 4) + " " + GetChild(root, -1)
DebugLog "FindChild: " + (FindChild(root, "leaf") = a1) + " " + (FindChild(b, "leaf") = b1) + " " + FindChild(root, "b") + " " + (FindChild(root, "B") = b) + " " + (FindChild(root, "root") = root) + " " + (FindChild(a1, "leaf") = a1)
DebugLog "classes: " + EntityClass(root) + " " + EntityClass(a1)
DebugLog "parents: " + (GetParent(a1) = a) + " " + (GetParent(a) = root) + " " + GetParent(root)

; reparenting appends to the new parent's children
EntityParent a, c
DebugLog Names(root)
EntityParent a, 0
DebugLog "a is a root: " + GetParent(a) + " " + Names(root)

; a copy of a subtree: the same names in the same order, new handles; a root by default
PositionEntity root, 1, 2, 3
RotateEntity root, 0, 45, 0
HideEntity root
cp = CopyEntity(root)
DebugLog "copy: " + Names(cp) + " " + (cp <> root) + " " + (GetChild(cp, 1) <> b) + " " + GetParent(cp)
cp2 = CopyEntity(root, a)
DebugLog "copy under a: " + Names(a) + " " + (GetParent(cp2) = a)
ShowEntity root
DebugLog "copy kept the transform: " + (EntityX(cp, True) = EntityX(root, True)) + " " + (EntityYaw(cp) = EntityYaw(root))

; freeing entities inside a loop over their siblings: the loop goes on soundly
s = Named("s")
For i = 1 To 6
  Named("x", Named("s" + i, s))
Next
i = 1
While i <= CountChildren(s)
  child = GetChild(s, i)
  If Int(Mid(EntityName(child), 2)) Mod 2 = 0
    FreeEntity child
  Else
    i = i + 1
  EndIf
Wend
DebugLog "freed while walking: " + Names(s)

; freeing the sibling that comes next, from a list of handles taken before
t = Named("t")
Dim kids(6)
For i = 1 To 6
  kids(i) = Named("t" + i, t)
Next
For i = 1 To 6 Step 2
  FreeEntity kids(i + 1)
Next
DebugLog "freed the next sibling: " + Names(t)

HideEntity GetChild(s, 2)
DebugLog "hidden keeps its place: " + Names(s)

; a new 3D world frees the old one; handles are never used again
previous = CreatePivot()
Graphics3D 320, 240, 0, 2
fresh = CreatePivot()
DebugLog "new world, new handles: " + (fresh > previous)
