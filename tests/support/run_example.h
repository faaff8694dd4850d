// Runs one documented example as a program: the code is written to main.bas in a fresh
// folder, with the files it includes, and qdrun compiles and runs it there. Shared by the
// tests of docs/language.md and of the command reference, so both run examples alike.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace qdtest {

struct ExampleRun {
  int status = -1;  // qdrun's exit status
  std::string out, err;
};

inline ExampleRun runExample(const std::string& qdrun, const std::string& code,
                             const std::map<std::string, std::string>& files = {}) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("qd-example-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, text] : files) std::ofstream(dir / name) << text;
  std::ofstream(dir / "main.bas") << code;
  ExampleRun run;
  std::string command = "cd '" + dir.string() + "' && '" + qdrun + "' main.bas 2>stderr.txt";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream errFile(dir / "stderr.txt");
  run.err.assign(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  return run;
}

}  // namespace qdtest
