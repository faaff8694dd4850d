// gxFileStream: a disk file as a stream, opened by ReadFile, WriteFile and
// OpenFile. One buffer serves reading and writing; a read after a write or the reverse
// needs no seek by the program, and there is one position for both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "os/stream.h"

class gxFileStream final : public qd::Stream {
 public:
  enum class Mode {
    Read,    // an existing file, reading only
    Write,   // created, or truncated when it exists; writing only
    Update,  // an existing file, reading and writing, not truncated
  };
  // Opens the program's path (resolved by qd::resolvePath); null when the file cannot be
  // opened that way or is a directory.
  static gxFileStream* open(const std::string& path, Mode mode);
  // Writes pending output and closes the file.
  ~gxFileStream() override;

  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;
  int avail() override;
  int eof() override;
  bool takesWrites() override { return writable_; }
  void readLine(std::string& line) override;

  // The byte offset of the next read or write.
  int64_t position() const;
  // Moves to a byte offset from the start; the new position (unchanged when pos is
  // negative or the file cannot seek).
  int64_t seek(int64_t pos);

  static constexpr size_t kBufferSize = 64 * 1024;

 private:
  gxFileStream(int fd, bool readable, bool writable);
  bool fill();             // reads the next buffer; false at the end or on a failure
  void flush();            // writes pending output
  void leaveWriting();     // pending output written, ready to read
  void leaveReading();     // the file offset back at the position, ready to write
  char* buffer();

  enum class State { Idle, Reading, Writing };
  int fd_;
  bool readable_, writable_;
  State state_ = State::Idle;
  std::unique_ptr<char[]> buffer_;
  size_t begin_ = 0, end_ = 0;  // Reading: unread bytes [begin_, end_); Writing: pending [0, end_)
  int64_t fileOffset_ = 0;      // the offset of the open file description
};
