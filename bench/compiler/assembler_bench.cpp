// The built-in assembler against GNU as (plus the ELF reader) on one assembly file, as
// qbc -S writes it: thread CPU time of the built-in one (median of 5) and wall time of
// the other (it runs as a separate process).
//
//   assembler_bench FILE.s
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "assembler.h"
#include "bench/support/timing.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assembler_bench FILE.s\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  if (text.empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
  std::vector<double> times;
  std::string error, image;
  for (int i = 0; i < 5; ++i) {
    double start = qd::bench::cpuMillis();
    image = qbc::assembleModule(text, qbc::AssemblerKind::BuiltIn, &error);
    times.push_back(qd::bench::cpuMillis() - start);
    if (image.empty()) {
      std::fprintf(stderr, "built-in assembler: %s\n", error.c_str());
      return 1;
    }
  }
  double ours = qd::bench::median(times);
  auto start = std::chrono::steady_clock::now();
  std::string gnu = qbc::assembleModule(text, qbc::AssemblerKind::Gnu, &error);
  double theirs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (gnu.empty()) std::fprintf(stderr, "GNU as: %s\n", error.c_str());
  std::printf("%zu lines, %.1f MB of text\n", lines, double(text.size()) / 1e6);
  std::printf("built-in assembler %8.1f ms  (%.0f lines/s, %.0f MB/s)\n", ours, double(lines) / ours * 1e3,
              double(text.size()) / ours / 1e3);
  std::printf("GNU as + ELF reader %7.1f ms  ratio %.1fx\n", theirs, theirs / ours);
  return 0;
}
