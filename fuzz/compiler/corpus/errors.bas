x = 1 +
If x Then
  y = "a" - 1
While
Function f(a, b = 2, c)
  Gosub here
  Return
End Function
p.Nothing = Null
Print 1, 2, 3
z = Foo(3)
Local x
Const c = c + 1
q = 1 / 0
