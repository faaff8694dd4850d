// WAV (PCM 8/16/24/32 bits, IEEE float, IMA ADPCM) and raw PCM decoding.
#include "sound/wav.h"

#include <algorithm>
#include <cstring>

namespace snd {
namespace {

// Both readers assemble little-endian values one byte at a time, so the result does not depend on
// the host's byte order or on the alignment of `p`.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 768000;

bool readFmt(const uint8_t* p, uint32_t size, WavFormat& f) {
  if (size < 16) return false;
  int tag = u16(p);
  f.channels = u16(p + 2);
  // The rate is capped at kMaxRate + 1 before the conversion to int, so a huge 32-bit value cannot
  // turn negative; any capped value then fails the range check below.
  f.rate = int(std::min<uint32_t>(u32(p + 4), uint32_t(kMaxRate) + 1));
  f.blockAlign = u16(p + 12);
  f.bits = u16(p + 14);
  if (tag == 0xFFFE) {  // extensible: the real tag opens the sub-format
    if (size < 40) return false;
    tag = u16(p + 24);
  }
  if (f.channels < 1 || f.channels > kMaxChannels || f.rate < 1 || f.rate > kMaxRate) return false;
  switch (tag) {
    case 1:
      f.encoding = WavFormat::Pcm;
      if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) return false;
      // The block must hold exactly one sample per channel, e.g. stereo 16-bit gives 4. WavSource
      // reads frames of blockAlign bytes and samples of bits / 8 bytes, so the two must agree.
      return f.blockAlign == f.channels * f.bits / 8;
    case 3:
      f.encoding = WavFormat::Float;
      if (f.bits != 32 && f.bits != 64) return false;
      return f.blockAlign == f.channels * f.bits / 8;
    case 0x11: {
      f.encoding = WavFormat::ImaAdpcm;
      if (f.bits != 4 || f.channels > 2) return false;
      // Each channel: a 4-byte header, then groups of 4 bytes (8 samples).
      int perChannel = f.blockAlign / f.channels;
      // Requiring whole 4-byte groups per channel makes (perChannel - 4) * 2 a multiple of 8,
      // which decodeImaBlock's loop over runs of 8 samples relies on.
      if (f.blockAlign % (4 * f.channels) != 0 || perChannel < 4) return false;
      // The header's sample is the first frame. For example, mono with blockAlign 256 gives 1 +
      // 252 * 2 = 505 frames.
      f.framesPerBlock = 1 + (perChannel - 4) * 2;
      // The samples-per-block field at offset 18 is read only when the chunk is long enough to
      // hold it, and it must match the count derived from blockAlign.
      if (size >= 22) {
        int stated = u16(p + 18);
        if (stated != f.framesPerBlock) return false;
      }
      return true;
    }
    default:
      return false;
  }
}

// IMA ADPCM step tables.
const int16_t kSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// The table is indexed by the whole nibble; the sign bit (8) does not change the shift, so both
// halves are the same.
const int8_t kIndexShift[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaState {
  int predictor;
  int index;
  // diff adds step/8 plus step/4, step/2 and step for each set magnitude bit. For example, with
  // step 16 and nibble 5, diff is 2 + 4 + 16 = 22. The predictor is clamped to 16 bits and the
  // index is clamped to kSteps' range.
  float next(int nibble) {
    int step = kSteps[index];
    int diff = step >> 3;
    if (nibble & 1) diff += step >> 2;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 4) diff += step;
    predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    index = std::clamp(index + kIndexShift[nibble], 0, 88);
    return float(predictor) / 32768.0f;
  }
};

// Decodes one IMA ADPCM block into framesPerBlock interleaved frames.
bool decodeImaBlock(const uint8_t* block, const WavFormat& f, float* out) {
  const int ch = f.channels;
  // Two states suffice because readFmt rejects IMA ADPCM with more than two channels.
  ImaState state[2];
  for (int c = 0; c < ch; ++c) {
    const uint8_t* h = block + 4 * c;
    // Each channel's header is a signed 16-bit predictor followed by the step index; an index past
    // the table fails the block.
    state[c].predictor = int16_t(u16(h));
    state[c].index = h[2];
    if (state[c].index > 88) return false;
    out[c] = float(state[c].predictor) / 32768.0f;
  }
  // After the headers, each channel in turn gives 4 bytes: 8 samples, low nibble first.
  const uint8_t* p = block + 4 * ch;
  // Frames 1 to framesPerBlock - 1 are decoded in runs of 8, and the last run ends exactly at
  // framesPerBlock. With 505 frames, the last run starts at frame 497 and writes frames 497 to
  // 504.
  for (int frame = 1; frame < f.framesPerBlock; frame += 8) {
    for (int c = 0; c < ch; ++c, p += 4)
      for (int k = 0; k < 8; ++k) {
        // Even k takes the low nibble and odd k the high nibble of byte k / 2.
        int nibble = (p[k / 2] >> (4 * (k & 1))) & 15;
        out[(frame + k) * ch + c] = state[c].next(nibble);
      }
  }
  return true;
}

float pcmValue(const uint8_t* p, const WavFormat& f) {
  switch (f.encoding) {
    case WavFormat::Float:
      if (f.bits == 32) {
        float v;
        std::memcpy(&v, p, 4);
        // v == v is false only for NaN, which becomes silence; every other value is clamped to
        // -1..1.
        return v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
      } else {
        double v;
        std::memcpy(&v, p, 8);
        return v == v ? float(std::clamp(v, -1.0, 1.0)) : 0.0f;
      }
    default:
      switch (f.bits) {
        case 8: return float(int(p[0]) - 128) / 128.0f;
        case 16: return float(int16_t(u16(p))) / 32768.0f;
        // The three bytes go to the top of a 32-bit word, and the signed shift back down carries
        // the sign. For example, bytes 00 00 80 give -8388608, which maps to -1.0.
        case 24: return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) / 8388608.0f;
        default: return float(double(int32_t(u32(p))) / 2147483648.0);
      }
  }
}

