; the archive library, bound as the game binds it
.lib "velmar.dll"
%VLMExtractOneFile$archive$name$directory$key
%VLMTestFileExist$archive$name
