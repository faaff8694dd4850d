; With the debugger's checks on, a listener freed with its parent is forgotten: a new
; one may be made (a listener still known would raise "Listener already created").
; mode: debug
; expect-stdout: new listener: Listener
Graphics3D 320, 240, 0, 2
holder = CreatePivot()
CreateListener holder
FreeEntity holder
DebugLog "new listener: " + EntityClass(CreateListener(0))
