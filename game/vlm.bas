; Flurrow's asset access: every picture, sound, model and song lives in one archive
; ("DATAS.VLM"). A load extracts one entry into the extraction folder with the velmar
; library, hands the file to the runtime's loader and deletes it again. A model is first
; scanned for the textures it names, which are extracted beside it and deleted after it.
;
; Callers open the archive, load, and close it:
;   vlm_openpak "DATAS.VLM", "", ""
;   tree = vlm_loadmesh("xmastree002.q3d", 0)
;   vlm_closepack
;
; Needs the velmar declarations (game/userlibs/velmar.decls).

Global vlm_archivename$ = ""
Global vlm_defaultkey$ = "0A19C6D5E3B2F7A0C4E91"
Global vlm_archivekey$ = vlm_defaultkey
Global vlm_extractdirectory$ = ""
; Where the Q3D chunk being read ends (a file position).
Global vlm_chksize

; Longest texture name a model may give; a longer one is not a file name of ours.
Const VLM_MAXNAME = 255

; Textures extracted for the model being loaded, in extraction order.
Type vlm_files
  Field path$
End Type

Function vlm_openpak(archive$, key$, directory$)
  If FileType(archive) <> 1 Then RuntimeError "VLM : Can't open the pack file ! " + archive
  vlm_archivename = archive
  If key <> "" Then vlm_archivekey = key Else vlm_archivekey = vlm_defaultkey
  If directory = ""
    ; The launcher gives every run a private TEMP; without one, the runtime's temporary
    ; folder is used, never the root of the file system.
    directory = GetEnv("TEMP")
    If directory = "" Then directory = SystemProperty("tempdir")
  EndIf
  If Not vlm_endsinseparator(directory) Then directory = directory + "\"
  vlm_extractdirectory = directory
  DebugLog "VLM : Current output directory " + directory
End Function

Function vlm_closepack()
  vlm_extractdirectory = ""
  vlm_archivename = ""
  vlm_archivekey = vlm_defaultkey
  vlm_deletetmpfile()
End Function

Function vlm_endsinseparator(path$)
  Local final$ = Right(path, 1)
  Return final = "\" Or final = "/"
End Function

; Extracts one asset entry for a loader: the path of the extracted file, or "" when the
; library extracted nothing. kind$ names the asset in the not-found message.
Function vlm_fetch$(name$, kind$)
  name = VLMGetShortFilename(name)
  If VLMTestFileExist(vlm_archivename, name) <> 1
    RuntimeError "VLM : Unable to find " + kind + " : " + name + " in the VLM file " + vlm_archivename + " !"
  EndIf
  Select VLMExtractOneFile(vlm_archivename, name, vlm_extractdirectory, vlm_archivekey)
    Case 1
      DebugLog "VLM : Extracting " + vlm_extractdirectory + name + " in the temporary folder"
      Return vlm_extractdirectory + name
    Case -1
      RuntimeError "VLM : Unable to read the VLM file ! "
  End Select
  Return ""
End Function

; A loader that gave 0 for a picture, texture or model ends the program here, naming the
; asset, rather than later with an unrelated "Entity does not exist".
Function vlm_checkloaded(loaded, kind$, name$)
  If loaded = 0 Then RuntimeError "VLM : Unable to load " + kind + " : " + VLMGetShortFilename(name)
  Return loaded
End Function

; Sounds and music stay soft: without an audio device a 0 is a legitimate result.
Function vlm_loadsound(name$)
  Local path$ = vlm_fetch(name, "texture")
  If path = "" Then Return 0
  Local sound = LoadSound(path)
  DeleteFile path
  Return sound
End Function

Function vlm_load3dsound(name$)
  Local path$ = vlm_fetch(name, "texture")
  If path = "" Then Return 0
  Local sound = Load3DSound(path)
  DeleteFile path
  Return sound
End Function

Function vlm_playmusic(name$)
  Local path$ = vlm_fetch(name, "texture")
  If path = "" Then Return 0
  Local channel = PlayMusic(path)
  DeleteFile path
  Return channel
End Function

Function vlm_loadimage(name$)
  Local path$ = vlm_fetch(name, "image")
  If path = "" Then Return 0
  Local image = LoadImage(path)
  DeleteFile path
  Return vlm_checkloaded(image, "image", name)
End Function

