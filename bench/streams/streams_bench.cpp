// Streams benchmark: 50 MB written and read back through the stream commands, against
// stdio's fwrite and fread of the same bytes in the same pieces.
//
//   WriteInt / ReadInt        13,107,200 values     vs fwrite / fread of 4 bytes each
//   WriteLine / ReadLine      819,200 lines of 62   vs fputs + "\r\n" / fgets
//   WriteBytes / ReadBytes    one 50 MB bank        vs one fwrite / fread of 50 MB
//
// The commands are called as compiled code calls them: through the addresses the registry
// gives, inside a run (this program is the host and its own program), strings made and
// released for every line. Times are the thread's CPU time (user and system), the median
// of five rounds. Targets: per-value commands within 3x of stdio, bulk transfers within
// 1.2x of fread and fwrite.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "abi/host.h"
#include "bench/support/commands.h"
#include "bench/support/timing.h"

struct qdStr;

namespace {

using qd::bench::cpuMillis;
using qd::bench::median;

constexpr int kBytes = 50 * 1024 * 1024;
constexpr int kInts = kBytes / 4;
constexpr int kLineLength = 62;  // with "\r\n", 64 bytes a line
constexpr int kLines = kBytes / (kLineLength + 2);
constexpr int kRounds = 5;

// The commands, by signature.
struct Commands {
  int (*writeFile)(qdStr*);
  int (*readFile)(qdStr*);
  void (*closeFile)(int);
  void (*writeInt)(int, int);
  int (*readInt)(int);
  void (*writeLine)(int, qdStr*);
  qdStr* (*readLine)(int);
  int (*createBank)(int);
  void (*freeBank)(int);
  int (*writeBytes)(int, int, int, int);
  int (*readBytes)(int, int, int, int);
  void (*pokeByte)(int, int, int);
  qdStr* (*strConst)(const char*);
  void (*strRelease)(qdStr*);
} commands;

std::string folder, path;
std::string line(kLineLength, 'x');

struct Measure {
  const char* name;
  double target;
  std::vector<double> ours, theirs;
};

qdStr* pathString() { return commands.strConst(path.c_str()); }

// --- per-value ints
double intsWrite() {
  double t = cpuMillis();
  int f = commands.writeFile(pathString());
  for (int i = 0; i < kInts; ++i) commands.writeInt(f, i);
  commands.closeFile(f);
  return cpuMillis() - t;
}
double intsRead() {
  double t = cpuMillis();
  int f = commands.readFile(pathString());
  int sum = 0;
  for (int i = 0; i < kInts; ++i) sum += commands.readInt(f);
  commands.closeFile(f);
  if (sum == 42) std::puts("");
  return cpuMillis() - t;
}
double stdioIntsWrite() {
  double t = cpuMillis();
  FILE* f = std::fopen(path.c_str(), "wb");
  for (int i = 0; i < kInts; ++i) std::fwrite(&i, 4, 1, f);
  std::fclose(f);
  return cpuMillis() - t;
}
double stdioIntsRead() {
  double t = cpuMillis();
  FILE* f = std::fopen(path.c_str(), "rb");
  int sum = 0, v;
  for (int i = 0; i < kInts; ++i) {
    if (std::fread(&v, 4, 1, f) == 1) sum += v;
  }
  std::fclose(f);
  if (sum == 42) std::puts("");
  return cpuMillis() - t;
}

// --- lines
double linesWrite() {
  double t = cpuMillis();
  int f = commands.writeFile(pathString());
  for (int i = 0; i < kLines; ++i) commands.writeLine(f, commands.strConst(line.c_str()));
  commands.closeFile(f);
  return cpuMillis() - t;
}
double linesRead() {
  double t = cpuMillis();
  int f = commands.readFile(pathString());
  for (int i = 0; i < kLines; ++i) commands.strRelease(commands.readLine(f));
  commands.closeFile(f);
  return cpuMillis() - t;
}
double stdioLinesWrite() {
  double t = cpuMillis();
  FILE* f = std::fopen(path.c_str(), "wb");
  for (int i = 0; i < kLines; ++i) {
    std::fputs(line.c_str(), f);
    std::fputs("\r\n", f);
  }
  std::fclose(f);
  return cpuMillis() - t;
}
double stdioLinesRead() {
  double t = cpuMillis();
  FILE* f = std::fopen(path.c_str(), "rb");
  char buffer[256];
  size_t total = 0;
  for (int i = 0; i < kLines; ++i)
    if (std::fgets(buffer, sizeof buffer, f)) total += std::strlen(buffer);
  std::fclose(f);
  if (total == 42) std::puts("");
  return cpuMillis() - t;
}

// --- bulk
int bank;
std::vector<char> bytes(kBytes);
double bulkWrite() {
  double t = cpuMillis();
  int f = commands.writeFile(pathString());
  commands.writeBytes(bank, f, 0, kBytes);
  commands.closeFile(f);
  return cpuMillis() - t;
}
double bulkRead() {
  double t = cpuMillis();
  int f = commands.readFile(pathString());
  commands.readBytes(bank, f, 0, kBytes);
  commands.closeFile(f);
  return cpuMillis() - t;
}
double stdioBulkWrite() {
  double t = cpuMillis();
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return cpuMillis() - t;
}
double stdioBulkRead() {
  double t = cpuMillis();
  FILE* f = std::fopen(path.c_str(), "rb");
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (n == 42) std::puts("");
  return cpuMillis() - t;
}

std::vector<Measure> results;

void program() {
  bank = commands.createBank(kBytes);
  for (int i = 0; i < kBytes; i += 4096) commands.pokeByte(bank, i, i >> 12);
  struct Pair {
    const char* name;
    double target;
    double (*ours)();
    double (*theirs)();
  } pairs[] = {
      {"WriteInt      vs fwrite 4 B", 3.0, intsWrite, stdioIntsWrite},
      {"ReadInt       vs fread 4 B", 3.0, intsRead, stdioIntsRead},
      {"WriteLine     vs fputs", 3.0, linesWrite, stdioLinesWrite},
      {"ReadLine      vs fgets", 3.0, linesRead, stdioLinesRead},
      {"WriteBytes    vs fwrite 50 MB", 1.2, bulkWrite, stdioBulkWrite},
      {"ReadBytes     vs fread 50 MB", 1.2, bulkRead, stdioBulkRead},
  };
  for (const Pair& p : pairs) {
    Measure m{p.name, p.target, {}, {}};
    // Writes first so that every read has its file; rounds alternate ours and theirs.
    for (int round = 0; round < kRounds; ++round) {
      m.theirs.push_back(p.theirs());
      m.ours.push_back(p.ours());
    }
    results.push_back(m);
  }
  commands.freeBank(bank);
}

class ReportingDebugger final : public QuietDebugger {
 public:
  void onMessage(const char* text, bool serious) override {
    if (serious) std::fprintf(stderr, "streams_bench: %s\n", text);
  }
};

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qdstreams-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  folder = pattern;
  path = folder + "/bench.bin";

