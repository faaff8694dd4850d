// The statement a program compiled with --debug is running, as its hooks report it, so
// that a host can put "file:line: " in front of a runtime error. A function's statements
// replace the caller's until the function returns.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qd {

class StatementPlace {
 public:
  void statement(int file, int line) {
    file_ = file;
    line_ = line;
  }
  void enter() { calls_.push_back({file_, line_}); }
  void leave() {
    if (calls_.empty()) return;
    file_ = calls_.back().first;
    line_ = calls_.back().second;
    calls_.pop_back();
  }
  // "file:line: " with the names of the module's source files, or "" when no statement
  // of a known file has run.
  std::string prefix(const std::vector<std::string>& files) const {
    if (line_ <= 0 || file_ < 0 || size_t(file_) >= files.size()) return "";
    return files[size_t(file_)] + ":" + std::to_string(line_) + ": ";
  }

 private:
  int file_ = -1, line_ = 0;
  std::vector<std::pair<int, int>> calls_;  // the caller's statement at each function entry
};

}  // namespace qd
