// The network time-outs, in milliseconds: one setting for every stream of the run.
#pragma once

namespace qd::net {

struct Timeouts {
  int udpReceive = 0;    // RecvUDPMsg's wait for a datagram
  int tcpRead = 10000;   // a TCP read's wait for more bytes (and a write's for room)
  int tcpAccept = 0;     // AcceptTCPStream's wait for a connection
};

// The run's setting; a module that starts a run resets it with `timeouts() = {}`.
Timeouts& timeouts();

}  // namespace qd::net