  RuntimeService* service = runtimeGetRuntime();
  const qd::bench::CommandTable table(*service);
  table.bind(commands.writeFile, "%WriteFile$filename");
  table.bind(commands.readFile, "%ReadFile$filename");
  table.bind(commands.closeFile, "CloseFile%file_stream");
  table.bind(commands.writeInt, "WriteInt%stream%int");
  table.bind(commands.readInt, "%ReadInt%stream");
  table.bind(commands.writeLine, "WriteLine%stream$string");
  table.bind(commands.readLine, "$ReadLine%stream");
  table.bind(commands.createBank, "%CreateBank%size=0");
  table.bind(commands.freeBank, "FreeBank%bank");
  table.bind(commands.writeBytes, "%WriteBytes%bank%file%offset%count");
  table.bind(commands.readBytes, "%ReadBytes%bank%file%offset%count");
  table.bind(commands.pokeByte, "PokeByte%bank%offset%value");
  table.bind(commands.strConst, "_qdStrConst");
  table.bind(commands.strRelease, "_qdStrRelease");

  ReportingDebugger debugger;
  service->execute(program, "", &debugger);
  service->shutdown();
  std::filesystem::remove_all(folder);

  std::printf("streams_bench: 50 MB through the stream commands and through stdio (CPU ms, median of %d)\n", kRounds);
  std::printf("%-32s %10s %10s %8s %8s\n", "", "commands", "stdio", "ratio", "target");
  bool met = true;
  for (const Measure& m : results) {
    const double ours = median(m.ours), theirs = median(m.theirs);
    const double ratio = ours / theirs;
    met &= ratio <= m.target;
    std::printf("%-32s %10.1f %10.1f %7.2fx %7.1fx%s\n", m.name, ours, theirs, ratio, m.target,
                ratio <= m.target ? "" : "  (over)");
  }
  std::printf("%s\n", met ? "all within target" : "some over target");
  return 0;
}
