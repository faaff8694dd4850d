; Integer division and Mod by a constant: release builds multiply by a magic number or
; shift instead of dividing, and must truncate toward zero as idiv does (debug builds
; divide), for dividends at the edges and at random, in registers, fields and elements,
; at any depth of an expression.
; expect-stdout: 2 -426646197 -620213852
; expect-stdout: 3 1001126860 -181919530
; expect-stdout: 4 -278583177 -359173538
; expect-stdout: 5 1799803344 -1882588374
; expect-stdout: 7 835007589 1271375223
; expect-stdout: 8 1788894881 1395203890
; expect-stdout: 10 -1499417864 635770506
; expect-stdout: 16 585185666 2048424986
; expect-stdout: 26 -86332827 771147256
; expect-stdout: 60 -301875704 -540833190
; expect-stdout: 100 225412653 1755032230
; expect-stdout: 641 -579978618 925600436
; expect-stdout: 1000 825267833 -2107618414
; expect-stdout: 1024 741301067 -356587462
; expect-stdout: 65536 -1700456833 -1850928070
; expect-stdout: 65537 -2069691678 547819864
; expect-stdout: 1000003 1566017308 -1094025242
; expect-stdout: 1073741824 -2030740455 1747719226
; expect-stdout: 2147483647 -441298497 232678905
; expect-stdout: 715827883 1487707444 -537752962
; expect-stdout: 1431655765 1126144030 1765186628
; expect-stdout: mixed 103782561
Type Box
  Field v
End Type
Dim xs(81)
Restore numbers
For i = 0 To 81 : Read xs(i) : Next
Function by2$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 2 : g = g * 31 + xs(i) Mod 2
  Next
  Return "2 " + h + " " + g
End Function
DebugLog by2()
Function by3$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 3 : g = g * 31 + b\v Mod 3
  Next
  Return "3 " + h + " " + g
End Function
DebugLog by3()
Function by4$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 4 : g = g * 31 + xs(i) Mod 4
  Next
  Return "4 " + h + " " + g
End Function
DebugLog by4()
Function by5$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 5 : g = g * 31 + b\v Mod 5
  Next
  Return "5 " + h + " " + g
End Function
DebugLog by5()
Function by7$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 7 : g = g * 31 + b\v Mod 7
  Next
  Return "7 " + h + " " + g
End Function
DebugLog by7()
Function by8$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 8 : g = g * 31 + xs(i) Mod 8
  Next
  Return "8 " + h + " " + g
End Function
DebugLog by8()
Function by10$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 10 : g = g * 31 + xs(i) Mod 10
  Next
  Return "10 " + h + " " + g
End Function
DebugLog by10()
Function by16$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 16 : g = g * 31 + xs(i) Mod 16
  Next
  Return "16 " + h + " " + g
End Function
DebugLog by16()
Function by26$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 26 : g = g * 31 + xs(i) Mod 26
  Next
  Return "26 " + h + " " + g
End Function
DebugLog by26()
Function by60$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 60 : g = g * 31 + xs(i) Mod 60
  Next
  Return "60 " + h + " " + g
End Function
DebugLog by60()
Function by100$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 100 : g = g * 31 + xs(i) Mod 100
  Next
  Return "100 " + h + " " + g
End Function
DebugLog by100()
Function by641$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 641 : g = g * 31 + b\v Mod 641
  Next
  Return "641 " + h + " " + g
End Function
DebugLog by641()
Function by1000$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 1000 : g = g * 31 + xs(i) Mod 1000
  Next
  Return "1000 " + h + " " + g
End Function
DebugLog by1000()
Function by1024$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 1024 : g = g * 31 + xs(i) Mod 1024
  Next
  Return "1024 " + h + " " + g
End Function
DebugLog by1024()
Function by65536$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 65536 : g = g * 31 + xs(i) Mod 65536
  Next
  Return "65536 " + h + " " + g
End Function
DebugLog by65536()
Function by65537$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 65537 : g = g * 31 + b\v Mod 65537
  Next
  Return "65537 " + h + " " + g
End Function
DebugLog by65537()
Function by1000003$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 1000003 : g = g * 31 + b\v Mod 1000003
  Next
  Return "1000003 " + h + " " + g
End Function
DebugLog by1000003()
Function by1073741824$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + b\v / 1073741824 : g = g * 31 + xs(i) Mod 1073741824
  Next
  Return "1073741824 " + h + " " + g
End Function
DebugLog by1073741824()
Function by2147483647$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 2147483647 : g = g * 31 + b\v Mod 2147483647
  Next
  Return "2147483647 " + h + " " + g
End Function
DebugLog by2147483647()
Function by715827883$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 715827883 : g = g * 31 + b\v Mod 715827883
  Next
  Return "715827883 " + h + " " + g
End Function
DebugLog by715827883()
Function by1431655765$()
  b.Box = New Box
  For i = 0 To 81
    x = xs(i) : b\v = x
    h = h * 31 + x / 1431655765 : g = g * 31 + b\v Mod 1431655765
  Next
  Return "1431655765 " + h + " " + g
End Function
DebugLog by1431655765()
Function mixed$()
  For i = 0 To 81
    x = xs(i) : y = x + 1
    h = h * 7 + (y / 5 - x Mod 3) + x / 1024 * (y Mod 26)
  Next
  Return "mixed " + h
End Function
DebugLog mixed()
.numbers
Data 0, 1, -1, 2, -2, 3, -3, 25, 26, 27
Data -25, -26, -27, 99, 100, 101, -100, -101, 1023, 1024
Data 1025, -1024, -1025, 65535, 65536, 65537, -65536, -65537, 1000002, 1000003
Data -1000003, 1073741823, 1073741824, -1073741824, 2147483647, 2147483646, -2147483647, -2147483648, 715827883, -715827883
Data 1431655765, -1431655766, -1499591369, 648258640, 154112043, 31936245, -1986441000, -284989606, -1847456881, -324187610
Data 1922895273, -443753964, 2045500108, 1539610315, -903621226, -1371269749, 596628807, -548048381, -1262897697, -798231825
Data -201071568, -859994195, 1264350247, -1099097093, 319647407, 108218145, 1611203271, 985460000, 2062335288, -351659800
Data 1104411903, -47403134, 722481616, -799948340, 838787215, 405315533, -188096662, 1460150526, 1909890774, 705028378
Data 865401654, 1382656421
