// The socket helpers the TCP and UDP streams share: an owned descriptor, waiting for
// readability within a time-out, addresses in the program's form (IPv4, host order).
#pragma once

#include <cstdint>

struct sockaddr_in;

namespace qd::net {

// A socket descriptor that closes itself.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() { reset(); }
  Socket(Socket&& other) noexcept : fd_(other.release()) {}
  Socket& operator=(Socket&& other) noexcept;

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();
  void reset();

 private:
  int fd_ = -1;
};

enum class Wait { Ready, TimedOut, Failed };

// Waits until fd is readable (or, with forWrite, writable) or timeoutMs milliseconds
// have passed; a time-out of 0 or less polls once. Interrupted waits go on with the time
// that is left.
Wait waitFor(int fd, int timeoutMs, bool forWrite = false);

// The bytes readable now without waiting; -1 on a failure.
int readableBytes(int fd);

sockaddr_in socketAddress(uint32_t ip, int port);
uint32_t addressIP(const sockaddr_in& address);
int addressPort(const sockaddr_in& address);

// A socket of the given type bound to any interface and port (0: any free port); an
// invalid socket when it cannot be made or bound.
Socket boundSocket(int type, int port);

}  // namespace qd::net