class WavSource final : public Source {
 public:
  WavSource(std::unique_ptr<ByteSource> bytes, const WavFormat& f) : bytes_(std::move(bytes)), format_(f) {
    rate_ = f.rate;
    // channels_ reports the folded count that read() delivers, while format_.channels keeps the
    // file's own count, which decoding needs.
    channels_ = foldedChannels(f.channels);
    block_.resize(size_t(f.blockAlign));
    if (f.encoding == WavFormat::ImaAdpcm) blockFrames_.resize(size_t(f.framesPerBlock * f.channels));
    // Positions the byte source at the start of the data chunk; the result of the seek is not
    // checked here.
    rewind();
  }

  bool rewind() override {
    // Making blockPos_ equal blockFill_ forces the next read() to call nextBlock().
    blockPos_ = blockFill_ = 0;
    consumed_ = 0;
    return bytes_->seek(format_.dataOffset);
  }

  long read(float* out, long frames) override {
    const int ch = format_.channels;
    std::vector<float> wide;
    float* target = out;
    // With more than two channels, out has room only for the folded frames, so decoding goes into
    // a wide buffer first and is folded at the end.
    if (ch > 2) {
      wide.resize(size_t(frames) * size_t(ch));
      target = wide.data();
    }
    long done = 0;
    while (done < frames) {
      // nextBlock() fails at the end of the data or on an error, so read() returns fewer frames
      // than asked.
      if (blockPos_ == blockFill_ && !nextBlock()) break;
      long n = std::min<long>(frames - done, blockFill_ - blockPos_);
      std::memcpy(target + done * ch, blockFrames_.data() + blockPos_ * ch, sizeof(float) * size_t(n * ch));
      blockPos_ += n;
      done += n;
    }
    if (ch > 2) foldChannels(wide.data(), ch, out, done);
    return done;
  }

