; Safety: every test, change and kill given a handle that names no widget of its kind (0,
; a number never issued, a widget of another kind) does nothing and answers 0 or "";
; killing a window with one widget of every kind (and one built from a layout table,
; whose colour icon owns its colour) brings the live objects and strings back to where
; they were before; and the toolkit does not free the fonts that a
; new display has already freed (it would be an error), but frees them on its own display
; (so that freeing one again afterwards is the error).
; expect-exit: 1
; expect-stderr: Font does not exist
; expect-stdout: Active strings :34
; expect-stdout: Active objects :11
; expect-stdout: Unreleased objs:11
; expect-stdout: Active strings :41
; expect-stdout: Active objects :25
; expect-stdout: Unreleased objs:25
; expect-stdout: Active strings :34
; expect-stdout: Active objects :11
; expect-stdout: Unreleased objs:11
; expect-stdout: foreign handles: 0 0 0 0 0 0 0 [] [] 0.0 0 0 | created in no window: 0 0 0
; expect-stdout: the other widgets are intact: 1 1 1
; expect-stdout: toolkit ended after a mode change
; expect-stdout: toolkit ended on its own display
Include "../../../game/qgf/qgf.bas"
Graphics3D 640, 480, 32, 2
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
CreateCamera()
colour = qgf_createcolor(200, 100, 50)
RuntimeStats
w = qgf_createwindow(10, 10, 400, 300, 1, 5, "All kinds", 1, 1)
picture = qgf_readrawimage(50)
qgf_createbutton(w, 10, 10, 80, 20, "Button", 1)
qgf_createbitmapbuttonfrom(w, 10, 40, picture, 1)
qgf_createcoloricon(w, 10, 70, 19, 19, colour, 1)
qgf_createlabeltext(w, 10, 100, "A|B", 1, 2, 255, 255, 255)
qgf_createslider(w, 10, 130, 100, 20, 0, 10, 5, 1, "Slider", 1, 255, 0, 0)
qgf_createcheckbox(w, 10, 160, 1, "Box")
list = qgf_createlistbox(w, 200, 10, 150, 100, 0, 0)
qgf_addlistboxitem(list, "With a picture", 51, 1)
qgf_addlistboxitem(list, "Without", -1, 2)
qgf_createimagefrom(w, 200, 150, 33, 33, picture)
qgf_createimagefrom(w, 250, 150, 40, 40, 0)
FreeImage picture
RenderWorld
qgf_renderqgf()
Flip
RuntimeStats
qgf_killwindow(w)
Restore owned      ; a colour icon from a layout table owns the colour made for it
qgf_readlayout()
qgf_killwindow(qgf_widget("owned"))
RuntimeStats

; Widgets that must survive every foreign call below.
keep = qgf_createwindow(10, 10, 300, 200, 1, 5, "Kept", 0, 0)
button = qgf_createbutton(keep, 10, 10, 80, 20, "Kept", 1)
slider = qgf_createslider(keep, 10, 40, 100, 20, 0, 10, 7, 1, "Kept", 1, 0, 0, 255)
label = qgf_createlabeltext(keep, 10, 70, "Kept", 1, 1, 255, 255, 255)
never = 987654
r$ = qgf_testbutton(0) + " " + qgf_testbutton(never) + " " + qgf_testbutton(slider)
r = r + " " + qgf_testbuttonpressed(keep) + " " + qgf_testbitmapbutton(button) + " " + qgf_testicon(button)
r = r + " " + qgf_testcheckbox(label)
r = r + " [" + qgf_testlistbox(button) + "] [" + qgf_testlistbox(never) + "]"
r = r + " " + qgf_testslider(button) + " " + qgf_getred(button) + " " + qgf_getblue(never)
qgf_killwindow(button) : qgf_killwindow(never) : qgf_killbutton(slider) : qgf_killslider(label)
qgf_killlabeltext(button) : qgf_killimage(keep) : qgf_killicon(never) : qgf_killcheckbox(slider)
qgf_killbitmapbutton(label) : qgf_killlistbox(keep)
qgf_changewindowposition(button, 5, 5) : qgf_changelabeltextlabel(slider, "x")
qgf_changelabeltextcolor(button, 1, 2, 3) : qgf_changecoloricon(never, colour)
qgf_setcolor(button, 1, 2, 3) : qgf_addlistboxitem(slider, "x", -1, 0) : qgf_getcolor(label)
r = r + " | created in no window: " + qgf_createbutton(never, 0, 0, 10, 10, "x", 1)
r = r + " " + qgf_createlabeltext(button, 0, 0, "x", 1, 1, 0, 0, 0) + " " + qgf_createlistbox(slider, 0, 0, 10, 10, 0, 0)
DebugLog "foreign handles: " + r
k.twindow = Object.twindow(keep)
DebugLog "the other widgets are intact: " + (Object.tbutton(button) <> Null) + " " + (qgf_testslider(slider) = 7) + " " + (k\x = 10)

Graphics3D 320, 240, 32, 2
qgf_killqgf()
DebugLog "toolkit ended after a mode change"
SetBuffer BackBuffer()
qgf_initqgf(2, 1)
font = qgf_interfacefont
qgf_killqgf()
DebugLog "toolkit ended on its own display"
FreeFont font   ; already freed by the toolkit

.owned
Data "window", "owned", 10, 10, 100, 100, "Owned", 5, 0, 0, 0, 0, 0
Data "coloricon", "owned.icon", 10, 10, 19, 19, "", 0, 0, 0, 1, 2, 3
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
