.lib "velmar.so"
$VLMGetShortFilename$path
%VLMTestFileExist$archive$name
