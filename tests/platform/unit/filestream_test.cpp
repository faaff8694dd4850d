// gxFileStream against a model of the file: random mixes of reads, writes, seeks, lines,
// end tests and large transfers across the buffer, in every mode, compared after each
// step and on disk at the end. And the typed reads of core/stream.cpp on short data.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/handles.h"
#include "core/stream.h"
#include "os/file_stream.h"
#include "test_folder.h"

namespace {

using Mode = gxFileStream::Mode;

// Reference model of a stream: bytes is the file's content and pos is the one position shared by
// reads and writes; readable and writable come from the mode, and any operation the mode forbids
// returns 0 and changes nothing.
struct Model {
  std::string bytes;
  size_t pos = 0;
  bool readable, writable;

  // Copies min(n, bytes left) from pos. For example, size 10, pos 8 and n 5 give k = 2 and pos 10.
  // It returns 0 when unreadable, when n <= 0, or when pos is at or past the end, which a seek
  // beyond the end can cause.
  int read(char* out, int n) {
    if (!readable || n <= 0 || pos >= bytes.size()) return 0;
    const size_t k = std::min(size_t(n), bytes.size() - pos);
    std::copy_n(bytes.data() + pos, k, out);
    pos += k;
    return int(k);
  }
  int write(const char* in, int n) {
    if (!writable || n <= 0) return 0;
    // When pos lies past the end, the content first grows with zero bytes, so a write after a far
    // seek leaves a gap of zeros.
    if (bytes.size() < pos + n) bytes.resize(pos + n, '\0');
    std::copy_n(in, n, bytes.data() + pos);
    pos += n;
    return n;
  }
  // Reads up to and including LF and drops every CR in the line, wherever it stands. At the end,
  // or when unreadable, the result is empty.
  std::string readLine() {
    std::string line;
    if (!readable) return line;
    while (pos < bytes.size()) {
      const char c = bytes[pos++];
      if (c == '\n') break;
      if (c != '\r') line += c;
    }
    return line;
  }
  // A stream that cannot be read always counts as at its end, so a Write-mode stream reports 1.
  int eof() const { return !readable || pos >= bytes.size() ? 1 : 0; }
};

// About one byte in sixteen is LF and another CR, so line reads meet line ends often; the rest are
// lowercase letters.
std::string randomBytes(std::mt19937& random, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) {
    const unsigned r = random() % 16;
    c = r == 0 ? '\n' : r == 1 ? '\r' : char('a' + random() % 26);
  }
  return s;
}

// Case 0 may give 0 to test empty transfers; case 1 lands from two below to two above kBufferSize,
// and case 2 goes past it, so transfers cross the buffer boundary.
size_t randomSize(std::mt19937& random) {
  switch (random() % 8) {
    case 0: return random() % 3;
    case 1: return gxFileStream::kBufferSize - 2 + random() % 5;
    case 2: return gxFileStream::kBufferSize + random() % 100000;
    case 3: return 1 + random() % 5000;
    default: return 1 + random() % 16;
  }
}

class FileStreamModel : public ::testing::TestWithParam<std::tuple<Mode, unsigned>> {};

TEST_P(FileStreamModel, BehavesLikeTheModel) {
  const auto [mode, seed] = GetParam();
  TestFolder folder;
  std::mt19937 random(seed);
  // Two times in three the file starts with up to 199999 random bytes; otherwise it starts empty.
  const std::string initial = randomBytes(random, random() % 3 ? random() % 200000 : 0);
  folder.write("f.bin", initial);

  gxFileStream* stream = gxFileStream::open(folder / "f.bin", mode);
  ASSERT_NE(stream, nullptr);
  // The Write model starts empty because opening for writing truncates. Read is not writable,
  // Write is not readable, and Update is both.
  Model model{mode == Mode::Write ? std::string() : initial, 0, mode != Mode::Write, mode != Mode::Read};

  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (random() % 7) {
      case 0:
      case 1: {
        const size_t n = randomSize(random);
        std::string got(n, '?'), expected(n, '?');
        ASSERT_EQ(stream->read(got.data(), int(n)), model.read(expected.data(), int(n)));
        ASSERT_EQ(got, expected);
        break;
      }
      case 2:
      case 3: {
        const std::string bytes = randomBytes(random, randomSize(random));
        ASSERT_EQ(stream->write(bytes.data(), int(bytes.size())), model.write(bytes.data(), int(bytes.size())));
        break;
      }
      case 4: {
        // One seek in four uses -1. The model keeps its position, so the stream must leave its
        // position alone and return it. Other targets reach up to 69999 bytes past the end.
        const int64_t to = random() % 4 == 0 ? -1 : int64_t(random() % (model.bytes.size() + 70000));
        if (to >= 0) model.pos = size_t(to);
        ASSERT_EQ(stream->seek(to), int64_t(model.pos));
        break;
      }
      case 5: {
        std::string line;
        stream->readLine(line);
        ASSERT_EQ(line, model.readLine());
        break;
      }
      case 6: {
        ASSERT_EQ(stream->eof(), model.eof());
        const int avail = stream->avail();
        // left is how many bytes a read could still return, clamped at zero past the end. avail
        // may report fewer, as long as it is nonzero exactly when left is.
        const int64_t left = model.readable ? std::max<int64_t>(int64_t(model.bytes.size()) - int64_t(model.pos), 0) : 0;
        ASSERT_GE(avail, 0);
        ASSERT_LE(avail, left);
        ASSERT_EQ(avail > 0, left > 0);
        break;
      }
    }
    // Checking the position after every step catches buffered reads or writes that leave the
    // stream's position out of step.
    ASSERT_EQ(stream->position(), int64_t(model.pos));
  }
  // The on-disk comparison runs after the delete, so anything the stream still holds in its buffer
  // must reach the file by its destruction.
  delete stream;
  EXPECT_EQ(folder.read("f.bin"), model.bytes);
}

