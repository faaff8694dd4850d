; The resolution dialog run by the mouse, four times in one program:
; 1. "Continue" with no mode chosen shows the "Alert !" box and the dialog stays; then
;    800x600x32 (row 6) with "Windowed mode ?" opens (800, 600, 32, 2);
; 2. 800x600x16 (row 4) switches the W-buffer on without its box ticked;
; 3. 640x480x16 (row 1) with "Dither 16 Bits ?" leaves it off;
; 4. "Cancel" ends the program.
; The alert's "Ok" stands in the middle of the screen whatever the box's width.
; Rows: 640x480 in 16, 24, 32 bits, then 800x600 (every test display has these modes).
; env: QUENDEL_MAX_FRAMES=400
; layout: ../../../game/qgf/screenres.bas qgf_screenreslayout
; msgbox: alert 0 230
; input: 5 click continue
; input: 20 click alert.ok
; input: 30 click modes@row:6
; input: 36 click windowed
; input: 42 click continue
; input: 60 click modes@row:4
; input: 66 click continue
; input: 80 click modes@row:1
; input: 86 click dither
; input: 92 click continue
; input: 110 click cancel
; expect-stdout: qgf_msgbox: Alert !
; expect-stdout: qgf_msgbox: answer 0
; expect-stdout: qgf_selectscreenres: 800x600x32 mode 2 antialias 0 wbuffer 0 dither 0
; expect-stdout: opened 800 x 600 x 32
; expect-stdout: qgf_selectscreenres: 800x600x16 mode 1 antialias 0 wbuffer 1 dither 0
; expect-stdout: opened 800 x 600 x 16
; expect-stdout: qgf_selectscreenres: 640x480x16 mode 1 antialias 0 wbuffer 0 dither 1
; expect-stdout: opened 640 x 480 x 16
; expect-stdout: qgf_selectscreenres: cancelled
Include "../../../game/qgf/qgf.bas"
For run = 1 To 4
  qgf_selectscreenres(1, 2, "")
  DebugLog "opened " + GraphicsWidth() + " x " + GraphicsHeight() + " x " + GraphicsDepth()
Next
DebugLog "not reached: Cancel ends the program"
