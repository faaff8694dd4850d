// The JC codec: blocks written by other encoders, round trips, and damaged blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "jc.h"
#include "test_support.h"

namespace {

using velmar_test::Bytes;
namespace jc = velmar::jc;

// Reads two hex digits at a time, so "0aff" gives {0x0A, 0xFF}. A trailing odd digit is ignored,
// and std::stoi throws on a pair that is not hex.
Bytes fromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

struct KnownBlock {
  const char* name;
  const char* hex;
  Bytes data;
};

// A null return from decode means success; otherwise decode returns an error text.
TEST(JcKnownBlocks, DecodeToTheirData) {
  const KnownBlock blocks[] = {
      {"hello", "4a431b0000005ce1d0b46d5f0520a2e512f17e60de96a053da2f00bcd4be00000000",
       velmar_test::bytesOf("Hello, hello, hello world!\n")},
      {"5000 zeros", "4a438813000000000000fd4591200020c257", Bytes(5000, 0)},
  };
  for (const KnownBlock& known : blocks) {
    SCOPED_TRACE(known.name);
    Bytes out;
    EXPECT_EQ(jc::decode(fromHex(known.hex), out), nullptr);
    EXPECT_EQ(out, known.data);
  }
}

TEST(JcChecksum, MatchesTheStoredValueOfAKnownBlock) {
  // 27 bytes: the final partial word is summed as the data's last four bytes.
  EXPECT_EQ(jc::checksum(velmar_test::bytesOf("Hello, hello, hello world!\n")), 0xB4D0E15Cu);
  // Data shorter than one four-byte word checksums to 0.
  EXPECT_EQ(jc::checksum(velmar_test::bytesOf("abc")), 0u);
}

// Each pass adds 5100 bytes: 3000 of prose, a 500-byte run of the seed byte, 700 random bytes and
// 900 bytes in 0x90..0xF3. For example, 65537 takes 13 passes (66300 bytes) and is then cut. seed
// changes per pass so no chunk repeats exactly.
Bytes mixed(size_t size) {
  // Prose, a run, random bytes and bytes of only the upper half, so every token kind and both
  // literal widths (7-bit with a bias, 8-bit) occur.
  Bytes out;
  uint32_t seed = 1;
  while (out.size() < size) {
    const Bytes text = velmar_test::prose(3000, seed), noise = velmar_test::randomBytes(700, seed);
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), 500, uint8_t(seed));
    out.insert(out.end(), noise.begin(), noise.end());
    // seed + 7 keeps these bytes apart from the noise drawn with seed.
    for (uint8_t b : velmar_test::randomBytes(900, seed + 7)) out.push_back(uint8_t(0x90 + b % 100));
    ++seed;
  }
  out.resize(size);
  return out;
}

struct RoundTrip {
  const char* name;
  Bytes data;
};

// gtest prints the case by name instead of dumping its bytes.
void PrintTo(const RoundTrip& input, std::ostream* os) { *os << input.name; }

class JcRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(JcRoundTrip, DecodesToTheInput) {
  const Bytes& data = GetParam().data;
  const Bytes block = jc::encode(data);
  ASSERT_EQ(block.size() % 4, 2u) << "10-byte header plus whole words";
  Bytes out;
  ASSERT_EQ(jc::decode(block, out), nullptr);
  // EXPECT_TRUE keeps a failure from printing megabyte-long vectors.
  EXPECT_TRUE(out == data);
  // compress() gives the same block, or nothing when the block is not smaller.
  const Bytes kept = jc::compress(data);
  // For example, the empty input still makes a block of at least the 10-byte header, so compress
  // returns nothing.
  EXPECT_EQ(kept.empty(), block.size() >= data.size());
  if (!kept.empty()) {
    EXPECT_EQ(kept, block);
  }
}

// A repeat far back in the window and one just beyond it.
Bytes farRepeats() {
  // 2000 + 63535 bytes make 65535, so the copy appended next starts exactly 65535 bytes after its
  // source.
  Bytes out = velmar_test::randomBytes(2000, 3);
  const Bytes filler = velmar_test::randomBytes(65535 - 2000, 4);
  out.insert(out.end(), filler.begin(), filler.end());
  out.insert(out.end(), out.begin(), out.begin() + 2000);  // offset 65535
  out.insert(out.end(), out.begin() + 100, out.begin() + 1100);  // offset beyond the window
  return out;
}

