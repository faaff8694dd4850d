// UDP endpoints as streams. Reads take the bytes of the last datagram received; writes
// gather the next datagram, which send() puts on the wire whole.
//
// The error state (0, or -1 after a failure) is permanent: after it reads give nothing,
// receives return 0 and sends are skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "net/socket.h"
#include "os/stream.h"

class gxUDPStream final : public qd::Stream {
 public:
  // Bound to port on every interface (0: any free port); null on any failure.
  static gxUDPStream* create(int port);
  ~gxUDPStream() override;

  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;
  int avail() override;
  int eof() override;

  // One datagram, waited for within the UDP receive time-out; the sender's address, or
  // 0 when none came (the last message stays readable then).
  uint32_t receive();
  // Sends what was written as one datagram to ip and port (0: the port this stream is
  // bound to) and empties it; a datagram that cannot go whole is the error state.
  void send(uint32_t ip, int port);

  uint32_t localIP() const { return localIP_; }
  int localPort() const { return localPort_; }
  uint32_t senderIP() const { return senderIP_; }
  int senderPort() const { return senderPort_; }

 private:
  explicit gxUDPStream(qd::net::Socket socket);

  qd::net::Socket socket_;
  int error_ = 0;
  std::vector<char> in_;  // the last datagram
  size_t readPos_ = 0;
  std::vector<char> out_;
  uint32_t localIP_ = 0, senderIP_ = 0;
  int localPort_ = 0, senderPort_ = 0;
};
