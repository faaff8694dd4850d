; The four functions of the archive library that the game binds (game/vlm.bas calls them).
.lib "velmar.dll"
$VLMGetShortFilename$path
$VLMGetOnlyExtension$path
%VLMExtractOneFile$archive$name$directory$key
%VLMTestFileExist$archive$name
