// Checks a captured 16-bit stereo WAV file against expectations read from standard
// input, one a line:
//   SEGMENT FROM TO CHANNEL FEATURE MIN MAX
// SEGMENT counts the parts that sound (0 first); FROM and TO are seconds from the
// segment's start; CHANNEL is left or right; FEATURE is rms, peak or freq over the
// span, onset (the segment's start, seconds after segment 0's) or length (seconds).
// Prints every measurement; exit status 1 when one is out of range.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/audio/measure.h"

using namespace audiotest;

namespace {

bool readCapture(const char* path, Signal& left, Signal& right) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  if (p[22] != 2 || p[34] != 16) return false;
  left.rate = right.rate = int(p[24] | p[25] << 8 | p[26] << 16 | p[27] << 24);
  for (size_t i = 44; i + 4 <= bytes.size(); i += 4) {
    left.samples.push_back(float(int16_t(p[i] | p[i + 1] << 8)) / 32768.0f);
    right.samples.push_back(float(int16_t(p[i + 2] | p[i + 3] << 8)) / 32768.0f);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wavprobe CAPTURE.wav < expectations\n");
    return 2;
  }
  Signal left, right;
  if (!readCapture(argv[1], left, right)) {
    std::printf("FAIL: %s is no 16-bit stereo capture\n", argv[1]);
    return 1;
  }
  const auto parts = segments(left, right);
  std::printf("%s: %.2f s, %zu sounding parts:", argv[1], double(left.samples.size()) / left.rate, parts.size());
  for (const Segment& s : parts) std::printf(" [%.3f-%.3f]", s.start, s.end);
  std::printf("\n");
  int failures = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    size_t segment;
    double from, to, low, high;
    std::string channel, feature;
    if (!(words >> segment >> from >> to >> channel >> feature >> low >> high)) continue;
    double value = -1;
    if (segment < parts.size()) {
      const Signal& s = channel == "right" ? right : left;
      const double base = parts[segment].start;
      if (feature == "rms") value = rms(s, base + from, base + to);
      else if (feature == "peak") value = peak(s, base + from, base + to);
      else if (feature == "freq") value = frequency(s, base + from, base + to);
      else if (feature == "onset") value = base - parts[0].start;
      else if (feature == "length") value = parts[segment].end - base;
    }
    const bool ok = value >= low && value <= high;
    failures += !ok;
    std::printf("%s: %s -> %.4f (expected %g..%g)\n", ok ? "ok" : "FAIL", line.c_str(), value, low, high);
  }
  return failures ? 1 : 0;
}
