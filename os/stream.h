// Streams: the abstract byte channel under file streams (os/file_stream.h) and the TCP
// and UDP streams of the network layer.
//
// A stream is a live object from construction to destruction: the constructor issues its
// handle and the destructor withdraws it, so every derived stream is in the set of live
// streams without doing anything itself. Handles belong to the runtime, which registers
// how they are issued (setStreamHandles); this layer only calls it.
#pragma once

#include <string>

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
  // Whether a write may still land. A network stream takes no more once its peer has
  // gone or it failed (eof() not 0); a file overrides this, since its end is where
  // writing carries on.
  virtual bool takesWrites() { return eof() == 0; }
  // ReadLine's reading: appends the bytes before the next line feed (consumed, not
  // appended) to line, dropping every carriage return, and stops early when a read gives
  // no byte. Reads one byte at a time; a buffered stream may override it with the same
  // result.
  virtual void readLine(std::string& line);

 private:
  int handle_;
};

// How streams get their handles. issue gives a new stream its handle; withdraw ends one
// when the stream goes. Until they are set a stream has handle 0.
struct StreamHandles {
  int (*issue)(Stream* stream);
  void (*withdraw)(int handle);
};
void setStreamHandles(StreamHandles handles);

}  // namespace qd
