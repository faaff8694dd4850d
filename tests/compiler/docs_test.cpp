// Every example of docs/language.md is compiled. Fences:
//   ```basic                 an example that must compile without errors
//   ```basic error           must fail; its "; expect: <message>" lines name the errors
//   ```basic file=NAME       (or decls file=NAME) a file the other examples may include or declare
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture.h"

namespace qbc::test {
namespace {

struct Example {
  int line = 0;  // of the opening fence in the document
  std::string info;
  std::string code;
};

std::vector<Example> examples() {
  std::ifstream in(QBC_LANGUAGE_DOC);
  std::vector<Example> out;
  std::string line;
  Example* open = nullptr;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.rfind("```", 0) == 0) {
      if (open) {
        open = nullptr;
      } else {
        out.push_back({n, line.substr(3), ""});
        open = &out.back();
      }
      continue;
    }
    if (open) open->code += line + "\n";
  }
  return out;
}

std::string fileName(const std::string& info) {
  size_t at = info.find("file=");
  return at == std::string::npos ? "" : info.substr(at + 5);
}

TEST(LanguageDoc, EveryExampleCompilesOrFailsAsItSays) {
  std::vector<Example> all = examples();
  std::map<std::string, std::string> files;
  std::vector<std::string> declarations;
  for (const Example& e : all) {
    std::string name = fileName(e.info);
    if (name.empty()) continue;
    files[name] = e.code;
    if (e.info.rfind("decls", 0) == 0) declarations.push_back(name);
  }
  int compiled = 0;
  for (const Example& e : all) {
    if (e.info.rfind("basic", 0) != 0 || !fileName(e.info).empty()) continue;
    std::map<std::string, std::string> program = files;
    program["main.bas"] = e.code;
    Compiled c = compile(program, declarations);
    ++compiled;
    if (e.info.find("error") == std::string::npos) {
      EXPECT_EQ(c.errors, "") << "example at docs/language.md line " << e.line << ":\n" << e.code;
      continue;
    }
    EXPECT_GT(c.errorCount, 0u) << "example at line " << e.line << " should fail";
    std::istringstream lines(e.code);
    std::string line;
    while (std::getline(lines, line)) {
      size_t at = line.find("; expect: ");
      if (at == std::string::npos) continue;
      std::string expected = line.substr(at + 10);
      EXPECT_NE(c.errors.find(expected), std::string::npos)
          << "example at line " << e.line << " lacks the error '" << expected << "'; got:\n" << c.errors;
    }
  }
  EXPECT_GE(compiled, 30) << "the reference has an example for every construct";
}

}  // namespace
}  // namespace qbc::test
