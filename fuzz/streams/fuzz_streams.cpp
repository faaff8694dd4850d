// libFuzzer target over the stream readers (core/stream.cpp on gxFileStream): any bytes as
// a file, read back through a program of typed reads, lines, strings, seeks, end tests and
// writes that the input's first bytes choose.
//
//   input: byte 0 = op count (low 5 bits) and open mode (bits 5-6: read, write, update),
//          then that many op bytes, then the file's contents.
//
// The file lives in memory (memfd), opened by its /proc path like any path. Checked: no
// crash, no read beyond the data, strings never longer than what the file holds, and the
// position always within what was read or written.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/stream.h"
#include "os/file_stream.h"

namespace qd {
// Outside the runtime a runtime error is a C++ exception (only unknown handles raise one).
void raiseRuntimeError(const char* message) { throw std::runtime_error(message ? message : ""); }
}  // namespace qd

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t opCount = std::min<size_t>(data[0] & 31, size - 1);
  const int mode = (data[0] >> 5) % 3;
  const uint8_t* ops = data + 1;
  const uint8_t* contents = data + 1 + opCount;
  const size_t length = size - 1 - opCount;

  const int fd = ::memfd_create("stream", 0);
  if (fd < 0) return 0;
  for (size_t done = 0; done < length;) {
    const ssize_t n = ::write(fd, contents + done, length - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::unique_ptr<gxFileStream> stream(gxFileStream::open(
      path, mode == 0 ? gxFileStream::Mode::Read : mode == 1 ? gxFileStream::Mode::Write : gxFileStream::Mode::Update));
  if (!stream) {
    ::close(fd);
    return 0;
  }
  // The most the file can hold: its contents plus what the ops write.
  size_t limit = mode == 1 ? 0 : length;
  std::string buffer;
  for (size_t i = 0; i < opCount; ++i) {
    const uint8_t op = ops[i];
    switch (op % 12) {
      case 0: require(qd::readByte(*stream) < 256); break;
      case 1: require(qd::readShort(*stream) < 65536); break;
      case 2: qd::readInt(*stream); break;
      case 3: qd::readFloat(*stream); break;
      case 4: require(qd::readString(*stream).size() <= limit); break;
      case 5: require(qd::readLine(*stream).size() <= limit); break;
      case 6: require(stream->eof() == 0 || stream->eof() == 1); break;
      case 7: require(stream->avail() >= 0 && size_t(stream->avail()) <= limit); break;
      case 8: {
        const int64_t to = int64_t(op) * 37 % int64_t(limit + 10);
        require(stream->seek(to) == to);
        limit = std::max(limit, size_t(to));
        break;
      }
      case 9: {
        buffer.resize(size_t(op) * 257);
        require(size_t(stream->read(buffer.data(), int(buffer.size()))) <= limit);
        break;
      }
      case 10:
        qd::writeInt(*stream, op);
        limit += 4;
        break;
      case 11:
        qd::writeString(*stream, std::string(op % 7, char(op)));
        qd::writeLine(*stream, "line");
        limit += 4 + op % 7 + 6;
        break;
    }
    require(stream->position() >= 0 && size_t(stream->position()) <= limit);
  }
  // Then everything that is left, string by string and line by line.
  for (int round = 0; round < 2; ++round) {
    for (size_t steps = 0; stream->eof() == 0 && steps <= limit + 1; ++steps) {
      const std::string s = round == 0 ? qd::readString(*stream) : std::string(qd::readLine(*stream));
      require(s.size() <= limit);
    }
    stream->seek(0);
  }
  stream.reset();
  ::close(fd);
  return 0;
}
