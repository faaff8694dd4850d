// cmdref: the command reference, generated from the runtime library's registry.
//
//   cmdref --runtime LIBRARY --docs FOLDER [--out FOLDER]
//
// Reads every command the library registers and the description files FOLDER/<module>.md
// (FOLDER/README.md describes their form),
// and fails, naming each, on a registered command without a description, on a
// description or related command that no module registers, and on a description in the
// wrong module's file. With --out it writes index.md, <module>.md and reference.html.
// Exit status: 0 complete (and written), 1 incomplete, 2 bad usage or a tool failure.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "reference.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string runtime, docsFolder, outFolder;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--runtime") runtime = argv[i + 1];
    else if (a == "--docs") docsFolder = argv[i + 1];
    else if (a == "--out") outFolder = argv[i + 1];
  }
  if (runtime.empty() || docsFolder.empty() || argc % 2 == 0) {
    std::fputs("usage: cmdref --runtime LIBRARY --docs FOLDER [--out FOLDER]\n", stderr);
    return 2;
  }
  std::string error;
  std::vector<std::string> modules;
  std::map<std::string, cmdref::Registered> commands = cmdref::registeredCommands(runtime, &modules, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "cmdref: %s\n", error.c_str());
    return 2;
  }

  // Pages follow the runtime's module order; a file for a module that registers nothing
  // (yet) is still read, so that its entries are checked.
  std::vector<std::string> problems;
  std::vector<cmdref::ModuleDoc> docs;
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(docsFolder))
    if (entry.path().extension() == ".md" && entry.path().filename() != "README.md") paths.push_back(entry.path().string());
  auto rank = [&](const std::string& path) {
    std::string module = fs::path(path).stem().string();
    return std::find(modules.begin(), modules.end(), module) - modules.begin();
  };
  std::sort(paths.begin(), paths.end(), [&](const std::string& a, const std::string& b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
  });
  for (const std::string& path : paths) docs.push_back(cmdref::readModuleDoc(path, &problems));

  for (const std::string& p : cmdref::checkComplete(commands, docs)) problems.push_back(p);
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "cmdref: %s\n", p.c_str());
    std::fprintf(stderr, "cmdref: the command reference is incomplete (%zu problems)\n", problems.size());
    return 1;
  }
  if (!outFolder.empty()) {
    fs::create_directories(outFolder);
    if (!cmdref::writeReference(outFolder, commands, docs, &error)) {
      std::fprintf(stderr, "cmdref: %s\n", error.c_str());
      return 2;
    }
  }
  size_t examples = 0;
  for (const cmdref::ModuleDoc& d : docs)
    for (const cmdref::Description& e : d.entries) examples += e.examples.size();
  std::printf("cmdref: %zu commands described in %zu modules, %zu examples\n", commands.size(), docs.size(), examples);
  return 0;
}
