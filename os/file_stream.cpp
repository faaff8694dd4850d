// Disk files as streams; see file_stream.h.
//
// The buffer is either a window of bytes read ahead (Reading) or output not yet written
// (Writing). The position the program sees is the file offset less the unread bytes, or
// plus the pending ones. Nothing here ever truncates a file after it was opened: a failed
// write loses only the bytes that could not be written, and the position then follows what
// the file really holds.
#include "os/file_stream.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "os/path_resolve.h"

namespace {

ssize_t readSome(int fd, void* buffer, size_t count) {
  ssize_t n;
  do n = ::read(fd, buffer, count);
  while (n < 0 && errno == EINTR);
  return n;
}

// Writes everything it can; the number of bytes written (less than count after a failure).
size_t writeAll(int fd, const char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

}  // namespace

gxFileStream* gxFileStream::open(const std::string& path, Mode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case Mode::Update: flags |= O_RDWR; break;
  }
  const std::string resolved = qd::resolvePath(path);
  if (resolved.empty()) return nullptr;
  int fd;
  do fd = ::open(resolved.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return new gxFileStream(fd, mode != Mode::Write, mode != Mode::Read);
}

gxFileStream::gxFileStream(int fd, bool readable, bool writable)
    : fd_(fd), readable_(readable), writable_(writable) {
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  fileOffset_ = offset < 0 ? 0 : offset;
}

gxFileStream::~gxFileStream() {
  flush();
  ::close(fd_);
}

char* gxFileStream::buffer() {
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  return buffer_.get();
}

int64_t gxFileStream::position() const {
  switch (state_) {
    case State::Reading: return fileOffset_ - int64_t(end_ - begin_);
    case State::Writing: return fileOffset_ + int64_t(end_);
    case State::Idle: break;
  }
  return fileOffset_;
}

void gxFileStream::flush() {
  if (state_ != State::Writing) return;
  fileOffset_ += int64_t(writeAll(fd_, buffer_.get(), end_));
  end_ = 0;
  state_ = State::Idle;
}

void gxFileStream::leaveWriting() {
  if (state_ == State::Writing) flush();
}

void gxFileStream::leaveReading() {
  if (state_ != State::Reading) return;
  if (begin_ != end_) {
    const off_t back = ::lseek(fd_, off_t(position()), SEEK_SET);
    if (back >= 0) fileOffset_ = back;
  }
  begin_ = end_ = 0;
  state_ = State::Idle;
}

bool gxFileStream::fill() {
  leaveWriting();
  state_ = State::Reading;
  begin_ = end_ = 0;
  const ssize_t n = readSome(fd_, buffer(), kBufferSize);
  if (n <= 0) return false;
  fileOffset_ += n;
  end_ = size_t(n);
  return true;
}

int gxFileStream::read(void* destination, int count) {
  if (count <= 0 || !readable_) return 0;
  char* out = static_cast<char*>(destination);
  size_t want = size_t(count), done = 0;
  if (state_ == State::Reading) {
    done = std::min(want, end_ - begin_);
    std::memcpy(out, buffer_.get() + begin_, done);
    begin_ += done;
    if (done == want) return count;
  } else {
    leaveWriting();
  }
  while (done < want) {
    const size_t left = want - done;
    if (left >= kBufferSize) {
      // Large requests go straight to the destination.
      state_ = State::Idle;
      const ssize_t n = readSome(fd_, out + done, left);
      if (n <= 0) break;
      fileOffset_ += n;
      done += size_t(n);
      continue;
    }
    if (!fill()) break;
    const size_t take = std::min(left, end_);
    std::memcpy(out + done, buffer_.get(), take);
    begin_ = take;
    done += take;
  }
  return int(done);
}

void gxFileStream::readLine(std::string& line) {
  if (!readable_) return;
  if (state_ != State::Reading) leaveWriting();
  for (;;) {
    if ((state_ != State::Reading || begin_ == end_) && !fill()) return;
    const char* start = buffer_.get() + begin_;
    const size_t available = end_ - begin_;
    const char* feed = static_cast<const char*>(std::memchr(start, '\n', available));
    const size_t length = feed ? size_t(feed - start) : available;
    // The bytes between carriage returns, a run at a time.
    for (const char *run = start, *stop = start + length; run < stop;) {
      const char* cr = static_cast<const char*>(std::memchr(run, '\r', size_t(stop - run)));
      const char* end = cr ? cr : stop;
      line.append(run, size_t(end - run));
      run = end + (cr ? 1 : 0);
    }
    begin_ += length;
    if (feed) {
      ++begin_;
      return;
    }
  }
}

int gxFileStream::write(const void* source, int count) {
  if (count <= 0 || !writable_) return 0;
  leaveReading();
  const char* bytes = static_cast<const char*>(source);
  const size_t n = size_t(count);
  if (state_ == State::Writing && end_ + n <= kBufferSize) {
    std::memcpy(buffer_.get() + end_, bytes, n);
    end_ += n;
    return count;
  }
  flush();
  if (n >= kBufferSize) {
    // Large writes go straight to the file.
    const size_t written = writeAll(fd_, bytes, n);
    fileOffset_ += int64_t(written);
    return int(written);
  }
  std::memcpy(buffer(), bytes, n);
  end_ = n;
  state_ = State::Writing;
  return count;
}

int gxFileStream::avail() {
  if (state_ == State::Reading && begin_ != end_) return int(end_ - begin_);
  if (!readable_) return 0;
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
    return int(std::clamp<int64_t>(int64_t(st.st_size) - position(), 0, INT_MAX));
  int pending = 0;
  return ::ioctl(fd_, FIONREAD, &pending) == 0 ? std::max(pending, 0) : 0;
}

int gxFileStream::eof() {
  if (state_ == State::Reading && begin_ != end_) return 0;
  // Peeking the next byte: a stream that cannot read has nothing more to give.
  if (!readable_) return 1;
  return fill() ? 0 : 1;
}

int64_t gxFileStream::seek(int64_t pos) {
  if (pos < 0) return position();
  if (state_ == State::Reading) {
    // Within the bytes already read: only the cursor moves.
    const int64_t bufferStart = fileOffset_ - int64_t(end_);
    if (pos >= bufferStart && pos <= fileOffset_) {
      begin_ = size_t(pos - bufferStart);
      return pos;
    }
  }
  flush();
  const off_t moved = ::lseek(fd_, off_t(pos), SEEK_SET);
  if (moved < 0) return position();
  state_ = State::Idle;
  begin_ = end_ = 0;
  fileOffset_ = moved;
  return fileOffset_;
}
