// Source files and compiler diagnostics: every stage reports through one Diagnostics,
// which keeps the texts so that a message can show its line with a caret under the column.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qbc {

// A place in the source: file index into Diagnostics::files(), 1-based line and byte column.
struct SourcePos {
  int32_t file = 0;
  int32_t line = 0;
  int32_t col = 0;
};

struct SourceFile {
  std::string path;  // as shown in messages
  std::string text;
};

struct Diagnostic {
  SourcePos pos;
  std::string message;
  std::string note;  // a line of help shown under the source line, e.g. a command's signature
};

class Diagnostics {
 public:
  // After this many errors further ones are counted but not kept: a broken file gives a
  // readable report instead of thousands of follow-up messages.
  static constexpr size_t kMaxKept = 100;

  int32_t addFile(std::string path, std::string text);
  const SourceFile& file(int32_t index) const { return files_[index]; }
  size_t fileCount() const { return files_.size(); }

  void error(SourcePos pos, std::string message);
  size_t errorCount() const { return errorCount_; }
  const std::vector<Diagnostic>& errors() const { return errors_; }
  // Adds a note to the kept errors from index `first` on (errors().size() before a check).
  void noteSince(size_t first, const std::string& note);

  // gcc-style text of all kept errors: "file:line:col: error: message", the source line
  // and a caret under the column; a closing line when errors were dropped.
  std::string format() const;

 private:
  std::deque<SourceFile> files_;  // a deque: the texts stay in place as files are added
  std::vector<Diagnostic> errors_;
  size_t errorCount_ = 0;
};

}  // namespace qbc
