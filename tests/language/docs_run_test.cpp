// Every example of docs/language.md runs through qdrun and ends without a runtime error;
// an example followed by an ```output fence must print exactly those lines. Fences:
//   ```basic              run (also compiled by tests/compiler/docs_test.cpp)
//   ```basic norun        compiled only (it needs something a test run lacks)
//   ```basic error        must fail to compile (checked by the front-end test)
//   ```basic file=NAME    a file the examples include
//   ```output             the expected output of the example before it
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/run_example.h"

namespace {

struct Example {
  int line = 0;
  std::string info, code, output;
  bool hasOutput = false;
};

std::vector<Example> examples(std::map<std::string, std::string>& files) {
  std::ifstream in(QBC_LANGUAGE_DOC);
  std::vector<Example> out;
  std::string line, info, text;
  int start = 0;
  bool open = false;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.rfind("```", 0) != 0) {
      if (open) text += line + "\n";
      continue;
    }
    if (!open) {
      open = true;
      info = line.substr(3);
      text.clear();
      start = n;
      continue;
    }
    open = false;
    if (info == "output") {
      if (!out.empty()) {
        out.back().output = text;
        out.back().hasOutput = true;
      }
    } else if (size_t at = info.find("file="); at != std::string::npos) {
      files[info.substr(at + 5)] = text;
    } else if (info == "basic") {
      out.push_back({start, info, text, "", false});
    }
  }
  return out;
}

TEST(LanguageDoc, EveryExampleRunsAndPrintsWhatItShows) {
  std::map<std::string, std::string> files;
  std::vector<Example> all = examples(files);
  int checkedOutputs = 0;
  for (const Example& e : all) {
    qdtest::ExampleRun run = qdtest::runExample(QDRUN_PATH, e.code, files);
    EXPECT_EQ(run.status, 0) << "example at docs/language.md line " << e.line << " failed:\n" << e.code << "\nstderr:\n" << run.err;
    if (e.hasOutput) {
      ++checkedOutputs;
      EXPECT_EQ(run.out, e.output) << "example at docs/language.md line " << e.line << ":\n" << e.code;
    }
  }
  EXPECT_GE(all.size(), 25u) << "the reference has a runnable example for every construct";
  EXPECT_GE(checkedOutputs, 15) << "most examples show what they print";
}

}  // namespace
