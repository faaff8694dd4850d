; The resolution dialog as built: one list item for each of the fifteen modes (five sizes
; in 16, 24 and 32 bits) that GfxMode3DExists reports, in that order, with the item texts
; made here independently; and its texts in English (localisation 2) and French (1). The
; toolkit keeps its texts as Latin-1 bytes, which Text draws; they are logged here as UTF-8.
; expect-stdout: items as GfxMode3DExists reports: 1 (800x600x32 is " 800/600 32 Bits": 1)
; expect-stdout: English: Flurrow - select a screen resolution | Continue | Cancel | Antialias ? | WBuffer (ATI) ? | Dither 16 Bits ? | Windowed mode ? | Choose a resolution first | Alert ! | You did not choose a resolution, or resolution not available !
; expect-stdout: French: Sélectionnez la résolution | Valider | Annuler | Anti-crénelage ? | WBuffer (ATI) ? | Améliorer 16 Bits ? | Mode fenêtré ? | Résolution non séléctionnée | Alerte ! | Vous n'avez pas sélectionné de résolution, ou la résolution n'est pas  disponible !
; expect-stdout: French items start: Résolution de  640/480 16 Bits
; expect-stdout: French label: 27 bytes, one a character
Include "../../../game/qgf/qgf.bas"

qgf_openscreenres(1, 2, "")
expected$ = ""
Restore sizes
For size = 0 To 4
  Read w, h
  For depth = 16 To 32 Step 8
    If GfxMode3DExists(w, h, depth) Then expected = expected + "Screen resolution  " + w + "/" + h + " " + depth + " Bits;"
  Next
Next
.sizes
Data 640, 480, 800, 600, 1024, 768, 1280, 1024, 1600, 1200
DebugLog "items as GfxMode3DExists reports: " + (Items() = expected) + " (800x600x32 is " + Chr(34) + " 800/600 32 Bits" + Chr(34) + ": " + (Instr(Items(), "Screen resolution  800/600 32 Bits;") > 0) + ")"
DebugLog "English: " + Texts()
qgf_killqgf()
qgf_openscreenres(1, 1, "")
DebugLog "French: " + Utf8(Texts())
DebugLog "French items start: " + Utf8(Left(Items(), Instr(Items(), ";") - 1))
DebugLog "French label: " + Len(qgf_text(30)) + " bytes, one a character"

Function Items$()
  For i.titem = Each titem
    all$ = all + i\text + ";"
  Next
  Return all
End Function

; The window's title, the buttons' and check boxes' labels, the label, then the alert's texts.
Function Texts$()
  t$ = Object.twindow(qgf_widget("dialog"))\title
  t = t + " | " + Object.tbutton(qgf_widget("continue"))\label + " | " + Object.tbutton(qgf_widget("cancel"))\label
  For c.tcheckbox = Each tcheckbox
    t = t + " | " + c\label
  Next
  t = t + " | " + Object.ttextlabel(qgf_widget("choice"))\text
  Return t + " | " + qgf_text(32) + " | " + qgf_text(33)
End Function

Function Utf8$(latin1$)
  For i = 1 To Len(latin1)
    b = Asc(Mid(latin1, i, 1))
    If b < 128 Then out$ = out + Chr(b) Else out = out + Chr($C0 Or (b Shr 6)) + Chr($80 Or (b And 63))
  Next
  Return out
End Function
