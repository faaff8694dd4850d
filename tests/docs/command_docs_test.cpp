// The examples of the command reference (docs/commands/<module>.md) run through qdrun as
// the language page's do: each must end without a runtime error, and one followed by an
// ```output fence must print exactly those lines. The generated one-page reference must
// link only to entries it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "tests/support/run_example.h"
#include "tools/cmdref/reference.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> modulePages() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(COMMAND_DOCS))
    if (entry.path().extension() == ".md" && entry.path().filename() != "README.md")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ModuleExamples : public testing::TestWithParam<std::string> {};

TEST_P(ModuleExamples, RunAndPrintWhatTheyShow) {
  std::vector<std::string> problems;
  cmdref::ModuleDoc doc = cmdref::readModuleDoc(std::string(COMMAND_DOCS) + "/" + GetParam() + ".md", &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (const cmdref::Description& d : doc.entries) {
    for (const cmdref::Example& e : d.examples) {
      ASSERT_EQ(e.info, "") << d.name << ": an example fence is \"basic\"";
      qdtest::ExampleRun run = qdtest::runExample(QDRUN_PATH, e.code, doc.files);
      EXPECT_EQ(run.status, 0) << "the example of " << d.name << " failed:\n" << e.code << "\nstderr:\n" << run.err;
      if (!e.output.empty()) {
        EXPECT_EQ(run.out, e.output) << "the example of " << d.name << ":\n" << e.code;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Page, ModuleExamples, testing::ValuesIn(modulePages()),
                         [](const testing::TestParamInfo<std::string>& page) { return page.param; });

// Every "#anchor" of the one-page reference names an element of it, and every module page
// it is generated beside exists.
TEST(GeneratedReference, EveryInternalLinkResolves) {
  std::ifstream in(std::string(REFERENCE_DIR) + "/reference.html");
  ASSERT_TRUE(in) << "the reference is generated into " << REFERENCE_DIR;
  std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> ids;
  std::regex id("id=\"([^\"]+)\""), href("href=\"#([^\"]+)\"");
  for (std::sregex_iterator it(html.begin(), html.end(), id), end; it != end; ++it) ids.insert((*it)[1]);
  size_t links = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it, ++links)
    EXPECT_TRUE(ids.count((*it)[1])) << "reference.html links to #" << (*it)[1] << ", which it does not hold";
  EXPECT_GT(links, 0u);
  for (const std::string& module : modulePages())
    EXPECT_TRUE(fs::exists(std::string(REFERENCE_DIR) + "/" + module + ".md")) << module << ".md was not generated";
}

// An error a page quotes is one the runtime raises: its text is in the runtime library.
TEST(Errors, EveryQuotedMessageIsInTheRuntime) {
  std::ifstream in(RUNTIME_LIBRARY, std::ios::binary);
  std::string library((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(library.empty());
  size_t quoted = 0;
  for (const std::string& module : modulePages()) {
    std::vector<std::string> problems;
    cmdref::ModuleDoc doc = cmdref::readModuleDoc(std::string(COMMAND_DOCS) + "/" + module + ".md", &problems);
    for (const cmdref::Description& d : doc.entries) {
      for (const std::string& e : d.errors) {
        ++quoted;
        EXPECT_NE(library.find(e + '\0'), std::string::npos) << d.name << " quotes \"" << e << "\", which the runtime never raises";
      }
    }
  }
  EXPECT_GT(quoted, 0u);
}

// The check names what is wrong: a registered command left out of its page, a described
// command that nothing registers, and a related command that nothing registers.
TEST(Completeness, NamesMissingAndUnknownCommands) {
  std::string error;
  std::vector<std::string> modules;
  auto commands = cmdref::registeredCommands(RUNTIME_LIBRARY, &modules, &error);
  ASSERT_TRUE(error.empty()) << error;
  std::vector<std::string> problems;
  std::vector<cmdref::ModuleDoc> docs;
  for (const std::string& module : modulePages())
    docs.push_back(cmdref::readModuleDoc(std::string(COMMAND_DOCS) + "/" + module + ".md", &problems));
  ASSERT_TRUE(problems.empty()) << problems.front();
  EXPECT_TRUE(cmdref::checkComplete(commands, docs).empty());

  for (cmdref::ModuleDoc& doc : docs) {
    if (doc.module != "audio") continue;
    auto it = std::find_if(doc.entries.begin(), doc.entries.end(), [](auto& d) { return d.name == "ChannelPitch"; });
    ASSERT_NE(it, doc.entries.end());
    doc.entries.erase(it);
    doc.entries.push_back({"ChannelWobble", "Wobbles.", {}, {}, {}, 1});
    doc.entries.front().related.push_back("SoundWobble");
  }
  std::string all;
  for (const std::string& p : cmdref::checkComplete(commands, docs)) all += p + "\n";
  EXPECT_NE(all.find("'ChannelPitch' (audio module) has no description"), std::string::npos) << all;
  EXPECT_NE(all.find("'ChannelWobble' is described but no module registers it"), std::string::npos) << all;
  EXPECT_NE(all.find("the related command 'SoundWobble', which no module registers"), std::string::npos) << all;
}

}  // namespace
