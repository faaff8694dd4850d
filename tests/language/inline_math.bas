; Sqr, Abs and Sgn are compiled inline: the same results as the runtime's functions,
; at the edges too (the smallest integer, negative zero, NaN), and float locals that
; live in registers keep their values around them.
; expect-stdout: 1.41421 3.0 0.0 NaN
; expect-stdout: 5 5 0 -2147483648 2147483647
; expect-stdout: 1 -1 0 1 -1
; expect-stdout: 2.5 2.5 0.0 0.0
; expect-stdout: 1.0 -1.0 0.0 0.0 -1.0
; expect-stdout: 7.0 2.0 3.0 9.0 36.0
; expect-stdout: 8 -8
Function sgnOf#(x#)
  Return Sgn(x)
End Function
two# = 2 : nine# = 9 : zero# = 0 : minus# = -4
DebugLog Left(Str(Sqr(two)), 7) + " " + Sqr(nine) + " " + Sqr(zero) + " " + Sqr(minus)
a = -5 : b = 5 : c = 0 : d = -2147483647 - 1 : e = 2147483647
DebugLog Abs(a) + " " + Abs(b) + " " + Abs(c) + " " + Abs(d) + " " + Abs(e)
DebugLog Sgn(b) + " " + Sgn(a) + " " + Sgn(c) + " " + Sgn(e) + " " + Sgn(d)
f# = -2.5 : g# = 2.5 : h# = 0 : negZero# = -h
DebugLog Abs(f) + " " + Abs(g) + " " + Abs(h) + " " + Abs(negZero)
nan# = Sqr(minus)
DebugLog sgnOf(g) + " " + sgnOf(f) + " " + sgnOf(h) + " " + sgnOf(negZero) + " " + sgnOf(nan)
; locals in registers around inline operations mixed with calls
p# = 7 : q# = 4 : r# = 9
s# = Sqr(q) + Abs(-q) * 0 : t# = Sqr(r) : u# = Sqr(Abs(-81)) : v# = Sqr(Float(Len("abcd")) * 324)
DebugLog p + " " + s + " " + t + " " + u + " " + v
DebugLog (Abs(a) + Abs(-3)) + " " + (-Abs(a) - Abs(-3))
