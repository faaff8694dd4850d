// Reader of user-library declarations files.
#include "library_decls.h"

#include "text_lines.h"

namespace qbc {
namespace {

// A callback parameter is written with the tag '@'; the signature parser knows only the
// registry's tags, so it reads the text with '%' in its place. Returns which parameters
// are callbacks, or an error for an '@' that cannot be one.
bool readCallbacks(std::string& text, std::vector<bool>& callbacks, std::string& error) {
  // A '"' toggles quoting, so tag characters inside a quoted default value are skipped and neither
  // counted as parameters nor rewritten.
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    bool tag = c == '%' || c == '#' || c == '$' || c == '@';
    // The character at index 0 is the result's tag, as in "$VLMGetShortFilename$path", so it is
    // not counted as a parameter; an '@' there is the only way to reach the next line.
    if (!tag || i == 0) {
      if (c == '@') return error = "a function result cannot be a callback", false;
      continue;
    }
    // One flag per parameter tag, in order: "%lt_apply@function%value" gives {true, false}.
    callbacks.push_back(c == '@');
    if (c == '@') {
      text[i] = '%';
      // The first tag or '=' after the callback decides: an '=' before any further tag belongs to
      // this parameter, so it has a default.
      size_t end = text.find_first_of("%#$@=", i + 1);
      if (end != std::string::npos && text[end] == '=') return error = "a callback parameter cannot have a default", false;
    }
  }
  return true;
}

}  // namespace

std::vector<LibraryDecl> parseDeclarations(int32_t file, Diagnostics& diags) {
  std::vector<LibraryDecl> libs;
  const std::string& text = diags.file(file).text;
  size_t start = 0;
  // Using <= reads a final line that has no trailing newline; a text ending in '\n' gives one last
  // empty line, which is skipped.
  for (int32_t line = 1; start <= text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view raw = std::string_view(text).substr(start, end - start);
    start = end + 1;
    // Everything from ';' on is a comment; with no ';', find gives npos and substr(0, npos) keeps
    // the whole line.
    size_t comment = raw.find(';');
    std::string_view content = trim(raw.substr(0, comment));
    if (content.empty()) continue;
    // The column is 1-based and points at the first non-blank character of the line.
    SourcePos pos{file, line, static_cast<int32_t>(content.data() - raw.data()) + 1};
    if (content.substr(0, 4) == ".lib") {
      std::string_view name = trim(content.substr(4));
      // At least three characters are needed: the two quotes and one character of the file name.
      if (name.size() < 3 || name.front() != '"' || name.back() != '"') {
        diags.error(pos, "expected '.lib \"file name\"'");
        continue;
      }
      libs.push_back({pos, std::string(name.substr(1, name.size() - 2)), {}});
      continue;
    }
    std::string error, plain(content);
    std::vector<bool> callbacks;
    std::optional<qd::Signature> sig;
    // The signature is parsed only when the callback check passed; otherwise `error` already holds
    // its message and sig stays empty.
    if (readCallbacks(plain, callbacks, error)) sig = qd::parseSignature(plain, &error);
    if (!sig) {
      diags.error(pos, "bad function signature: " + error);
    } else if (sig->isInternal()) {
      diags.error(pos, "a library function name cannot start with '_'");
    } else if (libs.empty()) {
      diags.error(pos, "function declared before any '.lib \"file name\"' line");
    } else {
      // Pads with false, or trims, so that the flags line up one to one with the parsed
      // parameters.
      callbacks.resize(sig->params.size());
      // The text is kept as written, with its '@' tags; only `parsed` sees them as '%'.
      libs.back().functions.push_back({pos, std::string(content), std::move(*sig), std::move(callbacks)});
    }
  }
  return libs;
}

}  // namespace qbc
