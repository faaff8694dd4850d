// The inside of a session (see session.h), shared by its files: session.cpp (the public
// calls, listing and joining), session_state.cpp (players, members, ENet's events and
// the service thread), session_hub.cpp (the hub's side) and session_member.cpp (a
// member's side and host migration).
#pragma once

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/session.h"
#include "net/session_wire.h"

namespace qd::net {
namespace detail {

using Clock = std::chrono::steady_clock;

constexpr int kFallbackPort = 47400;
constexpr int kChannels = 2;  // 0: reliable and ordered; 1: unreliable
// A newcomer's time to ask to join, and a member's to reach the new hub after migration.
constexpr auto kJoinTime = std::chrono::milliseconds(8000);
// How long leaving waits for peers to acknowledge what was sent before cutting them off.
constexpr auto kGoodbyeTime = std::chrono::milliseconds(1000);
// ENet declares a silent peer gone between these times (keep-alive pings every 500 ms).
constexpr enet_uint32 kTimeoutMinMs = 1500, kTimeoutMaxMs = 4000;
constexpr enet_uint32 kServiceWaitMs = 20;
constexpr uint16_t kLastMember = 0x7FFF;  // player ids stay positive
constexpr uint32_t kLastLocal = 0xFFFF;
// What waits for the program, however long it does not look: beyond these, program
// messages are dropped (as an unreliable network would); the session's own news is
// kept up to the event limit.
constexpr size_t kMaxWaitingEvents = 65536;
constexpr size_t kMaxWaitingBytes = 16 << 20;

inline uint16_t ownerOf(uint32_t id) { return uint16_t(id >> 16); }

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

inline uint16_t peerNumber(const ENetPeer* peer) { return uint16_t(reinterpret_cast<uintptr_t>(peer->data)); }

bool enetReady();
// "host" or "host:port"; an empty host is this machine.
bool parseAddress(const std::string& text, ENetAddress& out);
// An ENet host on the port (0: any free port) with the session's limits; null on failure.
ENetHost* openHost(int port);
void setTimeouts(ENetPeer* peer);
void sendTo(ENetPeer* peer, const wire::Writer& w, bool reliable = true);

}  // namespace detail

struct Session::State {
  enum class Role { Hub, Member, Rejoining, Lost };

  struct Link {  // the hub's connection to a member; no peer while awaited after migration
    uint16_t number;
    ENetPeer* peer;
    detail::Clock::time_point deadline;
  };
  struct Newcomer {  // connected, not yet a member; a Rejoin that came early waits here
    ENetPeer* peer;
    detail::Clock::time_point deadline;
    std::vector<uint8_t> rejoin;
  };

  std::mutex lock;
  std::thread service;
  std::atomic<bool> stopping{false};

  ENetHost* host = nullptr;
  Role role = Role::Member;
  ENetPeer* hub = nullptr;  // a member's connection to the hub
  ENetAddress hubAddress{};
  uint32_t instance = 0;
  std::string name;
  uint16_t self = 0, hubNumber = 0, nextMember = 1;
  uint32_t nextLocal = 1;
  std::vector<wire::Member> members;
  std::vector<Link> links;
  std::vector<Newcomer> newcomers;
  detail::Clock::time_point rejoinDeadline;
  std::vector<wire::Player> players;
  std::deque<SessionEvent> events;
  size_t waitingBytes = 0;

  ~State();  // says goodbye to every peer
  // An event for the program, unless too much already waits (see kMaxWaiting*).
  void queue(SessionEvent ev);
  wire::Player* findPlayer(uint32_t id);
  void addPlayer(const wire::Player& p, bool announce);
  void removePlayer(uint32_t id, bool announce);
  std::vector<wire::Player> playersOf(uint16_t number) const;
  wire::Member* findMember(uint16_t number);
  Link* findLink(uint16_t number);
  // Members learn the table from the hub, which writes its own address as 0.
  void adoptMembers(std::vector<wire::Member> list);

  // The hub's side (session_hub.cpp).
  void broadcast(const wire::Writer& w, uint16_t except, bool reliable = true);
  void broadcastMembers();
  void welcome(ENetPeer* peer, uint16_t number);
  void forgetNewcomer(ENetPeer* peer);
  void admit(ENetPeer* peer, uint16_t number);
  void onJoin(ENetPeer* peer, wire::Reader& r);
  void onRejoin(ENetPeer* peer, wire::Reader& r);
  void addRemote(const wire::Player& p, uint16_t from);
  void dropPlayer(uint32_t id, uint16_t from);
  void removeMember(uint16_t number);
  // A program message from a member (or this hub): delivered here or passed on.
  void route(const std::vector<uint8_t>& message, bool reliable, uint16_t from);
  void hubPacket(ENetPeer* peer, wire::Kind kind, wire::Reader& r, bool reliable);

  // A member's side (session_member.cpp).
  void memberPacket(ENetPeer* peer, wire::Kind kind, wire::Reader& r);
  static bool findIn(const std::vector<wire::Member>& list, uint16_t number);
  static bool findIn(const std::vector<wire::Player>& list, uint32_t id);
  void sendRejoin();
  // The hub has gone: the oldest member left takes its place; the others rejoin it. A
  // successor that cannot be reached has gone too (it may have left just before the
  // hub, unannounced), and the next oldest is tried, so every member settles on the
  // same one.
  void migrate();
  void becomeHub();
  void lose();

  // Events from ENet, and the service thread (session_state.cpp).
  void onConnect(ENetPeer* peer);
  void onPacket(ENetPeer* peer, const ENetPacket& packet, int channel);
  void onDisconnect(ENetPeer* peer);
  void expire();  // newcomers and awaited members out of time; a rejoin out of time
  void pump();    // every event ENet has, then expire()
  void flush();
  void serve();   // the service thread
};

}  // namespace qd::net
