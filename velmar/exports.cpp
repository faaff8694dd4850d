// The library's C exports: archive access with its messages, name helpers and dialogs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "archive.h"
#include "dialogs.h"
#include "files.h"
#include "os/files.h"
#include "os/path_resolve.h"
#include "names.h"
#include "velmar.h"

namespace velmar {
namespace {

// The result every export gives when a file cannot be read or written.
constexpr int kUnreadable = -1;

// One buffer shared by all the text exports, so each call overwrites the text an earlier call
// returned.
std::string resultText;  // what the text exports return; valid until the next call

const char* returnText(std::string text) {
  resultText = std::move(text);
  return resultText.c_str();
}

// A null pointer from a C caller is treated as an empty string.
std::string_view textOf(const char* text) { return text ? text : ""; }

// messageBox also copies the text to standard error.
void alert(std::string_view text) { messageBox("Alert", text, 1); }

// Notes go only to standard error, never to a box.
void note(std::string_view text) { std::fprintf(stderr, "velmar: %.*s\n", int(text.size()), text.data()); }

// An archive opened for reading, with the messages the readers show when it cannot be.
class OpenedArchive {
 public:
  // Returns 1 when ready, else the reader's failure result (already reported).
  int open(const char* path, bool requireVelmarLine) {
    const std::string_view given = textOf(path);
    // The file opened is the resolved path; the messages use the name as given.
    if (!file_.open(qd::resolvePath(given))) {
      alert("Can' read the velmar file !");
      return kUnreadable;
    }
    // emplace builds the reader in place on file_, which it refers to, so both live exactly as
    // long as this object.
    reader_.emplace(file_, isAppendedArchiveName(given));
    // VLMTestFileExist passes false; the extraction exports pass true.
    if (!reader_->start() || (requireVelmarLine && !reader_->hasVelmarLine())) {
      alert(shortFilename(given) + " is not a velmar file !");
      return kUnreadable;
    }
    name_ = given;
    return 1;
  }

  ArchiveReader& reader() { return *reader_; }

  // After a walk: the failure result when it stopped on damage.
  bool damaged() {
    // Damage is reported only as a note, after the walk.
    if (reader_->problem().empty()) return false;
    note(name_ + ": " + reader_->problem());
    return true;
  }

