// Compares the JC codec with zlib level 9: compressed size, compression and decompression
// speed, over groups of files every Debian system has (licence texts, documentation, programs).
// Each file is one block, as each file is one entry of an archive.
//   build/bin/jc_bench [FILE...]   (no arguments: the built-in corpus)
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jc.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

struct Group {
  const char* name;
  std::vector<std::string> files;
};

// Reads the whole file as bytes; a missing or unreadable file gives an empty vector, which main
// skips.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Plain-text documentation files, in a fixed order, up to about `limit` bytes.
std::vector<std::string> documentation(size_t limit) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/doc")) {
    if (entry.is_regular_file() && entry.path().filename() == "copyright") found.push_back(entry.path());
  }
  // Sorting fixes the order, so the same files are picked whatever order the directory walk
  // returns.
  std::sort(found.begin(), found.end());
  std::vector<std::string> chosen;
  size_t total = 0;
  for (const std::string& f : found) {
    // The limit is checked before a file is added, so the total can pass it: at 2,000,000 bytes, a
    // 200,000-byte file is still taken, giving 2,200,000, and the walk then stops.
    if (total >= limit) break;
    total += std::filesystem::file_size(f);
    chosen.push_back(f);
  }
  return chosen;
}

// Runs `work` often enough to time it; returns seconds per run.
template <typename Work>
double timeIt(Work work) {
  int runs = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  // Runs at least once, then until 0.3 s have passed, and averages: a 0.12 s job runs three times
  // (0.36 s) and returns 0.12.
  do {
    work();
    ++runs;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 0.3);
  return elapsed / runs;
}

struct Totals {
  // Sums over the files of one group, sizes in bytes and times in seconds per run.
  double input = 0, jcSize = 0, zSize = 0, jcEncode = 0, zEncode = 0, jcDecode = 0, zDecode = 0;
};

bool measure(const Bytes& data, Totals& t) {
  Bytes block;
  t.jcEncode += timeIt([&] { block = velmar::jc::encode(data); });
  // compressBound is zlib's worst-case output size, so compress2 always has room.
  Bytes z(compressBound(uLong(data.size())));
  uLongf zSize = 0;
  t.zEncode += timeIt([&] {
    // Reset on each run because compress2 reads it as the buffer's capacity and overwrites it with
    // the compressed length.
    zSize = z.size();
    compress2(z.data(), &zSize, data.data(), uLong(data.size()), 9);
  });
  Bytes out;
  t.jcDecode += timeIt([&] { velmar::jc::decode(block, out); });
  // Only the JC output is compared with the input.
  if (out != data) return false;
  Bytes inflated(data.size());
  t.zDecode += timeIt([&] {
    uLongf size = inflated.size();
    uncompress(inflated.data(), &size, z.data(), zSize);
  });
  // A file's sizes are added only after its JC output round-trips.
  t.input += double(data.size());
  t.jcSize += double(block.size());
  t.zSize += double(zSize);
  return true;
}

void printRow(const char* name, const Totals& t) {
  const double mb = t.input / 1e6;
  // The last column reduces to zDecode / jcDecode: zlib at 0.02 s and JC at 0.01 s gives 2.00.
  std::printf("%-24s %9.0f %6.1f%% %6.1f%% %7.2f %7.2f %8.0f %8.0f %6.2f\n", name, t.input, 100 * t.jcSize / t.input,
              100 * t.zSize / t.input, mb / t.jcEncode, mb / t.zEncode, mb / t.jcDecode, mb / t.zDecode,
              (mb / t.jcDecode) / (mb / t.zDecode));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Group> groups;
  if (argc > 1) {
    groups.push_back({"given files", std::vector<std::string>(argv + 1, argv + argc)});
  } else {
    const std::string licences = "/usr/share/common-licenses/";
    groups.push_back({"English prose (licences)", {}});
    for (const char* name : {"GPL-3", "GPL-2", "LGPL-2.1", "GFDL-1.3", "Apache-2.0", "MPL-2.0", "Artistic"})
      groups.back().files.push_back(licences + name);
    // 2 << 20 is 2,097,152 bytes.
    groups.push_back({"Debian copyright files", documentation(2 << 20)});
    groups.push_back({"programs (/usr/bin)", {"/usr/bin/bash", "/usr/bin/ninja", "/usr/bin/gzip", "/usr/bin/ls"}});
  }
  std::printf("%-24s %9s %7s %7s %7s %7s %8s %8s %6s\n", "corpus", "bytes", "JC", "zlib-9", "JC enc", "z enc",
              "JC dec", "z dec", "dec x");
  std::printf("%-24s %9s %7s %7s %7s %7s %8s %8s %6s\n", "", "", "size", "size", "MB/s", "MB/s", "MB/s", "MB/s",
              "faster");
  bool ok = true;
  for (const Group& group : groups) {
    Totals totals;
    for (const std::string& file : group.files) {
      const Bytes data = readFile(file);
      if (data.empty()) continue;
      if (!measure(data, totals)) {
        std::fprintf(stderr, "jc_bench: %s does not round-trip\n", file.c_str());
        // The remaining files are still measured, and the exit status becomes 1.
        ok = false;
      }
    }
    // A group in which no file gave data prints no row.
    if (totals.input > 0) printRow(group.name, totals);
  }
  return ok ? 0 : 1;
}
