; The toolkit's texts in its two languages (localisation 1 French, 2 English), numbered as
; layout tables and the dialogs use them ("@n"). Text draws a string byte by byte as
; Latin-1, as the texts were single bytes on the game's first platform; the source is
; UTF-8, so the French accents are turned into their Latin-1 bytes when the texts load.

Const QGF_TEXTCOUNT = 33
Global qgf_textlanguage

Function qgf_loadtexts(localisation)
  Dim qgf_texts$(QGF_TEXTCOUNT)
  If localisation = 1 Then Restore qgf_french Else Restore qgf_english
  For i = 1 To QGF_TEXTCOUNT
    Read text$
    qgf_texts(i) = qgf_latin1(text)
  Next
  qgf_textlanguage = localisation
End Function

; Each two-byte UTF-8 sequence of Latin-1 (lead byte $C2 or $C3) as its one byte.
Function qgf_latin1$(utf8$)
  i = 1
  While i <= Len(utf8)
    b = Asc(Mid(utf8, i, 1))
    If (b = $C2 Or b = $C3) And i < Len(utf8)
      bytes$ = bytes + Chr(((b And 3) Shl 6) Or (Asc(Mid(utf8, i + 1, 1)) And 63))
      i = i + 2
    Else
      bytes = bytes + Chr(b)
      i = i + 1
    EndIf
  Wend
  Return bytes
End Function

Function qgf_text$(n)
  If qgf_textlanguage = 0 Then qgf_loadtexts(2)
  If n < 1 Or n > QGF_TEXTCOUNT Then Return ""
  Return qgf_texts(n)
End Function

.qgf_english
; 1-16: the file and path requesters and the message boxes
Data "File open", "Open", "Cancel", "Select one drive", "Selected file : ", " is not a valid drive !"
Data "Extension(s)", "Select Path", "Select", "Cancel", "Selected path : ", "Select one drive"
Data "Ok", "Yes", "No", "Cancel"
; 17-22: the colour picker
Data "RGB", "Ok", "Cancel", "Red", "Green", "Blue"
; 23-33: the resolution dialog
Data "Flurrow - select a screen resolution", "Continue", "Cancel", "Antialias ?", "WBuffer (ATI) ?"
Data "Dither 16 Bits ?", "Windowed mode ?", "Choose a resolution first", "Screen resolution ", "Alert !"
Data "You did not choose a resolution, or resolution not available !"

.qgf_french
Data "Ouvrir un fichier", "Valider", "Annuler", "Choix du lecteur", "Fichier sélectionné : ", " ne répond pas !"
Data "Extension(s)", "Selectionner un chemin", "Valider", "Annuler", "Chemin sélectionné : ", "Choix du lecteur"
Data "Ok", "Oui", "Non", "Annuler"
Data "RVB", "Valider", "Annuler", "Rouge", "Vert", "Bleu"
Data "Sélectionnez la résolution", "Valider", "Annuler", "Anti-crénelage ?", "WBuffer (ATI) ?"
Data "Améliorer 16 Bits ?", "Mode fenêtré ?", "Résolution non séléctionnée", "Résolution de ", "Alerte !"
Data "Vous n'avez pas sélectionné de résolution, ou la résolution n'est pas  disponible !"
