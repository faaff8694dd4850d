// Formatting of compiler errors in the gcc style, with the source line and a caret.
#include "diagnostics.h"

#include <algorithm>
#include <tuple>

namespace qbc {

int32_t Diagnostics::addFile(std::string path, std::string text) {
  files_.push_back({std::move(path), std::move(text)});
  return static_cast<int32_t>(files_.size() - 1);
}

void Diagnostics::error(SourcePos pos, std::string message) {
  ++errorCount_;
  if (errors_.size() < kMaxKept) errors_.push_back({pos, std::move(message), {}});
}

void Diagnostics::noteSince(size_t first, const std::string& note) {
  for (size_t i = first; i < errors_.size(); ++i) errors_[i].note = note;
}

namespace {

// The text of one 1-based line, without its line break.
std::string_view lineOf(const std::string& text, int32_t line) {
  size_t start = 0;
  for (int32_t n = 1; n < line; ++n) {
    size_t next = text.find('\n', start);
    if (next == std::string::npos) return {};
    start = next + 1;
  }
  size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  if (end > start && text[end - 1] == '\r') --end;
  return std::string_view(text).substr(start, end - start);
}

}  // namespace

std::string Diagnostics::format() const {
  // The stages report in their own order; the reader wants the order of the text.
  std::vector<Diagnostic> sorted = errors_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return std::tie(a.pos.file, a.pos.line, a.pos.col) < std::tie(b.pos.file, b.pos.line, b.pos.col);
  });
  std::string out;
  for (const Diagnostic& d : sorted) {
    const SourceFile* f = d.pos.file >= 0 && static_cast<size_t>(d.pos.file) < files_.size() ? &files_[d.pos.file] : nullptr;
    if (!f) {  // not tied to a place in a file, e.g. a file that cannot be read
      out += "error: " + d.message + '\n';
      continue;
    }
    out += f->path + ':' + std::to_string(d.pos.line) + ':' + std::to_string(d.pos.col) + ": error: " + d.message + '\n';
    if (d.pos.line <= 0) continue;
    std::string_view line = lineOf(f->text, d.pos.line);
    out.append(line);
    out += '\n';
    // Tabs are copied so that the caret lines up however the terminal expands them.
    size_t col = d.pos.col > 0 ? static_cast<size_t>(d.pos.col - 1) : 0;
    for (size_t i = 0; i < col && i < line.size(); ++i) out += line[i] == '\t' ? '\t' : ' ';
    for (size_t i = line.size(); i < col; ++i) out += ' ';
    out += "^\n";
    if (!d.note.empty()) out += "note: " + d.note + '\n';
  }
  if (errorCount_ > errors_.size())
    out += std::to_string(errorCount_ - errors_.size()) + " more errors not shown\n";
  return out;
}

}  // namespace qbc
