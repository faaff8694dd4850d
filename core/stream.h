// Streams: the abstract byte channel under file streams (gx/gxfilestream.h) and
// the TCP and UDP streams of net/, and the byte formats of the stream commands.
//
// A stream is a live object from construction to destruction: the constructor issues its
// handle (kind Stream) and the destructor withdraws it, so every derived
// stream is in the set of live streams without doing anything itself.
#pragma once

#include <string>
#include <string_view>

namespace qd {

class Stream {
 public:
  Stream();
  virtual ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  int handle() const { return handle_; }

  // Up to count bytes into buffer; the number read, 0 at the end or on a failure.
  virtual int read(void* buffer, int count) = 0;
  // The number of bytes written (0 when the stream cannot be written).
  virtual int write(const void* buffer, int count) = 0;
  // The number of bytes that can be read without waiting.
  virtual int avail() = 0;
  // 0 while more data may come, 1 at the end, a negative value after a failure.
  virtual int eof() = 0;
  // ReadLine's reading: appends the bytes before the next line feed (consumed, not
  // appended) to line, dropping every carriage return, and stops early when a read gives
  // no byte. Reads one byte at a time; a buffered stream may override it with the same
  // result.
  virtual void readLine(std::string& line);

 private:
  int handle_;
};

// The live stream behind a handle; raises "Stream does not exist" otherwise.
Stream& streamFromHandle(int handle);

// The typed reads and writes, all little-endian (the stream byte formats). A value that
// cannot be read whole keeps the bytes that were read, the rest zero.
int readByte(Stream& stream);    // 0 to 255
int readShort(Stream& stream);   // 0 to 65535
int readInt(Stream& stream);
float readFloat(Stream& stream);
// An int length n, then n bytes. "" when the length cannot be read or is not positive, or
// when no byte of the text can be read. The text is cut to the bytes the stream actually
// delivers; memory grows with what arrives, never with what the length claims.
std::string readString(Stream& stream);
// The line, valid until the next readLine.
std::string_view readLine(Stream& stream);

void writeByte(Stream& stream, int value);   // the low 8 bits
void writeShort(Stream& stream, int value);  // the low 16 bits
void writeInt(Stream& stream, int value);
void writeFloat(Stream& stream, float value);
void writeString(Stream& stream, std::string_view text);  // int length, then the bytes
void writeLine(Stream& stream, std::string_view text);    // the bytes, then 13, 10

// CopyStream without its argument checks: bufferSize must be 1 or more.
void copyStream(Stream& source, Stream& destination, int bufferSize);

}  // namespace qd
