// TCP streams and servers; see tcp_stream.h.
#include "net/tcp_stream.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "net/host_lookup.h"
#include "net/timeouts.h"

using namespace qd::net;

namespace {

// Leaves ip and port as they were (the members start at 0) when getpeername fails or gives back an
// address shorter than a sockaddr_in.
void readPeer(int fd, uint32_t& ip, int& port) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && length >= sizeof address) {
    ip = addressIP(address);
    port = addressPort(address);
  }
}

}  // namespace

// The stream takes the descriptor over. server is null for a stream that open() made, and this
// server otherwise.
gxTCPStream::gxTCPStream(Socket socket, gxTCPServer* server) : socket_(std::move(socket)), server_(server) {
  readPeer(socket_.fd(), peerIP_, peerPort_);
  // Programs write a value at a time; without this each small write after the first
  // waits for the peer's acknowledgement.
  const int on = 1;
  ::setsockopt(socket_.fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

gxTCPStream::~gxTCPStream() = default;

gxTCPStream* gxTCPStream::open(const std::string& host, int port, int localPort) {
  uint32_t ip;
  if (auto dotted = parseDottedIP(host)) {
    ip = *dotted;
  } else {
    const std::vector<uint32_t> found = lookupHost(host);
    if (found.empty()) return nullptr;
    ip = found.front();
  }
  // With localPort 0 the socket stays unbound, and connect picks the source port. An invalid
  // socket, from a failed socket() or bind, ends the open here.
  Socket socket = localPort ? boundSocket(SOCK_STREAM, localPort) : Socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return nullptr;
  const sockaddr_in address = socketAddress(ip, port);
  int result;
  // Only interrupted connects are retried. A refused or unreachable peer gives null, and the local
  // Socket closes the descriptor when it goes.
  do result = ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  while (result != 0 && errno == EINTR);
  if (result != 0) return nullptr;
  return new gxTCPStream(std::move(socket), nullptr);
}

// Returns count only when every byte came. Asking for 10 bytes from a peer that sends 4 and closes
// returns 4 with state 1. Each wait gets the whole read time-out again, so a peer that trickles
// bytes can stretch one read beyond it.
int gxTCPStream::read(void* buffer, int count) {
  if (state_ != 0 || count <= 0) return 0;
  char* bytes = static_cast<char*>(buffer);
  int got = 0;
  while (got < count) {
    // A time-out is a failure here, like a failed wait, so a later read returns 0 at once.
    if (waitFor(socket_.fd(), timeouts().tcpRead) != Wait::Ready) {
      state_ = -1;
      break;
    }
    const ssize_t n = ::recv(socket_.fd(), bytes + got, size_t(count - got), 0);
    if (n == 0) {
      state_ = 1;
      break;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      state_ = -1;
      break;
    }
    got += int(n);
  }
  return got;
}

// MSG_DONTWAIT keeps send from blocking. A full send buffer instead waits for room within the read
// time-out and tries again.
int gxTCPStream::write(const void* buffer, int count) {
  if (state_ != 0 || count <= 0) return 0;
  const char* bytes = static_cast<const char*>(buffer);
  int sent = 0;
  while (sent < count) {
    // Never SIGPIPE: a peer that has gone is a failed write, not the end of the program.
    const ssize_t n = ::send(socket_.fd(), bytes + sent, size_t(count - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += int(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
        waitFor(socket_.fd(), timeouts().tcpRead, true) == Wait::Ready)
      continue;
    // Any failure returns 0, even when part of the buffer had already gone out.
    state_ = -1;
    return 0;
  }
  return sent;
}

int gxTCPStream::avail() {
  if (state_ != 0) return 0;
  const int n = readableBytes(socket_.fd());
  if (n < 0) state_ = -1;
  return std::max(n, 0);
}

// Polls without waiting. A socket that is readable yet has 0 bytes pending is taken as the peer
// having closed, so state becomes 1.
int gxTCPStream::eof() {
  if (state_ != 0) return state_;
  switch (waitFor(socket_.fd(), 0)) {
    case Wait::TimedOut: break;
    case Wait::Failed: state_ = -1; break;
    case Wait::Ready: {
      const int n = readableBytes(socket_.fd());
      state_ = n < 0 ? -1 : n == 0 ? 1 : 0;
      break;
    }
  }
  return state_;
}

std::unique_ptr<gxTCPServer> gxTCPServer::create(int port) {
  Socket socket = boundSocket(SOCK_STREAM, port);
  // 5 is the backlog. When listen fails, the Socket closes the bound descriptor on return.
  if (!socket.valid() || ::listen(socket.fd(), 5) != 0) return nullptr;
  return std::unique_ptr<gxTCPServer>(new gxTCPServer(std::move(socket)));
}

// Streams given back through close() have already left the list, so none is deleted twice.
gxTCPServer::~gxTCPServer() {
  for (gxTCPStream* stream : accepted_) delete stream;
}

gxTCPStream* gxTCPServer::accept() {
  if (error_) return nullptr;
  // With the default tcpAccept of 0, this polls once and returns null when no connection is
  // queued.
  switch (waitFor(socket_.fd(), timeouts().tcpAccept)) {
    case Wait::TimedOut: return nullptr;
    case Wait::Failed: error_ = -1; return nullptr;
    case Wait::Ready: break;
  }
  int fd;
  do fd = ::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A connection that was reset before we took it is the peer's failure, not ours.
    if (errno == ECONNABORTED || errno == EAGAIN) return nullptr;
    error_ = -1;
    return nullptr;
  }
  // The server keeps ownership. The program hands the stream back through close() rather than
  // deleting it.
  accepted_.push_back(new gxTCPStream(Socket(fd), this));
  return accepted_.back();
}

void gxTCPServer::close(gxTCPStream* stream) {
  // The pointer leaves the list before the delete, so the destructor never deletes it again.
  accepted_.erase(std::remove(accepted_.begin(), accepted_.end(), stream), accepted_.end());
  delete stream;
}
