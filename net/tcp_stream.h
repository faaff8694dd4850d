// TCP connections as streams, and the servers that accept them.
//
// A connection's state is 0 while open, 1 once the peer has closed it and -1 after a
// failure (a time-out included); once it is not 0, reads and writes do nothing and eof()
// returns it. Reads wait for more bytes at most the TCP read time-out each time, and
// writes wait as long for room, so a silent or stalled peer never holds the program
// longer than that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/socket.h"
#include "os/stream.h"

class gxTCPServer;

class gxTCPStream final : public qd::Stream {
 public:
  // Connects to host (a dotted address, else the first address the name has) on port,
  // from localPort when it is not 0; null on any failure.
  static gxTCPStream* open(const std::string& host, int port, int localPort);
  ~gxTCPStream() override;

  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;
  int avail() override;
  int eof() override;

  int state() const { return state_; }
  uint32_t peerIP() const { return peerIP_; }
  int peerPort() const { return peerPort_; }
  // The server that accepted the stream; null for one this side opened.
  gxTCPServer* server() const { return server_; }

 private:
  friend class gxTCPServer;
  gxTCPStream(qd::net::Socket socket, gxTCPServer* server);

  qd::net::Socket socket_;
  gxTCPServer* server_;
  int state_ = 0;
  uint32_t peerIP_ = 0;
  int peerPort_ = 0;
};

// A listening socket and the streams it accepted, which it closes when it goes.
class gxTCPServer {
 public:
  // Listens on port on every interface; null on any failure.
  static std::unique_ptr<gxTCPServer> create(int port);
  ~gxTCPServer();
  gxTCPServer(const gxTCPServer&) = delete;
  gxTCPServer& operator=(const gxTCPServer&) = delete;

  // A new connection within the accept time-out, or null. A failure to wait or to
  // accept is the server's error state, after which nothing is accepted.
  gxTCPStream* accept();
  // Closes a stream this server accepted.
  void close(gxTCPStream* stream);

  int error() const { return error_; }

 private:
  explicit gxTCPServer(qd::net::Socket socket) : socket_(std::move(socket)) {}

  qd::net::Socket socket_;
  int error_ = 0;
  std::vector<gxTCPStream*> accepted_;
};
