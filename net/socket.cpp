// Socket helpers; see socket.h.
#include "net/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace qd::net {

// Closes whatever this socket holds before taking the other's descriptor; the self check keeps a
// self-move from closing its own descriptor.
Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

// Leaves this socket at -1, so it no longer closes the descriptor.
int Socket::release() { return std::exchange(fd_, -1); }

void Socket::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Wait waitFor(int fd, int timeoutMs, bool forWrite) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so a poll interrupted by a signal is retried only for the time
  // left. A zero or negative timeout polls without waiting.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  pollfd entry{fd, short(forWrite ? POLLOUT : POLLIN), 0};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int n = ::poll(&entry, 1, int(left > 0 ? left : 0));
    // Only POLLNVAL counts as failure; an error or hang-up reports Ready and shows up when the
    // caller reads or writes.
    if (n > 0) return (entry.revents & POLLNVAL) ? Wait::Failed : Wait::Ready;
    if (n == 0) return Wait::TimedOut;
    if (errno != EINTR) return Wait::Failed;
  }
}

int readableBytes(int fd) {
  int n = 0;
  // The number of bytes waiting to be read, or -1 when ioctl fails.
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// Takes ip and port in host order and stores them in network order.
sockaddr_in socketAddress(uint32_t ip, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(ip);
  address.sin_port = htons(uint16_t(port));
  return address;
}

uint32_t addressIP(const sockaddr_in& address) { return ntohl(address.sin_addr.s_addr); }
int addressPort(const sockaddr_in& address) { return ntohs(address.sin_port); }

Socket boundSocket(int type, int port) {
  Socket socket(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return socket;
  // A server started again at once must not find its port held by the last run's
  // connections still waiting out their close.
  if (type == SOCK_STREAM) {
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  const sockaddr_in address = socketAddress(INADDR_ANY, port);
  // A failed bind closes the descriptor, so the caller gets an invalid socket.
  if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) socket.reset();
  return socket;
}

}  // namespace qd::net
