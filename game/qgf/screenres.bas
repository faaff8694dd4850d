; The start-up dialog that chooses the display: every 3D mode of five sizes in 16, 24 and
; 32 bits that the driver reports, with anti-aliasing, W-buffer, dithering and windowed
; choices. It opens the chosen mode and returns; "Cancel" ends the program.

Dim qgf_modetexts$(15), qgf_modewidth(15), qgf_modeheight(15), qgf_modedepth(15)

; The fifteen modes, numbered 1 to 15 in this order.
Function qgf_listmodes()
  Restore qgf_screensizes
  For size = 0 To 4
    Read w, h
    For d = 0 To 2
      m = size * 3 + d + 1
      qgf_modewidth(m) = w : qgf_modeheight(m) = h : qgf_modedepth(m) = 16 + 8 * d
      qgf_modetexts(m) = qgf_text(31) + " " + w + "/" + h + " " + qgf_modedepth(m) + " Bits"
    Next
  Next
End Function

Global qgf_resbackdrop

Function qgf_selectscreenres(style, localisation, background$)
  qgf_openscreenres(style, localisation, background)
  qgf_runscreenres()
End Function

; Opens the 640 x 480 display behind the dialog and builds the dialog.
Function qgf_openscreenres(style, localisation, background$)
  Graphics3D 640, 480, 16, 0
  SetBuffer BackBuffer()
  qgf_initqgf(localisation, style)
  qgf_init3dmouse(4)
  CreateCamera()
  qgf_resbackdrop = 0
  If background <> ""
    qgf_resbackdrop = LoadImage(background)
    If qgf_resbackdrop <> 0 Then If ImageWidth(qgf_resbackdrop) < GraphicsWidth() Then ResizeImage qgf_resbackdrop, 640, 480
  EndIf
  Restore qgf_screenreslayout
  qgf_readlayout()
  qgf_listmodes()
  For m = 1 To 15
    If GfxMode3DExists(qgf_modewidth(m), qgf_modeheight(m), qgf_modedepth(m)) Then qgf_addlistboxitem(qgf_widget("modes"), qgf_modetexts(m), -1, m)
  Next
End Function

; The dialog's frames until a mode is chosen and "Continue" pressed, then that mode.
Function qgf_runscreenres()
  list = qgf_widget("modes") : choice = qgf_widget("choice")
  continue = qgf_widget("continue") : cancel = qgf_widget("cancel")
  chosen = 0
  Repeat
    If qgf_testbutton(cancel)
      DebugLog "qgf_selectscreenres: cancelled"
      If qgf_resbackdrop <> 0 Then FreeImage qgf_resbackdrop
      qgf_killqgf()
      End
    EndIf
    antialias = qgf_testcheckbox(qgf_widget("antialias"))
    wbuffer = qgf_testcheckbox(qgf_widget("wbuffer"))
    dither = qgf_testcheckbox(qgf_widget("dither"))
    mode = 1 + qgf_testcheckbox(qgf_widget("windowed"))
    selected$ = qgf_testlistbox(list)
    For m = 1 To 15
      If selected = qgf_modetexts(m) And m <> chosen
        qgf_changelabeltextlabel(choice, selected)
        chosen = m
      EndIf
    Next
    If qgf_testbutton(continue)
      If chosen <> 0 Then Exit
      qgf_msgbox(qgf_text(32), qgf_text(33), 0)
    EndIf
    RenderWorld 1
    If qgf_resbackdrop <> 0 Then DrawBlock qgf_resbackdrop, 0, 0
    qgf_renderqgf()
    Flip 1
  Forever
  dialog = qgf_widget("dialog")
  w = qgf_modewidth(chosen) : h = qgf_modeheight(chosen) : d = qgf_modedepth(chosen)
  If d = 16 And w > 640 Then wbuffer = 1
  DebugLog "qgf_selectscreenres: " + w + "x" + h + "x" + d + " mode " + mode + " antialias " + antialias + " wbuffer " + wbuffer + " dither " + dither
  Graphics3D w, h, d, mode
  AntiAlias antialias
  WBuffer wbuffer
  Dither dither
  ; The mode change has freed the dialog's images, fonts and pointer with the old display.
  qgf_killwindow(dialog)
  qgf_mousepointer = 0 : qgf_mouseflag = 0
  If qgf_resbackdrop <> 0 Then FreeImage qgf_resbackdrop
  qgf_resbackdrop = 0
End Function

.qgf_screensizes
Data 640, 480, 800, 600, 1024, 768, 1280, 1024, 1600, 1200

.qgf_screenreslayout
Data "window", "dialog", -1, -1, 410, 300, "@23", 5, 0, 0, 0, 0, 0
Data "button", "continue", 5, 250, 100, 20, "@24", 0, 0, 0, 0, 0, 0
Data "button", "cancel", 300, 250, 100, 20, "@25", 0, 0, 0, 0, 0, 0
Data "checkbox", "antialias", 270, 10, 0, 0, "@26", 0, 0, 0, 0, 0, 0
Data "checkbox", "wbuffer", 270, 40, 0, 0, "@27", 0, 0, 0, 0, 0, 0
Data "checkbox", "dither", 270, 70, 0, 0, "@28", 0, 0, 0, 0, 0, 0
Data "checkbox", "windowed", 270, 100, 0, 0, "@29", 0, 0, 0, 0, 0, 0
Data "label", "choice", 5, 220, 0, 0, "@30", 1, 1, 0, 255, 255, 255
Data "listbox", "modes", 5, 10, 250, 200, "", 0, 0, 0, 0, 0, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
