// The filesystem module: file streams, directory listings, the
// current directory, directories, file size and type, copying and deleting files. The
// work is done by gxFileSystem and gxFileStream, which resolve every path.
//
// Handles are looked up in every mode: an unknown file stream raises
// "File does not exist" (CloseFile, FilePos and SeekFile), an unknown listing
// "Directory does not exist" (NextFile); CloseDir of an
// unknown handle does nothing.
#include <string>
#include <unordered_set>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/registry.h"
#include "os/file_stream.h"
#include "os/file_system.h"

namespace qd::commands::filesystem {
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

int ReadFile(qdStr* name) { return openFile(name, gxFileStream::Mode::Read); }
int WriteFile(qdStr* name) { return openFile(name, gxFileStream::Mode::Write); }
int OpenFile(qdStr* name) { return openFile(name, gxFileStream::Mode::Update); }

void CloseFile(int handle) {
  gxFileStream& file = fileFromHandle(handle);
  fileStreams.erase(&file);
  delete &file;
}

int FilePos(int handle) { return int(fileFromHandle(handle).position()); }
int SeekFile(int handle, int pos) { return int(fileFromHandle(handle).seek(pos)); }

int ReadDir(qdStr* name) {
  gxDir* dir = fs()->openDir(strTake(name));
  if (!dir) return 0;
  const int handle = handles().add(HandleKind::Directory, dir);
  dirHandles.insert(handle);
  return handle;
}

qdStr* NextFile(int handle) {
  return strNew(handles().get<gxDir>(handle, HandleKind::Directory, "Directory does not exist")->next());
}

void CloseDir(int handle) {
  gxDir* dir = handles().find<gxDir>(handle, HandleKind::Directory);
  if (!dir) return;
  handles().remove(handle);
  dirHandles.erase(handle);
  fs()->closeDir(dir);
}

qdStr* CurrentDir() { return strNew(fs()->currentDir()); }
void ChangeDir(qdStr* dir) { fs()->changeDir(strTake(dir)); }
void CreateDir(qdStr* dir) { fs()->createDir(strTake(dir)); }
void DeleteDir(qdStr* dir) { fs()->deleteDir(strTake(dir)); }
int FileSize(qdStr* file) { return fs()->fileSize(strTake(file)); }
int FileType(qdStr* file) { return fs()->fileType(strTake(file)); }

void CopyFile(qdStr* file, qdStr* to) {
  const std::string from = strTake(file);
  fs()->copyFile(from, strTake(to));
}

void DeleteFile(qdStr* file) { fs()->deleteFile(strTake(file)); }

const SymbolEntry kFileSystemSymbols[] = {
    {"%OpenFile$filename", QD_COMMAND(OpenFile)},
    {"%ReadFile$filename", QD_COMMAND(ReadFile)},
    {"%WriteFile$filename", QD_COMMAND(WriteFile)},
    {"CloseFile%file_stream", QD_COMMAND(CloseFile)},
    {"%FilePos%file_stream", QD_COMMAND(FilePos)},
    {"%SeekFile%file_stream%pos", QD_COMMAND(SeekFile)},
    {"%ReadDir$dirname", QD_COMMAND(ReadDir)},
    {"CloseDir%dir", QD_COMMAND(CloseDir)},
    {"$NextFile%dir", QD_COMMAND(NextFile)},
    {"$CurrentDir", QD_COMMAND(CurrentDir)},
    {"ChangeDir$dir", QD_COMMAND(ChangeDir)},
    {"CreateDir$dir", QD_COMMAND(CreateDir)},
    {"DeleteDir$dir", QD_COMMAND(DeleteDir)},
    {"%FileSize$file", QD_COMMAND(FileSize)},
    {"%FileType$file", QD_COMMAND(FileType)},
    {"CopyFile$file$to", QD_COMMAND(CopyFile)},
    {"DeleteFile$file", QD_COMMAND(DeleteFile)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kFileSystemSymbols); }

// gxRuntime makes no file-system object here (its header belongs to the window layer):
// gxFileSystem keeps its one instance itself, with the same rule (one at a time).
bool create() { return gxFileSystem::open() != nullptr; }

void destroy() {
  for (Stream* file : fileStreams) delete file;
  fileStreams.clear();
  for (int handle : dirHandles) handles().remove(handle);
  dirHandles.clear();
  if (gxFileSystem* fs = gxFileSystem::instance()) fs->close();
}

}  // namespace qd::commands::filesystem
