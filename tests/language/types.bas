; Custom types: New, fields (objects and vectors among them), the type's list (First,
; Last, After, Before, Insert), For Each with deletion inside the loop, Delete Each, Null,
; handles, text form; every reference is counted and released.
; expect-stdout: item 2
; expect-stdout: item 1
; expect-stdout: item 3
; expect-stdout: last 3 before it 1
; expect-stdout: kept 1.0
; expect-stdout: kept 2.0
; expect-stdout: gone
; expect-stdout: [7,2.5,"a",[NULL],???]
; expect-stdout: [1,0.0,"",[ROOT],???]
; expect-stdout: handle 1 1 same 0 0
; expect-stdout: vector 30 12
; expect-stdout: Active strings :0
; expect-stdout: Active objects :0
; expect-stdout: Unreleased objs:0
Type Item
  Field n
End Type
Type Flake
  Field y#
End Type
Type Node
  Field value, weight#, name$
  Field link.Node
  Field trail[3]
End Type
Function run()
  a.Item = New Item : a\n = 1
  b.Item = New Item : b\n = 2
  c.Item = New Item : c\n = 3
  Insert b Before a
  i.Item = First Item
  While i <> Null
    DebugLog "item " + i\n
    i = After i
  Wend
  DebugLog "last " + (Last Item)\n + " before it " + (Before Last Item)\n
  For k = 1 To 3 : f.Flake = New Flake : f\y = k : Next
  For f.Flake = Each Flake
    If f\y > 2 Then Delete f
  Next
  For g = Each Flake
    DebugLog "kept " + g\y
  Next
  Delete a
  If a = Null Then DebugLog "gone"
  Delete a
  n.Node = New Node
  n\value = 7 : n\weight = 2.5 : n\name = "a"
  DebugLog Str(n)
  m.Node = New Node
  m\value = 1 : m\link = m
  DebugLog Str(m)
  m\link = Null
  h = Handle(n)
  back.Node = Object.Node(h)
  DebugLog "handle " + h + " " + Handle(n) + " same " + (back <> n) + " " + Handle(Null)
  For k = 0 To 3 : n\trail[k] = k * 10 : Next
  n\trail[1] = n\trail[1] + 2
  DebugLog "vector " + n\trail[3] + " " + n\trail[1]
  Delete Each Item
  Delete Each Flake
  Delete Each Node
End Function
run()
RuntimeStats
