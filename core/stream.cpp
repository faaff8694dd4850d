// Stream handles and the byte formats of the stream commands; see stream.h.
#include "stream.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "handles.h"

namespace qd {

namespace {
// The stream last looked up: programs use one stream many times in a row. Handles are
// never reused, and a stream clears the entry when it goes.
int lastHandle = 0;
Stream* lastStream = nullptr;

int issueStreamHandle(Stream* stream) { return handles().add(HandleKind::Stream, stream); }

void withdrawStreamHandle(int handle) {
  handles().remove(handle);
  if (lastHandle == handle) lastHandle = 0, lastStream = nullptr;
}

// Every stream made after static initialisation gets its handle from the handle table.
[[maybe_unused]] const bool streamHandlesSet = (setStreamHandles({issueStreamHandle, withdrawStreamHandle}), true);
}  // namespace

Stream& streamFromHandle(int handle) {
  if (handle != lastHandle || !handle) {
    lastStream = handles().get<Stream>(handle, HandleKind::Stream, "Stream does not exist");
    lastHandle = handle;
  }
  return *lastStream;
}

// Every value is read into, or written from, the memory of a zeroed int or float: the
// machine is little-endian, as the formats are.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the stream formats assume a little-endian machine");

int readByte(Stream& stream) {
  int value = 0;
  stream.read(&value, 1);
  return value;
}

int readShort(Stream& stream) {
  int value = 0;
  stream.read(&value, 2);
  return value;
}

int readInt(Stream& stream) {
  int value = 0;
  stream.read(&value, 4);
  return value;
}

float readFloat(Stream& stream) {
  float value = 0;
  stream.read(&value, 4);
  return value;
}

std::string readString(Stream& stream) {
  int length = 0;
  if (stream.read(&length, 4) == 0 || length <= 0) return {};
  // Grow with what the stream delivers: a chunk is what it says it has (a file knows),
  // at least 4 KiB, and at least what has arrived so far (doubling for a stream that
  // underestimates). A lying length therefore costs at most twice the bytes that exist.
  std::string text;
  const size_t want = size_t(length);
  while (text.size() < want) {
    const size_t have = text.size();
    size_t chunk = std::max<size_t>({size_t(std::max(stream.avail(), 0)), 4096, have});
    chunk = std::min(chunk, want - have);
    text.resize(have + chunk);
    const int got = stream.read(text.data() + have, int(chunk));
    text.resize(have + size_t(std::max(got, 0)));
    if (got <= 0 || stream.eof() != 0) break;
  }
  return text;
}

std::string_view readLine(Stream& stream) {
  // One buffer for every line: it keeps its capacity, so a line costs no allocation here.
  static std::string line;
  line.clear();
  stream.readLine(line);
  return line;
}

void writeByte(Stream& stream, int value) { stream.write(&value, 1); }
void writeShort(Stream& stream, int value) { stream.write(&value, 2); }
void writeInt(Stream& stream, int value) { stream.write(&value, 4); }
void writeFloat(Stream& stream, float value) { stream.write(&value, 4); }

void writeString(Stream& stream, std::string_view text) {
  const int length = int(std::min<size_t>(text.size(), INT_MAX));
  stream.write(&length, 4);
  if (length) stream.write(text.data(), length);
}

void writeLine(Stream& stream, std::string_view text) {
  // A short line goes out in one request with its line end.
  const int length = int(std::min<size_t>(text.size(), INT_MAX));
  char line[256];
  if (size_t(length) + 2 <= sizeof line) {
    std::copy_n(text.data(), length, line);
    line[length] = '\r';
    line[length + 1] = '\n';
    stream.write(line, length + 2);
    return;
  }
  stream.write(text.data(), length);
  stream.write("\r\n", 2);
}

void copyStream(Stream& source, Stream& destination, int bufferSize) {
  std::unique_ptr<char[]> buffer(new char[size_t(bufferSize)]);
  if (source.eof() != 0) return;
  while (destination.takesWrites()) {
    const int n = source.read(buffer.get(), bufferSize);
    if (n > 0) destination.write(buffer.get(), n);
    if (n < bufferSize || source.eof() != 0) break;
  }
}

}  // namespace qd
