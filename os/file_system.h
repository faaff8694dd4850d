// gxFileSystem: directory listings, the current directory, directories, file
// size and type, copying and deleting files. Every path is the program's path, turned into
// a Linux path by qd::resolvePath ("\" and "/" both separate; a name that does not exist
// as written is looked up without regard to letter case). Folders it returns end in "/".
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// One directory listing: the names, in the order NextFile gives them.
class gxDir {
 public:
  explicit gxDir(std::vector<std::string> names) : names_(std::move(names)) {}
  // The next name, or "" once the listing is exhausted (and on every later call).
  std::string next() { return next_ < names_.size() ? names_[next_++] : std::string(); }

 private:
  std::vector<std::string> names_;
  size_t next_ = 0;
};

class gxFileSystem {
 public:
  // The one file-system object; null when it is already open.
  static gxFileSystem* open();
  static gxFileSystem* instance();
  // Frees every listing still open and the object.
  void close();

  // A listing of the folder, or null when it cannot be listed. "." and ".." come first
  // (except in the root folder), then the entries sorted as NTFS lists them: by their names
  // with letters folded to capitals, then bytewise.
  gxDir* openDir(const std::string& folder);
  void closeDir(gxDir* dir);

  // The current directory ending in "/", or "" when it cannot be read.
  std::string currentDir() const;
  bool changeDir(const std::string& folder) const;
  bool createDir(const std::string& folder) const;
  // Removes an empty directory only.
  bool deleteDir(const std::string& folder) const;
  // The low 32 bits of the size of the first entry matching the name ("*" and "?" match
  // in the last component, without regard to case); 0 when none matches or it is a
  // directory.
  int fileSize(const std::string& file) const;
  // 0 missing, 1 file, 2 directory.
  int fileType(const std::string& path) const;
  // Copies a regular file over any existing destination that is a writable file. The
  // destination is replaced whole or not at all: the copy goes to a new file in the
  // destination's folder, renamed over it once complete. A file is never copied onto
  // itself.
  bool copyFile(const std::string& from, const std::string& to) const;
  // Deletes a file (never a directory).
  bool deleteFile(const std::string& file) const;

 private:
  gxFileSystem() = default;
  ~gxFileSystem();
  std::unordered_set<gxDir*> dirs_;
};

namespace qd {
// The entries of a folder (already resolved) in listing order; false when it cannot be read.
bool listFolder(const std::string& folder, std::vector<std::string>& names);
// Windows wildcard matching of a name: "*" any run, "?" any one character, letters without
// regard to case; "*.*" matches every name.
bool wildcardMatch(std::string_view pattern, std::string_view name);
}  // namespace qd
