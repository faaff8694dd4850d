// Writes the song fixtures the audio tests play: a MIDI file (an organ A4 held for one
// second, then one second of rest) and a four-channel tracker module (a looped square
// wave note). Usage: make_songs FOLDER
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(f);
}

void be16(std::vector<uint8_t>& b, int v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}
void be32(std::vector<uint8_t>& b, uint32_t v) {
  be16(b, int(v >> 16));
  be16(b, int(v & 0xFFFF));
}

// 480 ticks a quarter note at the default 120 beats a minute: 960 ticks a second.
std::vector<uint8_t> midi() {
  const std::vector<uint8_t> track = {
      0x00, 0xC0, 19,                // church organ
      0x00, 0x90, 69, 100,           // A4 on
      0x87, 0x40, 0x80, 69, 0,       // after 960 ticks: off
      0x87, 0x40, 0xFF, 0x2F, 0x00,  // after 960 more: end of track
  };
  std::vector<uint8_t> b = {'M', 'T', 'h', 'd'};
  be32(b, 6);
  be16(b, 0);
  be16(b, 1);
  be16(b, 480);
  b.insert(b.end(), {'M', 'T', 'r', 'k'});
  be32(b, uint32_t(track.size()));
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

std::vector<uint8_t> module() {
  std::vector<uint8_t> b(20, 0);  // title
  const char* title = "quendel test";
  for (int i = 0; title[i]; ++i) b[size_t(i)] = uint8_t(title[i]);
  for (int s = 0; s < 31; ++s) {
    std::vector<uint8_t> header(30, 0);
    if (s == 0) {
      header[22] = 0, header[23] = 32;  // 32 words
      header[25] = 64;                  // volume
      header[28] = 0, header[29] = 32;  // loop the whole sample
    } else {
      header[29] = 1;  // empty samples have a one-word loop
    }
    b.insert(b.end(), header.begin(), header.end());
  }
  b.push_back(1);    // song length
  b.push_back(127);  // restart
  b.resize(b.size() + 128, 0);
  b.insert(b.end(), {'M', '.', 'K', '.'});
  std::vector<uint8_t> pattern(64 * 4 * 4, 0);
  const int period = 428, sample = 1;
  pattern[0] = uint8_t((sample & 0xF0) | (period >> 8));
  pattern[1] = uint8_t(period & 0xFF);
  pattern[2] = uint8_t((sample & 0x0F) << 4);
  b.insert(b.end(), pattern.begin(), pattern.end());
  for (int i = 0; i < 64; ++i) b.push_back(uint8_t(i < 32 ? 96 : -96));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_songs FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  save(folder + "/tone.mid", midi());
  save(folder + "/tone.mod", module());
  return 0;
}