 private:
  FileSource file_;
  std::optional<ArchiveReader> reader_;
  std::string name_;
};

// The destination folder with its separator: "\" is appended unless it ends in one already.
std::string destinationPrefix(const char* directory) {
  std::string prefix(textOf(directory));
  // "out" becomes "out\", "out/" and "out\" stay as they are, and "" stays empty, so names are
  // written relative to the current folder.
  if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '\\';
  return prefix;
}

// Loads the entry and writes it as `prefix` + its name. Returns 1, or -1 with a note.
int writeEntry(ArchiveReader& reader, const Entry& entry, const std::string& prefix, const char* key) {
  std::vector<uint8_t> data;
  if (const char* error = reader.load(entry, textOf(key), data)) {
    note(entry.name + ": " + error);
    return kUnreadable;
  }
  // The joined path is resolved again before writing.
  const std::string output = qd::resolvePath(prefix + entry.name);
  if (!replaceFile(output, data)) {
    note("cannot write " + output);
    return kUnreadable;
  }
  return 1;
}

std::string executablePath() {
  char path[PATH_MAX];
  // readlink does not add a NUL, so the returned length builds the string; a failure gives "", and
  // so do the exports built on it.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, size_t(n)) : std::string();
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // lstat compares symbolic links themselves, not their targets; the same device and inode mean
  // the same file.
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool copyThenRemove(const std::string& from, const std::string& to) {
  std::vector<uint8_t> data;
  struct stat st;
  // Only a regular file is copied, and it is read whole into memory.
  if (::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !qd::readWholeFile(from, data)) return false;
  // Like RENAME_NOREPLACE, it refuses when the destination exists or when its existence cannot be
  // settled, that is any errno other than ENOENT.
  if (::access(to.c_str(), F_OK) == 0 || errno != ENOENT) return false;
  // The source is removed only after the copy is in place.
  return replaceFile(to, data) && ::unlink(from.c_str()) == 0;
}

}  // namespace
}  // namespace velmar

using namespace velmar;

extern "C" {

int VLMAddFilePak(const char* archive, const char* file, const char* key, int encrypt) {
  std::vector<uint8_t> data;
  const std::string source = qd::resolvePath(textOf(file));
  if (!qd::readWholeFile(source, data)) {
    note("cannot read " + std::string(textOf(file)) + "; nothing added");
    return -1;
  }
  // Only the short file name is stored, so folders in the given path are dropped.
  const std::string name = shortFilename(textOf(file));
  // Sizes are stored as u32 in the entry, hence the UINT32_MAX limit.
  if (!isSafeEntryName(name) || !isStorableName(name) || data.size() > UINT32_MAX) {
    note("cannot store " + std::string(textOf(file)) + " in an archive");
    return -1;
  }
  uint32_t compressedSize = 0;
  const std::vector<uint8_t> entry = buildEntry(name, data, textOf(key), encrypt != 0, compressedSize);
  if (const char* problem = appendEntries(qd::resolvePath(textOf(archive)), entry)) {
    note(std::string(textOf(archive)) + ": " + problem);
    return -1;
  }
  // The result is the compressed size, 0 when stored unpacked, or -1 on failure.
  return int(compressedSize);
}

int VLMTestFileExist(const char* archive, const char* name) {
  OpenedArchive opened;
  // Here a missing "VLM" line does not stop the search.
  if (const int result = opened.open(archive, false); result != 1) return result;
  Entry entry;
  // The walk stops at the first match, so damage after it is not looked at.
  while (opened.reader().next(entry))
    if (sameEntryName(entry.name, textOf(name))) return 1;
  // 0 after a clean walk without a match, -1 when the walk stopped on damage.
  return opened.damaged() ? kUnreadable : 0;
}

int VLMExtractOneFile(const char* archive, const char* name, const char* directory, const char* key) {
  const std::string prefix = destinationPrefix(directory);
  OpenedArchive opened;
  if (const int result = opened.open(archive, true); result != 1) return result;
  Entry entry;
  while (opened.reader().next(entry)) {
    if (!sameEntryName(entry.name, textOf(name))) continue;
    // A matching but unsafe name gives 0, as if it were absent, with a note.
    if (!isSafeEntryName(entry.name)) {
      note("refusing entry \"" + entry.name + "\": its name would leave the destination folder");
      return 0;
    }
    return writeEntry(opened.reader(), entry, prefix, key);
  }
  return opened.damaged() ? kUnreadable : 0;
}

int VLMExtractAllFile(const char* archive, const char* directory, const char* key) {
  const std::string prefix = destinationPrefix(directory);
  OpenedArchive opened;
  if (const int result = opened.open(archive, true); result != 1) return result;
  std::vector<std::string> written;
  int result = 1;
  Entry entry;
  while (opened.reader().next(entry)) {
    if (!isSafeEntryName(entry.name)) {
      note("skipping entry \"" + entry.name + "\": its name would leave the destination folder");
      continue;
    }
    // Lookups find the first of several entries with one name; the folder should hold that one.
    bool seen = false;
    // A linear scan over the names already written, using the same comparison as the lookups.
    for (const std::string& done : written) seen = seen || sameEntryName(done, entry.name);
    if (seen) continue;
    // A failed write marks the whole result -1 but the walk goes on; its name is still recorded so
    // a later duplicate does not take its place.
    if (writeEntry(opened.reader(), entry, prefix, key) != 1) result = kUnreadable;
    written.push_back(entry.name);
  }
  return opened.damaged() ? kUnreadable : result;
}

const char* VLMCryptString(const char* text, int key) {
  std::string out(textOf(text));
  // Each byte is XORed with the low byte of key, so applying the same key twice restores the text.
  for (char& c : out) c = char(uint8_t(c) ^ uint8_t(key));
  return returnText(std::move(out));
}

const char* VLMGetShortFilename(const char* path) { return returnText(shortFilename(textOf(path))); }
const char* VLMGetOnlyExtension(const char* path) { return returnText(onlyExtension(textOf(path))); }
const char* VLMGetOnlyDirectory(const char* path) { return returnText(onlyDirectory(textOf(path))); }
// Both come from /proc/self/exe.
const char* VLMCurrentExeName(void) { return returnText(shortFilename(executablePath())); }
const char* VLMCurrentExePath(void) { return returnText(onlyDirectory(executablePath())); }

int VLMRenameFile(const char* oldPath, const char* newPath) {
  const std::string from = qd::resolvePath(textOf(oldPath));
  std::string to = qd::resolvePath(textOf(newPath));
  // A change of letter case alone resolves the new name to the old file: keep it as written.
  if (sameFile(from, to)) to = qd::resolvePath(onlyDirectory(textOf(newPath))) + shortFilename(textOf(newPath));
  // RENAME_NOREPLACE makes the rename fail rather than overwrite an existing target; the result is
  // 1 or 0.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 1;
  // EXDEV means the two paths are on different file systems, where only a copy can move the file.
  if (errno == EXDEV) return copyThenRemove(from, to) ? 1 : 0;
  return 0;
}

int VLMMessageAlert(const char* title, const char* text, int kind) { return messageBox(textOf(title), textOf(text), kind); }

const char* VLMOpenFileRequester(const char* title, const char* defaultFile, int patternPosition, const char* pattern) {
  // The default file is resolved before zenity sees it.
  return returnText(fileRequester(false, textOf(title), qd::resolvePath(textOf(defaultFile)), patternPosition, textOf(pattern)));
}

const char* VLMSaveFileRequester(const char* title, const char* defaultFile, int patternPosition, const char* pattern) {
  return returnText(fileRequester(true, textOf(title), qd::resolvePath(textOf(defaultFile)), patternPosition, textOf(pattern)));
}

const char* VLMOpenPathRequester(const char* title, const char* initialPath) {
  return returnText(pathRequester(textOf(title), qd::resolvePath(textOf(initialPath))));
}

}  // extern "C"