Function vlm_loadsprite(name$, flags, parent)
  Local path$ = vlm_fetch(name, "sprite")
  If path = "" Then Return 0
  Local sprite = LoadSprite(path, flags, parent)
  DeleteFile path
  Return vlm_checkloaded(sprite, "sprite", name)
End Function

Function vlm_loadbrush(name$, flags, uscale, vscale)
  Local path$ = vlm_fetch(name, "brush")
  If path = "" Then Return 0
  Local brush = LoadBrush(path, flags, Float(uscale), Float(vscale))
  DeleteFile path
  Return vlm_checkloaded(brush, "brush", name)
End Function

Function vlm_loadtexture(name$, flags)
  Local path$ = vlm_fetch(name, "texture")
  If path = "" Then Return 0
  Local texture = LoadTexture(path, flags)
  DeleteFile path
  Return vlm_checkloaded(texture, "texture", name)
End Function

; Extracts a texture a model names. It stays on disk until the model is loaded; the
; result is the library's (1 extracted, 0 not there).
Function vlm_extractfile(name$)
  name = VLMGetShortFilename(name)
  If VLMTestFileExist(vlm_archivename, name) <> 1
    DebugLog "VLM : Unable to find file : " + name + " in the VLM file " + vlm_archivename + " !"
    Return 0
  EndIf
  DebugLog "VLM : Extracting file : " + name + " in the temporary folder"
  Local result = VLMExtractOneFile(vlm_archivename, name, vlm_extractdirectory, vlm_archivekey)
  If result = 1 Then DebugLog "VLM : Extracting completed ..."
  If result = -1 Then RuntimeError "VLM : Unable to read the VLM file ! "
  Return result
End Function

Function vlm_loadmesh(name$, parent)
  name = VLMGetShortFilename(name)
  If VLMTestFileExist(vlm_archivename, name) <> 1
    RuntimeError "VLM : Unable to find mesh : " + name + " in the VLM file " + vlm_archivename + " !"
  EndIf
  Local path$ = vlm_extractdirectory + name
  DebugLog "VLM : Extracting mesh : " + path + " in the temporary folder"
  Select VLMExtractOneFile(vlm_archivename, name, vlm_extractdirectory, vlm_archivekey)
    Case 1
      Local kind = vlm_modelkind(Upper(VLMGetOnlyExtension(path)))
      If kind <> 0
        DebugLog "VLM : Scaning 3D object : " + path + " in the temporary folder"
        vlm_get3dobjecttexture(path, kind)
      EndIf
      Local mesh = LoadMesh(path, parent)
      DeleteFile path
      vlm_deletetmpfile()
      Return vlm_checkloaded(mesh, "mesh", name)
    Case -1
      RuntimeError "VLM : Unable to read the VLM file ! "
  End Select
  Return 0
End Function

; The texture scan of a model file extension: 1 3DS, 2 X, 3 Q3D, 0 none.
Function vlm_modelkind(extension$)
  Select extension
    Case "3DS" : Return 1
    Case "X" : Return 2
    Case "Q3D" : Return 3
  End Select
  Return 0
End Function

; Extracts the textures an extracted model file names, beside it.
Function vlm_get3dobjecttexture(path$, kind)
  Local file = ReadFile(path)
  If file = 0
    DebugLog "Attention : Le fichier 3D que vous voulez analyser, n'existe pas !"
    Return
  EndIf
  Select kind
    Case 1 : vlm_scan3ds(file)
    Case 2 : vlm_scanx(file)
    Case 3 : vlm_scanq3d(file, FileSize(path))
  End Select
  CloseFile file
End Function

; A 3DS file holds its texture names as NUL-ended texts among binary data.
Function vlm_scan3ds(file)
  While Not Eof(file)
    Local line$ = Upper(ReadLine(file))
    For i = 1 To 5
      Local at = Instr(line, vlm_imageextension(i))
      If at > 0 Then vlm_addtexture(vlm_extractfromstring(line, at))
    Next
  Wend
End Function

; The picture extensions a 3DS scan looks for, in the order it looks.
Function vlm_imageextension$(i)
  Select i
    Case 1 : Return ".BMP"
    Case 2 : Return ".JPG"
    Case 3 : Return ".JPEG"
    Case 4 : Return ".PNG"
  End Select
  Return ".TGA"
End Function

