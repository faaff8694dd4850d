// The filesystem module: file streams, directory listings, the
// current directory, directories, file size and type, copying and deleting files. The
// work is done by gxFileSystem and gxFileStream, which resolve every path.
//
// Handles are looked up in every mode: an unknown file stream raises
// "File does not exist" (CloseFile, and also FilePos and SeekFile, which could go
// unchecked), an unknown listing "Directory does not exist" (NextFile); CloseDir of an
// unknown handle does nothing.
#include <string>
#include <unordered_set>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/registry.h"
#include "os/file_stream.h"
#include "os/file_system.h"

namespace qd {
namespace {

// The open file streams (the module's set) and the live listing handles.
std::unordered_set<Stream*> fileStreams;
std::unordered_set<int> dirHandles;

gxFileSystem* fs() { return gxFileSystem::instance(); }

int openFile(qdStr* name, gxFileStream::Mode mode) {
  gxFileStream* file = gxFileStream::open(strTake(name), mode);
  if (!file) return 0;
  fileStreams.insert(file);
  return file->handle();
}

gxFileStream& fileFromHandle(int handle) {
  Stream* stream = handles().find<Stream>(handle, HandleKind::Stream);
  if (!stream || !fileStreams.count(stream)) raiseRuntimeError("File does not exist");
  return static_cast<gxFileStream&>(*stream);
}

int bbReadFile(qdStr* name) { return openFile(name, gxFileStream::Mode::Read); }
int bbWriteFile(qdStr* name) { return openFile(name, gxFileStream::Mode::Write); }
int bbOpenFile(qdStr* name) { return openFile(name, gxFileStream::Mode::Update); }

void bbCloseFile(int handle) {
  gxFileStream& file = fileFromHandle(handle);
  fileStreams.erase(&file);
  delete &file;
}

int bbFilePos(int handle) { return int(fileFromHandle(handle).position()); }
int bbSeekFile(int handle, int pos) { return int(fileFromHandle(handle).seek(pos)); }

int bbReadDir(qdStr* name) {
  gxDir* dir = fs()->openDir(strTake(name));
  if (!dir) return 0;
  const int handle = handles().add(HandleKind::Directory, dir);
  dirHandles.insert(handle);
  return handle;
}

qdStr* bbNextFile(int handle) {
  return strNew(handles().get<gxDir>(handle, HandleKind::Directory, "Directory does not exist")->next());
}

void bbCloseDir(int handle) {
  gxDir* dir = handles().find<gxDir>(handle, HandleKind::Directory);
  if (!dir) return;
  handles().remove(handle);
  dirHandles.erase(handle);
  fs()->closeDir(dir);
}

qdStr* bbCurrentDir() { return strNew(fs()->currentDir()); }
void bbChangeDir(qdStr* dir) { fs()->changeDir(strTake(dir)); }
void bbCreateDir(qdStr* dir) { fs()->createDir(strTake(dir)); }
void bbDeleteDir(qdStr* dir) { fs()->deleteDir(strTake(dir)); }
int bbFileSize(qdStr* file) { return fs()->fileSize(strTake(file)); }
int bbFileType(qdStr* file) { return fs()->fileType(strTake(file)); }

void bbCopyFile(qdStr* file, qdStr* to) {
  const std::string from = strTake(file);
  fs()->copyFile(from, strTake(to));
}

void bbDeleteFile(qdStr* file) { fs()->deleteFile(strTake(file)); }

const SymbolEntry kFileSystemSymbols[] = {
    {"%OpenFile$filename", QD_COMMAND(bbOpenFile)},
    {"%ReadFile$filename", QD_COMMAND(bbReadFile)},
    {"%WriteFile$filename", QD_COMMAND(bbWriteFile)},
    {"CloseFile%file_stream", QD_COMMAND(bbCloseFile)},
    {"%FilePos%file_stream", QD_COMMAND(bbFilePos)},
    {"%SeekFile%file_stream%pos", QD_COMMAND(bbSeekFile)},
    {"%ReadDir$dirname", QD_COMMAND(bbReadDir)},
    {"CloseDir%dir", QD_COMMAND(bbCloseDir)},
    {"$NextFile%dir", QD_COMMAND(bbNextFile)},
    {"$CurrentDir", QD_COMMAND(bbCurrentDir)},
    {"ChangeDir$dir", QD_COMMAND(bbChangeDir)},
    {"CreateDir$dir", QD_COMMAND(bbCreateDir)},
    {"DeleteDir$dir", QD_COMMAND(bbDeleteDir)},
    {"%FileSize$file", QD_COMMAND(bbFileSize)},
    {"%FileType$file", QD_COMMAND(bbFileType)},
    {"CopyFile$file$to", QD_COMMAND(bbCopyFile)},
    {"DeleteFile$file", QD_COMMAND(bbDeleteFile)},
};

}  // namespace
}  // namespace qd

void filesystem_link(qd::RegisterFn reg) { qd::registerTable(reg, qd::kFileSystemSymbols); }

// gxRuntime makes no file-system object here (its header belongs to the window layer):
// gxFileSystem keeps its one instance itself, with the same rule (one at a time).
bool filesystem_create() { return gxFileSystem::open() != nullptr; }

void filesystem_destroy() {
  for (qd::Stream* file : qd::fileStreams) delete file;
  qd::fileStreams.clear();
  for (int handle : qd::dirHandles) qd::handles().remove(handle);
  qd::dirHandles.clear();
  if (gxFileSystem* fs = gxFileSystem::instance()) fs->close();
}