// 3 modes times seeds 1 to 8 give 24 cases, named like Update_seed3.
INSTANTIATE_TEST_SUITE_P(Modes, FileStreamModel,
                         ::testing::Combine(::testing::Values(Mode::Read, Mode::Write, Mode::Update),
                                            ::testing::Range(1u, 9u)),
                         [](const ::testing::TestParamInfo<std::tuple<Mode, unsigned>>& param) {
                           const Mode mode = std::get<0>(param.param);
                           return std::string(mode == Mode::Read ? "Read" : mode == Mode::Write ? "Write" : "Update") +
                                  "_seed" + std::to_string(std::get<1>(param.param));
                         });

// Read and Update need an existing regular file. Write creates a missing file, empty, but refuses
// a folder or an empty path.
TEST(FileStream, OpensOnlyWhatTheModeAllows) {
  TestFolder folder;
  EXPECT_EQ(gxFileStream::open(folder / "missing", Mode::Read), nullptr);
  EXPECT_EQ(gxFileStream::open(folder / "missing", Mode::Update), nullptr);
  EXPECT_EQ(gxFileStream::open(folder.path(), Mode::Read), nullptr);
  EXPECT_EQ(gxFileStream::open(folder.path(), Mode::Update), nullptr);
  EXPECT_EQ(gxFileStream::open(folder.path(), Mode::Write), nullptr);
  EXPECT_EQ(gxFileStream::open("", Mode::Write), nullptr);
  gxFileStream* created = gxFileStream::open(folder / "new", Mode::Write);
  ASSERT_NE(created, nullptr);
  delete created;
  EXPECT_EQ(folder.read("new"), "");
}

// A stream's handle resolves through qd::streamFromHandle only while the stream exists; after
// delete, and for handle 0, the lookup throws std::runtime_error.
TEST(FileStream, StreamsAreLiveHandlesWhileTheyExist) {
  TestFolder folder;
  gxFileStream* stream = gxFileStream::open(folder / "f", Mode::Write);
  ASSERT_NE(stream, nullptr);
  const int handle = stream->handle();
  EXPECT_NE(handle, 0);
  EXPECT_EQ(&qd::streamFromHandle(handle), stream);
  delete stream;
  EXPECT_THROW(qd::streamFromHandle(handle), std::runtime_error);
  EXPECT_THROW(qd::streamFromHandle(0), std::runtime_error);
}

// Typed reads on data that ends early keep the bytes that were there.
TEST(StreamFormats, ShortDataAndLyingLengths) {
  TestFolder folder;
  // Each call rewrites "d" and opens a new reader; the unique_ptr deletes that stream at the end
  // of the full expression using it.
  auto reader = [&](const std::string& bytes) {
    folder.write("d", bytes);
    return std::unique_ptr<gxFileStream>(gxFileStream::open(folder / "d", Mode::Read));
  };
  EXPECT_EQ(qd::readShort(*reader(std::string("\x34", 1))), 0x34);
  EXPECT_EQ(qd::readInt(*reader(std::string("\x01\x02\x03", 3))), 0x030201);
  EXPECT_EQ(qd::readByte(*reader("")), 0);
  EXPECT_EQ(qd::readString(*reader(std::string("\x03\x00\x00\x00" "ab", 6))), "ab");
  // 0x80000000 read as a little-endian signed 32-bit length is negative, so the result is empty,
  // as it is for length 0 just below.
  EXPECT_EQ(qd::readString(*reader(std::string("\x00\x00\x00\x80" "ab", 6))), "");
  EXPECT_EQ(qd::readString(*reader(std::string("\x00\x00\x00\x00" "ab", 6))), "");
  // A length of 2^31-1 before 100 KB: the text is what is there, the memory near it.
  std::string big(100000, 'x');
  auto stream = reader(std::string("\xff\xff\xff\x7f", 4) + big);
  std::string text = qd::readString(*stream);
  EXPECT_EQ(text, big);
  // The capacity bound shows the reader does not reserve the claimed 2^31-1 bytes up front; it
  // grows only with the data actually read.
  EXPECT_LE(text.capacity(), 2 * big.size() + 8192);
  // The first CR is dropped, then CR LF ends the line, so the result is "a" and "b" is left for
  // the next read.
  EXPECT_EQ(qd::readLine(*reader("a\r\r\nb")), "a");
}

}  // namespace