// The lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, JcRoundTrip,
    ::testing::Values(RoundTrip{"empty", {}}, RoundTrip{"one_byte", {0x41}}, RoundTrip{"zero_byte", {0}},
                      RoundTrip{"run", Bytes(100000, 'a')}, RoundTrip{"text", velmar_test::prose(20000, 9)},
                      RoundTrip{"random", velmar_test::randomBytes(50000, 5)},
                      RoundTrip{"upper_half_bytes", [] {
                                  Bytes b = velmar_test::randomBytes(8000, 6);
                                  // Maps every byte into 0xC0..0xFF.
                                  for (uint8_t& c : b) c = uint8_t(0xC0 + c % 64);
                                  return b;
                                }()},
                      RoundTrip{"window_plus_one", mixed(65537)}, RoundTrip{"far_repeats", farRepeats()},
                      RoundTrip{"one_megabyte", mixed(1 << 20)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(JcEncoder, CompressesProseAndRunsWell) {
  const Bytes text = velmar_test::prose(50000, 2);
  // Prose must shrink below 40% of its size, and a mebibyte of zeros below 200 bytes.
  EXPECT_LT(jc::encode(text).size(), text.size() * 40 / 100);
  EXPECT_LT(jc::encode(Bytes(1 << 20, 0)).size(), 200u);
}

TEST(JcEncoder, GivesUpWhenTheBlockWouldGrow) {
  // An empty input, one byte and random data all give a block that is not smaller than the input,
  // so compress returns nothing.
  EXPECT_TRUE(jc::compress({}).empty());
  EXPECT_TRUE(jc::compress(velmar_test::bytesOf("x")).empty());
  EXPECT_TRUE(jc::compress(velmar_test::randomBytes(10000, 8)).empty());
}

struct Damage {
  const char* name;
  void (*apply)(Bytes& block);
};

// Bytes 2..5 of a block hold the stored data size and bytes 6..9 the checksum, copied in host byte
// order.
void setSize(Bytes& block, uint32_t size) { std::memcpy(block.data() + 2, &size, 4); }
uint32_t sizeOf(const Bytes& block) {
  uint32_t size;
  std::memcpy(&size, block.data() + 2, 4);
  return size;
}

// Each entry damages a copy of one good block in a single way.
const Damage kDamage[] = {
    {"not_jc", [](Bytes& b) { b[0] = 'X'; }},
    {"header_only", [](Bytes& b) { b.resize(jc::kHeaderSize); }},
    {"shorter_than_header", [](Bytes& b) { b.resize(6); }},
    {"stream_cut_in_half", [](Bytes& b) { b.resize(jc::kHeaderSize + (b.size() - jc::kHeaderSize) / 2); }},
    {"last_word_missing", [](Bytes& b) { b.resize(b.size() - 4); }},
    {"size_too_small", [](Bytes& b) { setSize(b, sizeOf(b) - 1); }},
    {"size_too_large", [](Bytes& b) { setSize(b, sizeOf(b) + 1); }},
    {"size_huge", [](Bytes& b) { setSize(b, 0xFFFFFFFFu); }},
    {"checksum_wrong", [](Bytes& b) { b[6] ^= 1; }},
    {"stream_bit_flipped", [](Bytes& b) { b[b.size() / 2] ^= 0x10; }},
};

TEST(JcDecoder, RejectsDamagedBlocks) {
  const Bytes data = velmar_test::prose(4000, 11);
  const Bytes good = jc::encode(data);
  for (const Damage& damage : kDamage) {
    SCOPED_TRACE(damage.name);
    Bytes block = good;
    damage.apply(block);
    // out starts non-empty, so the check below shows that decode clears it on failure.
    Bytes out = {1, 2, 3};
    EXPECT_NE(jc::decode(block, out), nullptr);
    EXPECT_TRUE(out.empty());
  }
}

TEST(JcDecoder, RejectsAMatchBeforeTheStart) {
  // 8-bit literals, then a short match at offset 5 with nothing written yet.
  const Bytes block = fromHex("4a430400000000000000" "00a08020");
  // bits: 001 0000 0 1 (literal width 8), 000 0000101 00 (offset 5, length 2)
  Bytes out;
  const char* error = jc::decode(block, out);
  ASSERT_NE(error, nullptr);
  // The exact error text is part of what the decoder must produce.
  EXPECT_STREQ(error, "match before the start");
}

TEST(JcDecoder, SkipsTheChecksumWhenItIsZero) {
  Bytes block = jc::encode(velmar_test::prose(1000, 1));
  // Zeroing bytes 6..9 turns off the checksum check; decoding must still give the original prose.
  std::memset(block.data() + 6, 0, 4);
  Bytes out;
  EXPECT_EQ(jc::decode(block, out), nullptr);
  EXPECT_EQ(out, velmar_test::prose(1000, 1));
}

}  // namespace
