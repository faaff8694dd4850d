// UDP streams; see udp_stream.h.
#include "net/udp_stream.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "net/timeouts.h"

using namespace qd::net;

namespace {
// No IPv4 datagram is longer; the writes gathered for one may not be either.
constexpr size_t kMaxDatagram = 65535;
}  // namespace

gxUDPStream::gxUDPStream(Socket socket) : socket_(std::move(socket)) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_.fd(), reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    localIP_ = addressIP(address);
    localPort_ = addressPort(address);
  }
  senderIP_ = localIP_;
  senderPort_ = localPort_;
}

gxUDPStream::~gxUDPStream() = default;

gxUDPStream* gxUDPStream::create(int port) {
  Socket socket = boundSocket(SOCK_DGRAM, port);
  return socket.valid() ? new gxUDPStream(std::move(socket)) : nullptr;
}

int gxUDPStream::read(void* buffer, int count) {
  if (error_ || count <= 0) return 0;
  const size_t n = std::min(size_t(count), in_.size() - readPos_);
  if (n) std::memcpy(buffer, in_.data() + readPos_, n);
  readPos_ += n;
  return int(n);
}

int gxUDPStream::write(const void* buffer, int count) {
  if (error_ || count <= 0) return 0;
  // Bytes beyond the largest datagram could never be sent: the send fails instead of
  // the stream growing without bound.
  const size_t n = std::min(size_t(count), kMaxDatagram + 1 - std::min(out_.size(), kMaxDatagram + 1));
  const char* bytes = static_cast<const char*>(buffer);
  out_.insert(out_.end(), bytes, bytes + n);
  return count;
}

int gxUDPStream::avail() { return error_ ? 0 : int(in_.size() - readPos_); }

int gxUDPStream::eof() {
  if (error_) return error_;
  return readPos_ == in_.size() ? 1 : 0;
}

uint32_t gxUDPStream::receive() {
  if (error_) return 0;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeouts().udpReceive, 0));
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const Wait wait = waitFor(socket_.fd(), int(std::max<int64_t>(left, 0)));
    if (wait == Wait::TimedOut) return 0;
    if (wait == Wait::Failed) {
      error_ = -1;
      return 0;
    }
    // The buffer is sized to the waiting datagram, so a larger one than any before
    // arrives whole; MSG_TRUNC makes the peek report the datagram's full length.
    const ssize_t size = ::recv(socket_.fd(), nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size < 0 && errno != EAGAIN && errno != EINTR && errno != ECONNREFUSED) {
      error_ = -1;
      return 0;
    }
    if (size >= 0) {
      std::vector<char> datagram(std::min(size_t(size), kMaxDatagram));
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t n = ::recvfrom(socket_.fd(), datagram.data(), datagram.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (n >= 0) {
        datagram.resize(size_t(n));
        in_ = std::move(datagram);
        readPos_ = 0;
        senderIP_ = addressIP(from);
        senderPort_ = addressPort(from);
        return senderIP_;
      }
    }
    // A receive that failed (the datagram taken by no one, a stale error from an earlier
    // send) waits again with the time that is left.
    if (Clock::now() >= deadline) return 0;
  }
}

void gxUDPStream::send(uint32_t ip, int port) {
  if (error_) return;
  const sockaddr_in to = socketAddress(ip, port ? port : localPort_);
  if (out_.size() > kMaxDatagram) {
    error_ = -1;
    return;
  }
  ssize_t n;
  do n = ::sendto(socket_.fd(), out_.data(), out_.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  while (n < 0 && errno == EINTR);
  if (n < ssize_t(out_.size())) {
    error_ = -1;
    return;
  }
  out_.clear();
}