; A text X file names each texture on a line of its own: "name.png";
Function vlm_scanx(file)
  While Not Eof(file)
    Local line$ = Trim(Upper(ReadLine(file)))
    If Len(line) > 3
      If Instr(line, ".JPG") Or Instr(line, ".BMP") Or Instr(line, ".PNG") Or Instr(line, ".TGA")
        vlm_addtexture(Mid(line, 2, Len(line) - 3))
      EndIf
    EndIf
  Wend
End Function

; A Q3D file: the QD3D header and version, then chunks; TEXS lists the textures. Every
; chunk other than TEXS is skipped whole. A chunk whose size is negative or reaches past
; the end of the file, or a name longer than any file name, ends the scan: a damaged
; file cannot make it loop or read on for ever.
Function vlm_scanq3d(file, size)
  vlm_q3dreadchunk(file)
  ReadInt(file)
  While Not Eof(file)
    Local tag$ = vlm_q3dreadchunk(file)
    If vlm_chksize < FilePos(file) Or vlm_chksize > size Then Exit
    If tag = "TEXS"
      While vlm_q3dchunksize(file) > 0
        Local name$ = vlm_q3dreadstring(file)
        If Len(name) > VLM_MAXNAME Then Exit
        ReadInt(file) : ReadInt(file)
        For i = 1 To 5 : ReadFloat(file) : Next
        If vlm_q3dchunksize(file) < 0 Then Exit
        vlm_addtexture(name)
      Wend
      Exit
    EndIf
    SeekFile file, vlm_chksize
  Wend
End Function

; Walks back from position to the NUL that starts the texture name and returns the name.
Function vlm_extractfromstring$(line$, position)
  For at = position To 1 Step -1
    If Mid(line, at, 1) = Chr(0) Then Exit
  Next
  If at < 1 Then at = 1
  Local rest$ = Mid(line, at)
  Return Trim(Left(rest, Len(rest) - 2))
End Function

; A model names a texture file beside itself: a bare file name only. A name with a
; folder, drive or parent part could reach a file outside the extraction folder, so it
; is refused; only what the library really extracted is listed for deletion.
Function vlm_addtexture(name$)
  If Not vlm_isbarename(name)
    DebugLog "VLM : Refused texture name : " + name
    Return
  EndIf
  If vlm_checktmpfile(vlm_extractdirectory + name) Then Return
  If vlm_extractfile(name) = 1 Then vlm_addtmpfile(vlm_extractdirectory + name)
End Function

Function vlm_isbarename(name$)
  If name = "" Or name = "." Or name = ".." Or Len(name) > VLM_MAXNAME Then Return False
  If Instr(name, "/") Or Instr(name, "\") Or Instr(name, ":") Or Instr(name, Chr(0)) Then Return False
  ; The library cuts a name at a double quote: the file written would not be the one listed.
  If Instr(name, Chr(34)) Then Return False
  Return True
End Function

Function vlm_addtmpfile(path$)
  Local entry.vlm_files = New vlm_files
  entry\path = path
End Function

Function vlm_checktmpfile(path$)
  For entry.vlm_files = Each vlm_files
    If Upper(entry\path) = Upper(path) Then Return 1
  Next
  Return 0
End Function

; Deletes the extracted texture files. Every entry is one the library wrote, so the list
; is emptied even when a file has already gone.
Function vlm_deletetmpfile()
  Local count = 0
  For entry.vlm_files = Each vlm_files
    count = count + 1
    DebugLog "VLM : Kill temporary file n°" + count + " : " + entry\path
    If FileType(entry\path) = 1 Then DeleteFile entry\path
    Delete entry
  Next
End Function

Function vlm_q3dreadchunk$(file)
  Local tag$ = ""
  For i = 1 To 4 : tag = tag + Chr(ReadByte(file)) : Next
  Local size = ReadInt(file)
  vlm_chksize = FilePos(file) + size
  Return tag
End Function

; Reads a NUL-ended text, stopping at the end of the file or the chunk, or at the longest
; name a texture may have (the rest of a longer text is read on as data).
Function vlm_q3dreadstring$(file)
  Local text$ = ""
  While Not Eof(file) And vlm_q3dchunksize(file) > 0 And Len(text) <= VLM_MAXNAME
    Local byte = ReadByte(file)
    If byte = 0 Then Exit
    text = text + Chr(byte)
  Wend
  Return text
End Function

Function vlm_q3dchunksize(file)
  Return vlm_chksize - FilePos(file)
End Function
