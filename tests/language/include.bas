; Include inserts another file's statements; a file is included once.
; expect-stdout: 10.0 1
Include "include/shapes.bas"
Include "include/shapes.bas"
DebugLog perimeter(2.5) + " " + included
