// Description files and the completeness check.
//
// A file docs/commands/<module>.md reads:
//   # Title                      the module's page title; paragraphs after it introduce it
//   ## CommandName               one entry per command, in the order the page shows them
//   One or two sentences.
//   Errors: "Message one", "Message two"
//   See: OtherCommand, AnotherCommand
//   ```basic                     an example that the test suite runs ("basic norun": compiled
//   ...                          only); an ```output fence after it holds what it prints
//   ```
//   ```basic file=NAME           a file that every example of the page finds beside it
#include <fstream>
#include <set>

#include "reference.h"

namespace cmdref {
namespace {

// rfind starting at 0 can only match at position 0.
bool startsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

// Trims only spaces and tabs; a blank line gives empty text.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "A, ,B," gives {"A", "B"}. The loop runs while pos <= size, so the text after the last comma is
// read, and empty items are dropped.
std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t comma = s.find(',', pos);
    if (comma == std::string::npos) comma = s.size();
    std::string item = trim(s.substr(pos, comma - pos));
    if (!item.empty()) out.push_back(item);
    pos = comma + 1;
  }
  return out;
}

// "Errors:" lists quoted messages, which may hold commas.
std::vector<std::string> quotedList(const std::string& s) {
  std::vector<std::string> out;
  size_t pos = 0;
  // Text between each pair of quotes becomes one item, so "\"a, b\", \"c\"" gives {"a, b", "c"}. A
  // lone trailing quote is ignored.
  while ((pos = s.find('"', pos)) != std::string::npos) {
    size_t end = s.find('"', pos + 1);
    if (end == std::string::npos) break;
    out.push_back(s.substr(pos + 1, end - pos - 1));
    pos = end + 1;
  }
  return out;
}

}  // namespace

ModuleDoc readModuleDoc(const std::string& path, std::vector<std::string>* problems) {
  ModuleDoc doc;
  doc.path = path;
  size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
  // The module is the file name between the last "/" and the last ".", so "docs/commands/math.md"
  // gives "math".
  doc.module = path.substr(slash + 1, dot - slash - 1);
  std::ifstream in(path);
  // An unreadable file is recorded, but parsing goes on over an empty stream, which also adds the
  // missing-title problem.
  if (!in) problems->push_back(path + ": cannot read");
  std::string line, fence, block;
  bool open = false;
  for (int n = 1; std::getline(in, line); ++n) {
    // An opening fence remembers the text after the backticks. The closing fence files the block
    // by that text, and the lines between are never parsed as page text.
    if (startsWith(line, "```")) {
      if (!open) {
        open = true;
        fence = line.substr(3);
        block.clear();
        continue;
      }
      open = false;
      // file= blocks are checked first, so they may appear before the first command and belong to
      // the whole page.
      if (size_t at = fence.find("file="); at != std::string::npos) {
        doc.files[trim(fence.substr(at + 5))] = block;
      } else if (doc.entries.empty()) {
        problems->push_back(path + ":" + std::to_string(n) + ": an example before the first command");
      } else if (fence == "output" && !doc.entries.back().examples.empty()) {
        doc.entries.back().examples.back().output = block;
      } else if (startsWith(fence, "basic")) {
        // The rest of the fence text is trimmed, so "basic norun" stores "norun" as the example's
        // first field.
        doc.entries.back().examples.push_back({trim(fence.substr(5)), block, ""});
      } else {
        problems->push_back(path + ":" + std::to_string(n) + ": a fence that is neither basic nor output");
      }
      continue;
    }
    if (open) {
      block += line + "\n";
    } else if (startsWith(line, "## ")) {
      Description d;
      d.name = trim(line.substr(3));
      d.line = n;
      doc.entries.push_back(d);
    } else if (doc.entries.empty()) {
      if (startsWith(line, "# ")) doc.title = trim(line.substr(2));
      else doc.intro += line + "\n";
    } else if (startsWith(line, "Errors:")) {
      doc.entries.back().errors = quotedList(line.substr(7));
    } else if (startsWith(line, "See:")) {
      doc.entries.back().related = splitList(line.substr(4));
    } else if (!trim(line).empty()) {
      std::string& text = doc.entries.back().text;
      // Sentence lines are joined with single spaces into one paragraph.
      text += (text.empty() ? "" : " ") + trim(line);
    }
  }
  if (doc.title.empty()) problems->push_back(path + ": no \"# Title\" line");
  // trim removes only spaces and tabs, so the loops then strip leading and trailing newlines.
  doc.intro = trim(doc.intro);
  while (!doc.intro.empty() && doc.intro.back() == '\n') doc.intro.pop_back();
  while (!doc.intro.empty() && doc.intro.front() == '\n') doc.intro.erase(0, 1);
  return doc;
}

std::string programSignature(const qd::Signature& s) { return qd::programForm(s); }

// commands must be keyed by lower-case name, since every lookup uses lower(). Each description is
// checked against its registration; afterwards every registered command must have been described.
// Names differing only in case count as the same command.
std::vector<std::string> checkComplete(const std::map<std::string, Registered>& commands, const std::vector<ModuleDoc>& docs) {
  std::vector<std::string> problems;
  std::map<std::string, std::string> describedIn;  // lower-case name -> file
  for (const ModuleDoc& doc : docs) {
    for (const Description& d : doc.entries) {
      std::string where = doc.path + ":" + std::to_string(d.line);
      std::string key = lower(d.name);
      auto reg = commands.find(key);
      if (reg == commands.end()) {
        problems.push_back(where + ": '" + d.name + "' is described but no module registers it");
        continue;
      }
      if (reg->second.signature.name != d.name)
        problems.push_back(where + ": '" + d.name + "' is registered as '" + reg->second.signature.name + "'");
      if (reg->second.module != doc.module)
        problems.push_back(where + ": '" + d.name + "' belongs to the " + reg->second.module + " module, described in " +
                           reg->second.module + ".md");
      // emplace fails when the key is already present, so the first location is kept and named in
      // the message.
      if (!describedIn.emplace(key, where).second)
        problems.push_back(where + ": '" + d.name + "' is described twice (also " + describedIn[key] + ")");
      if (d.text.empty()) problems.push_back(where + ": '" + d.name + "' has no sentences");
      for (const std::string& r : d.related)
        if (!commands.count(lower(r)))
          problems.push_back(where + ": '" + d.name + "' names the related command '" + r + "', which no module registers");
    }
  }
  // Any registered command that no description reached is reported with the page where it belongs.
  for (const auto& [key, reg] : commands)
    if (!describedIn.count(key))
      problems.push_back("'" + reg.signature.name + "' (" + reg.module + " module) has no description in docs/commands/" +
                         reg.module + ".md");
  return problems;
}

}  // namespace cmdref
