// Structural check of Standard MIDI files before the synthesizer's player sees them.
#include <cstring>

#include "sound/song.h"

namespace snd {
namespace {

struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool has(size_t n) const { return size_t(end - p) >= n; }
  // A variable-length quantity of at most 4 bytes.
  bool varlen(uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (p == end) return false;
      uint8_t b = *p++;
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
};

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool validTrack(Reader r) {
  uint8_t running = 0;
  while (r.p < r.end) {
    uint32_t delta;
    if (!r.varlen(delta) || !r.has(1)) return false;
    uint8_t status = *r.p;
    if (status & 0x80) ++r.p;
    else if (!running) return false;  // data byte with no status to run on
    else status = running;
    if (status == 0xFF) {  // meta event: type, length, data
      uint32_t length;
      if (!r.has(1)) return false;
      uint8_t type = *r.p++;
      if (!r.varlen(length) || !r.has(length)) return false;
      r.p += length;
      running = 0;
      if (type == 0x2F) return true;  // end of track
    } else if (status == 0xF0 || status == 0xF7) {
      uint32_t length;
      if (!r.varlen(length) || !r.has(length)) return false;
      r.p += length;
      running = 0;
    } else if (status >= 0xF0) {
      return false;  // system common and real-time messages do not belong in files
    } else {
      const size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (!r.has(data)) return false;
      for (size_t i = 0; i < data; ++i)
        if (r.p[i] & 0x80) return false;
      r.p += data;
      running = status;
    }
  }
  return true;  // a track may end without its end-of-track event
}

}  // namespace

bool validMidi(const uint8_t* data, size_t size) {
  if (size < 14 || std::memcmp(data, "MThd", 4) != 0) return false;
  const uint32_t headerSize = be32(data + 4);
  if (headerSize < 6 || headerSize > size - 8) return false;
  const int format = data[8] << 8 | data[9];
  const int tracks = data[10] << 8 | data[11];
  const int division = data[12] << 8 | data[13];
  if (format > 2 || tracks < 1 || division == 0) return false;
  size_t pos = 8 + headerSize;
  int found = 0;
  while (found < tracks && size - pos >= 8) {
    const uint32_t length = be32(data + pos + 4);
    if (length > size - pos - 8) return false;
    if (std::memcmp(data + pos, "MTrk", 4) == 0) {
      if (!validTrack({data + pos + 8, data + pos + 8 + length})) return false;
      ++found;
    }
    pos += 8 + length;
  }
  return found == tracks;
}

}  // namespace snd
