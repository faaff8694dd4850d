// Peer-to-peer game sessions on ENet (UDP). One machine, the hub, holds the session:
// every other member is connected to it alone, and the hub checks and relays what the
// members send. Each member listens on its own port too, so that when the hub goes the
// oldest member left takes its place and the others rejoin it (host migration).
//
// Player ids are made by the member that creates the player: its member number in the
// top 16 bits and a count below, so they are unique without asking the hub, and the hub
// can tell whose player an id is. A member may send only as its own players.
//
// A service thread keeps the connections alive (answers and sends ENet's pings) while
// the program is busy elsewhere; every call and the thread share one lock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qd::net {

struct SessionEvent {
  enum Kind { Program, PlayerCreated, PlayerDestroyed, SessionLost, HostHere };
  Kind kind = Program;
  uint32_t id = 0;             // the player created or destroyed
  std::string name;            // the created player's name
  std::vector<uint8_t> bytes;  // a program message: sender, receiver, type, text
};

struct SessionListing {
  uint32_t instance = 0;
  std::string name;
  int players = 0;
};

struct SessionPlayer {
  uint32_t id = 0;
  std::string name;
};

class Session {
 public:
  // The port sessions use unless the address names one: QUENDEL_SESSION_PORT, else 47400.
  static int defaultPort();

  // Creates a session of that name, listening on port (defaultPort() when 0); null
  // when the port cannot be bound.
  static std::unique_ptr<Session> host(const std::string& name, int port = 0);
  // The sessions at address ("host" or "host:port"), waited for at most timeoutMs.
  static std::vector<SessionListing> list(const std::string& address, int timeoutMs);
  // Joins the session at address whose listing `accept` approves; null when there is
  // none, it refused or nothing answered within timeoutMs.
  template <class Accept>
  static std::unique_ptr<Session> join(const std::string& address, Accept accept, int timeoutMs);

  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A new player of this machine; 0 when no more can be made or the session is lost.
  uint32_t createPlayer(const std::string& name);
  void destroyPlayer(uint32_t id);
  // Every player known here, in order of arrival.
  std::vector<SessionPlayer> players();
  // Sends a program message (at least 9 bytes: sender, receiver, type, text) from a
  // player of this machine to a known player (0: all); false when the sender is not one
  // of ours, the receiver is not known, or the session is lost.
  bool send(const uint8_t* message, size_t size, bool reliable);
  // The next event, false when none is waiting.
  bool receive(SessionEvent& event);
  bool isHub();

  struct State;

 private:
  explicit Session(std::unique_ptr<State> state);
  static std::unique_ptr<Session> joinWith(const std::string& address, bool (*accept)(const SessionListing&, void*),
                                           void* context, int timeoutMs);
  std::unique_ptr<State> state_;
};

template <class Accept>
std::unique_ptr<Session> Session::join(const std::string& address, Accept accept, int timeoutMs) {
  auto call = [](const SessionListing& listing, void* context) { return (*static_cast<Accept*>(context))(listing); };
  return joinWith(address, call, &accept, timeoutMs);
}

}  // namespace qd::net