 private:
  // Decodes the next block (ADPCM) or a run of PCM frames into blockFrames_.
  bool nextBlock() {
    // consumed_ keeps reads within the data chunk's stated size, so chunks that follow it are
    // never decoded as audio.
    const int64_t left = format_.dataBytes - consumed_;
    blockPos_ = blockFill_ = 0;
    if (format_.encoding == WavFormat::ImaAdpcm) {
      if (left < format_.blockAlign) return false;  // a trailing partial block is dropped
      if (bytes_->read(block_.data(), block_.size()) != block_.size() || !decodeImaBlock(block_.data(), format_, blockFrames_.data())) {
        failed_ = true;
        return false;
      }
      consumed_ += format_.blockAlign;
      blockFill_ = format_.framesPerBlock;
      return true;
    }
    const int frameBytes = format_.blockAlign;
    // PCM is converted in runs of at most kPcmRun frames. For example, 16-bit stereo with 10000
    // bytes left gives 2500 frames; a leftover smaller than one frame gives 0 and ends the data.
    long frames = long(std::min<int64_t>(left / frameBytes, kPcmRun));
    if (frames <= 0) return false;
    raw_.resize(size_t(frames * frameBytes));
    if (bytes_->read(raw_.data(), raw_.size()) != raw_.size()) {
      failed_ = true;
      return false;
    }
    consumed_ += frames * frameBytes;
    const int ch = format_.channels, sampleBytes = format_.bits / 8;
    blockFrames_.resize(size_t(frames * ch));
    // Sample i lies at i * sampleBytes only because blockAlign equals channels * sampleBytes,
    // which readFmt and openRaw both ensure.
    for (long i = 0; i < frames * ch; ++i) blockFrames_[size_t(i)] = pcmValue(raw_.data() + i * sampleBytes, format_);
    blockFill_ = frames;
    return true;
  }

  static constexpr long kPcmRun = 4096;
  std::unique_ptr<ByteSource> bytes_;
  WavFormat format_;
  std::vector<uint8_t> block_, raw_;
  std::vector<float> blockFrames_;
  long blockPos_ = 0, blockFill_ = 0;
  int64_t consumed_ = 0;
};

}  // namespace

bool parseWav(ByteSource& bytes, WavFormat& f) {
  uint8_t header[12];
  if (!bytes.seek(0) || bytes.read(header, 12) != 12) return false;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return false;
  const int64_t end = bytes.size();
  bool haveFormat = false;
  int64_t pos = 12;
  while (pos + 8 <= end) {
    uint8_t chunk[8];
    if (!bytes.seek(pos) || bytes.read(chunk, 8) != 8) return false;
    // The size is held as int64, so body + size cannot overflow in the bounds check.
    const int64_t size = u32(chunk + 4), body = pos + 8;
    if (body + size > end) return false;  // a chunk that claims more than the file holds
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Only the first 64 bytes are read, enough for the sub-format tag at offset 24. readFmt
      // still receives the real size for its length checks.
      std::vector<uint8_t> fmt(size_t(std::min<int64_t>(size, 64)));
      if (bytes.read(fmt.data(), fmt.size()) != fmt.size() || !readFmt(fmt.data(), uint32_t(size), f)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      f.dataOffset = body;
      f.dataBytes = size;
      return size >= f.blockAlign;  // at least one frame or block
    }
    // Chunk bodies are padded to an even length.
    pos = body + size + (size & 1);
  }
  // The end of the file was reached without a data chunk.
  return false;
}

std::unique_ptr<Source> openWav(std::unique_ptr<ByteSource> bytes) {
  WavFormat format;
  if (!parseWav(*bytes, format)) return nullptr;
  return std::make_unique<WavSource>(std::move(bytes), format);
}

std::unique_ptr<Source> openRaw(std::unique_ptr<ByteSource> bytes, int rate) {
  if (bytes->size() < 2) return nullptr;
  WavFormat format;
  format.channels = 1;
  format.rate = rate;
  format.bits = 16;
  format.blockAlign = 2;
  // An odd trailing byte is dropped so the data holds whole 16-bit frames; dataOffset stays 0,
  // since there is no header.
  format.dataBytes = bytes->size() & ~int64_t(1);
  return std::make_unique<WavSource>(std::move(bytes), format);
}

}  // namespace snd
