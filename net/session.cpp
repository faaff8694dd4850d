#include "net/session.h"

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "net/session_wire.h"

namespace qd::net {
namespace {

using Clock = std::chrono::steady_clock;
using wire::Kind;

constexpr int kFallbackPort = 47400;
constexpr int kChannels = 2;  // 0: reliable and ordered; 1: unreliable
// A newcomer's time to ask to join, and a member's to reach the new hub after migration.
constexpr auto kJoinTime = std::chrono::milliseconds(8000);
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

bool enetReady() {
  static const bool ready = enet_initialize() == 0;
  return ready;
}

uint16_t ownerOf(uint32_t id) { return uint16_t(id >> 16); }

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// "host" or "host:port"; an empty host is this machine.
bool parseAddress(const std::string& text, ENetAddress& out) {
  std::string host = text;
  long port = Session::defaultPort();
  const size_t colon = text.rfind(':');
  if (colon != std::string::npos) {
    host = text.substr(0, colon);
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::strtol(digits.c_str(), nullptr, 10);
    if (port < 1 || port > 65535) return false;
  }
  if (host.empty()) host = "127.0.0.1";
  if (enet_address_set_host(&out, host.c_str()) != 0) return false;
  out.port = enet_uint16(port);
  return true;
}

ENetHost* openHost(int port) {
  if (!enetReady()) return nullptr;
  ENetAddress address{ENET_HOST_ANY, enet_uint16(port)};
  ENetHost* host = enet_host_create(&address, wire::kMaxMembers, kChannels, 0, 0);
  if (!host) return nullptr;
  host->maximumPacketSize = wire::kMaxPacket + 16;
  host->maximumWaitingData = 4 * wire::kMaxPacket;
  return host;
}

void setTimeouts(ENetPeer* peer) { enet_peer_timeout(peer, 0, kTimeoutMinMs, kTimeoutMaxMs); }

void sendTo(ENetPeer* peer, const wire::Writer& w, bool reliable = true) {
  if (!peer) return;
  ENetPacket* packet = enet_packet_create(w.bytes().data(), w.bytes().size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (packet && enet_peer_send(peer, reliable ? 0 : 1, packet) < 0) enet_packet_destroy(packet);
}

uint16_t peerNumber(const ENetPeer* peer) { return uint16_t(reinterpret_cast<uintptr_t>(peer->data)); }

}  // namespace

struct Session::State {
  enum class Role { Hub, Member, Rejoining, Lost };

  struct Link {  // the hub's connection to a member; no peer while awaited after migration
    uint16_t number;
    ENetPeer* peer;
    Clock::time_point deadline;
  };
  struct Newcomer {  // connected, not yet a member; a Rejoin that came early waits here
    ENetPeer* peer;
    Clock::time_point deadline;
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
  Clock::time_point rejoinDeadline;
  std::vector<wire::Player> players;
  std::deque<SessionEvent> events;
  size_t waitingBytes = 0;

  void queue(SessionEvent ev) {
    if (events.size() >= kMaxWaitingEvents) return;
    if (ev.kind == SessionEvent::Program) {
      if (waitingBytes + ev.bytes.size() > kMaxWaitingBytes) return;
      waitingBytes += ev.bytes.size();
    }
    events.push_back(std::move(ev));
  }

  ~State() {
    if (!host) return;
    enet_host_flush(host);  // what was sent goes before the goodbye
    for (size_t i = 0; i < host->peerCount; ++i)
      if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&host->peers[i], 0);
    enet_host_flush(host);
    enet_host_destroy(host);
  }

  // --- players and members ---

  wire::Player* findPlayer(uint32_t id) {
    auto it = std::find_if(players.begin(), players.end(), [&](const wire::Player& p) { return p.id == id; });
    return it == players.end() ? nullptr : &*it;
  }

  void addPlayer(const wire::Player& p, bool announce) {
    if (findPlayer(p.id) || players.size() >= wire::kMaxPlayers) return;
    players.push_back(p);
    if (announce) queue({SessionEvent::PlayerCreated, p.id, p.name, {}});
  }

  void removePlayer(uint32_t id, bool announce) {
    auto it = std::find_if(players.begin(), players.end(), [&](const wire::Player& p) { return p.id == id; });
    if (it == players.end()) return;
    players.erase(it);
    if (announce) queue({SessionEvent::PlayerDestroyed, id, {}, {}});
  }

  std::vector<wire::Player> playersOf(uint16_t number) const {
    std::vector<wire::Player> list;
    for (const wire::Player& p : players)
      if (ownerOf(p.id) == number) list.push_back(p);
    return list;
  }

  wire::Member* findMember(uint16_t number) {
    auto it = std::find_if(members.begin(), members.end(), [&](const wire::Member& m) { return m.number == number; });
    return it == members.end() ? nullptr : &*it;
  }

  Link* findLink(uint16_t number) {
    auto it = std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.number == number; });
    return it == links.end() ? nullptr : &*it;
  }

  // Members learn the table from the hub, which writes its own address as 0.
  void adoptMembers(std::vector<wire::Member> list) {
    for (wire::Member& m : list)
      if (m.ip == 0) {
        m.ip = hubAddress.host;
        hubNumber = m.number;
      }
    members = std::move(list);
  }

  // --- the hub's side ---

  void broadcast(const wire::Writer& w, uint16_t except, bool reliable = true) {
    for (const Link& l : links)
      if (l.peer && l.number != except) sendTo(l.peer, w, reliable);
  }

  void broadcastMembers() {
    wire::Writer w(Kind::Members);
    w.members(members);
    broadcast(w, 0);
  }

  void welcome(ENetPeer* peer, uint16_t number) {
    wire::Writer w(Kind::Welcome);
    w.u16(number);
    w.members(members);
    w.players(players);
    sendTo(peer, w);
  }

  void forgetNewcomer(ENetPeer* peer) {
    newcomers.erase(std::remove_if(newcomers.begin(), newcomers.end(), [&](const Newcomer& n) { return n.peer == peer; }),
                    newcomers.end());
  }

  void admit(ENetPeer* peer, uint16_t number) {
    forgetNewcomer(peer);
    peer->data = reinterpret_cast<void*>(uintptr_t(number));
    if (Link* link = findLink(number)) {
      link->peer = peer;
    } else {
      links.push_back({number, peer, {}});
    }
    wire::Member* m = findMember(number);
    if (!m) {
      members.push_back({number, 0, 0});
      m = &members.back();
    }
    m->ip = peer->address.host;
    m->port = peer->address.port;
  }

  void onJoin(ENetPeer* peer, wire::Reader& r) {
    const uint32_t asked = r.u32();
    if (!r.complete() || asked != instance || nextMember > kLastMember || links.size() + 1 >= wire::kMaxMembers) {
      enet_peer_disconnect(peer, 0);
      return;
    }
    const uint16_t number = nextMember++;
    admit(peer, number);
    welcome(peer, number);
    broadcastMembers();
  }

  void onRejoin(ENetPeer* peer, wire::Reader& r) {
    const uint32_t asked = r.u32();
    const uint16_t number = r.u16();
    std::vector<wire::Player> theirs = r.players();
    Link* link = findLink(number);
    const bool owned = std::all_of(theirs.begin(), theirs.end(), [&](const wire::Player& p) { return ownerOf(p.id) == number; });
    if (!r.complete() || asked != instance || !link || link->peer || !owned) {
      enet_peer_disconnect(peer, 0);
      return;
    }
    admit(peer, number);
    // The member's own list is the truth about its players.
    for (const wire::Player& p : playersOf(number)) {
      const bool kept = std::any_of(theirs.begin(), theirs.end(), [&](const wire::Player& q) { return q.id == p.id; });
      if (!kept) dropPlayer(p.id, number);
    }
    for (const wire::Player& p : theirs)
      if (!findPlayer(p.id)) addRemote(p, number);
    welcome(peer, number);
    broadcastMembers();
  }

  void addRemote(const wire::Player& p, uint16_t from) {
    addPlayer(p, true);
    wire::Writer w(Kind::PlayerAdd);
    w.u32(p.id);
    w.text(p.name);
    broadcast(w, from);
  }

  void dropPlayer(uint32_t id, uint16_t from) {
    removePlayer(id, true);
    wire::Writer w(Kind::PlayerDel);
    w.u32(id);
    broadcast(w, from);
  }

  void removeMember(uint16_t number) {
    for (const wire::Player& p : playersOf(number)) dropPlayer(p.id, number);
    links.erase(std::remove_if(links.begin(), links.end(), [&](const Link& l) { return l.number == number; }), links.end());
    members.erase(std::remove_if(members.begin(), members.end(), [&](const wire::Member& m) { return m.number == number; }),
                  members.end());
    broadcastMembers();
  }

  // A program message from a member (or this hub): delivered here or passed on.
  void route(const std::vector<uint8_t>& message, bool reliable, uint16_t from) {
    const uint32_t to = le32(message, 4);
    if (to != 0 && ownerOf(to) == self) {
      if (from != self) queue({SessionEvent::Program, 0, {}, message});
      return;
    }
    wire::Writer w(Kind::Program);
    w.raw(message.data(), message.size());
    if (to == 0) {
      if (from != self) queue({SessionEvent::Program, 0, {}, message});
      broadcast(w, from, reliable);
      return;
    }
    const Link* link = findLink(ownerOf(to));
    if (link && link->peer && link->number != from && findPlayer(to)) sendTo(link->peer, w, reliable);
  }

  void hubPacket(ENetPeer* peer, Kind kind, wire::Reader& r, bool reliable) {
    const uint16_t number = peerNumber(peer);
    if (number == 0) {
      if (kind == Kind::Join) return onJoin(peer, r);
      if (kind == Kind::Rejoin) return onRejoin(peer, r);
      enet_peer_disconnect(peer, 0);
      return;
    }
    if (kind == Kind::PlayerAdd) {
      wire::Player p;
      p.id = r.u32();
      p.name = r.text();
      if (r.complete() && ownerOf(p.id) == number && !findPlayer(p.id)) addRemote(p, number);
    } else if (kind == Kind::PlayerDel) {
      const uint32_t id = r.u32();
      if (r.complete() && ownerOf(id) == number && findPlayer(id)) dropPlayer(id, number);
    } else if (kind == Kind::Program) {
      const std::vector<uint8_t> message = r.rest();
      // A member speaks only for its own players: a claimed sender of anyone else is dropped.
      if (message.size() >= wire::kProgramHeader && ownerOf(le32(message, 0)) == number && findPlayer(le32(message, 0)))
        route(message, reliable, number);
    }
  }

  // --- a member's side ---

  void memberPacket(ENetPeer* peer, Kind kind, wire::Reader& r) {
    if (peer != hub) {
      // A member that saw the hub go before we did: its Rejoin waits until we are the hub.
      if (kind == Kind::Rejoin)
        for (Newcomer& n : newcomers)
          if (n.peer == peer && n.rejoin.empty()) n.rejoin = r.rest();
      return;
    }
    if (kind == Kind::Members) {
      std::vector<wire::Member> list = r.members();
      if (r.complete() && findIn(list, self)) adoptMembers(std::move(list));
    } else if (kind == Kind::PlayerAdd) {
      wire::Player p;
      p.id = r.u32();
      p.name = r.text();
      if (r.complete() && ownerOf(p.id) != self) addPlayer(p, true);
    } else if (kind == Kind::PlayerDel) {
      const uint32_t id = r.u32();
      if (r.complete() && ownerOf(id) != self) removePlayer(id, true);
    } else if (kind == Kind::Program) {
      std::vector<uint8_t> message = r.rest();
      if (message.size() >= wire::kProgramHeader && ownerOf(le32(message, 0)) != self && findPlayer(le32(message, 0)))
        queue({SessionEvent::Program, 0, {}, std::move(message)});
    } else if (kind == Kind::Welcome && role == Role::Rejoining) {
      const uint16_t number = r.u16();
      std::vector<wire::Member> list = r.members();
      std::vector<wire::Player> theirs = r.players();
      if (!r.complete() || number != self || !findIn(list, self)) return lose();
      adoptMembers(std::move(list));
      for (const wire::Player& p : std::vector<wire::Player>(players))
        if (ownerOf(p.id) != self && !findIn(theirs, p.id)) removePlayer(p.id, true);
      for (const wire::Player& p : theirs)
        if (ownerOf(p.id) != self) addPlayer(p, true);
      role = Role::Member;
    }
  }

  static bool findIn(const std::vector<wire::Member>& list, uint16_t number) {
    return std::any_of(list.begin(), list.end(), [&](const wire::Member& m) { return m.number == number; });
  }
  static bool findIn(const std::vector<wire::Player>& list, uint32_t id) {
    return std::any_of(list.begin(), list.end(), [&](const wire::Player& p) { return p.id == id; });
  }

  void sendRejoin() {
    wire::Writer w(Kind::Rejoin);
    w.u32(instance);
    w.u16(self);
    w.players(playersOf(self));
    sendTo(hub, w);
  }

  // The hub has gone: the oldest member left takes its place; the others rejoin it. A
  // successor that cannot be reached has gone too (it may have left just before the
  // hub, unannounced), and the next oldest is tried, so every member settles on the
  // same one.
  void migrate() {
    for (const wire::Player& p : playersOf(hubNumber)) removePlayer(p.id, true);
    members.erase(std::remove_if(members.begin(), members.end(), [&](const wire::Member& m) { return m.number == hubNumber; }),
                  members.end());
    hub = nullptr;
    auto oldest = std::min_element(members.begin(), members.end(),
                                   [](const wire::Member& a, const wire::Member& b) { return a.number < b.number; });
    if (oldest == members.end()) return lose();
    if (oldest->number == self) return becomeHub();
    hubNumber = oldest->number;
    hubAddress.host = oldest->ip;
    hubAddress.port = oldest->port;
    role = Role::Rejoining;
    rejoinDeadline = Clock::now() + kJoinTime;
    hub = enet_host_connect(host, &hubAddress, kChannels, 0);
    if (!hub) return lose();
    setTimeouts(hub);
  }

  void becomeHub() {
    role = Role::Hub;
    hubNumber = self;
    links.clear();
    const auto deadline = Clock::now() + kJoinTime;
    for (wire::Member& m : members) {
      nextMember = std::max<uint16_t>(nextMember, uint16_t(m.number + 1));
      if (m.number == self) m.ip = 0;
      else links.push_back({m.number, nullptr, deadline});
    }
    queue({SessionEvent::HostHere, 0, {}, {}});
    for (Newcomer n : std::vector<Newcomer>(newcomers)) {
      if (n.rejoin.empty()) continue;
      wire::Reader r(n.rejoin.data(), n.rejoin.size());
      onRejoin(n.peer, r);
    }
  }

  void lose() {
    if (role == Role::Lost) return;
    role = Role::Lost;
    if (hub) enet_peer_reset(hub);
    hub = nullptr;
    queue({SessionEvent::SessionLost, 0, {}, {}});
  }

  // --- events from ENet ---

  void onConnect(ENetPeer* peer) {
    setTimeouts(peer);
    if (peer == hub) {
      if (role == Role::Rejoining) sendRejoin();
      return;
    }
    peer->data = nullptr;
    newcomers.push_back({peer, Clock::now() + kJoinTime, {}});
    if (role != Role::Hub) return;
    wire::Writer w(Kind::Info);
    w.u32(instance);
    w.u16(uint16_t(std::min<size_t>(players.size(), 0xFFFF)));
    w.text(name);
    sendTo(peer, w);
  }

  void onPacket(ENetPeer* peer, const ENetPacket& packet, int channel) {
    if (packet.dataLength < 1 || packet.dataLength > wire::kMaxPacket + 1) return;
    wire::Reader r(packet.data, packet.dataLength);
    const Kind kind = Kind(r.u8());
    if (role == Role::Hub) hubPacket(peer, kind, r, channel == 0);
    else if (role != Role::Lost) memberPacket(peer, kind, r);
  }

  void onDisconnect(ENetPeer* peer) {
    const uint16_t number = peerNumber(peer);
    peer->data = nullptr;
    forgetNewcomer(peer);
    if (role == Role::Hub) {
      if (number != 0) removeMember(number);
    } else if (peer == hub && role != Role::Lost) {
      // The hub, or the member that was to take its place, has gone: the next oldest.
      migrate();
    }
  }

  void expire() {
    const auto now = Clock::now();
    for (const Newcomer& n : std::vector<Newcomer>(newcomers))
      if (now > n.deadline) {
        enet_peer_reset(n.peer);
        forgetNewcomer(n.peer);
      }
    if (role == Role::Hub) {
      for (const Link& l : std::vector<Link>(links))
        if (!l.peer && now > l.deadline) removeMember(l.number);
    } else if (role == Role::Rejoining && now > rejoinDeadline) {
      lose();
    }
  }

  void pump() {
    ENetEvent ev;
    while (host && enet_host_service(host, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) onConnect(ev.peer);
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) onDisconnect(ev.peer);
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        onPacket(ev.peer, *ev.packet, ev.channelID);
        enet_packet_destroy(ev.packet);
      }
    }
    expire();
  }

  void flush() {
    if (host) enet_host_flush(host);
  }

  void serve() {
    while (!stopping) {
      enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
      enet_socket_wait(host->socket, &condition, kServiceWaitMs);
      std::lock_guard<std::mutex> hold(lock);
      pump();
    }
  }
};

int Session::defaultPort() {
  const char* text = std::getenv("QUENDEL_SESSION_PORT");
  const long port = text ? std::strtol(text, nullptr, 10) : 0;
  return port >= 1 && port <= 65535 ? int(port) : kFallbackPort;
}

Session::Session(std::unique_ptr<State> state) : state_(std::move(state)) {
  State* s = state_.get();
  s->service = std::thread([s] { s->serve(); });
}

Session::~Session() {
  state_->stopping = true;
  if (state_->service.joinable()) state_->service.join();
}

std::unique_ptr<Session> Session::host(const std::string& name, int port) {
  auto state = std::make_unique<State>();
  state->host = openHost(port > 0 ? port : defaultPort());
  if (!state->host) return nullptr;
  state->role = State::Role::Hub;
  state->name = name.substr(0, wire::kMaxName);
  // The instance tells this session from an earlier one on the same address.
  state->instance = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint32_t(std::rand()) << 8;
  if (state->instance == 0) state->instance = 1;
  state->self = 1;
  state->hubNumber = 1;
  state->nextMember = 2;
  state->members.push_back({1, 0, state->host->address.port});
  return std::unique_ptr<Session>(new Session(std::move(state)));
}

namespace {

// Connects to a hub and reads its listing; `next` then decides what to do with it and
// returns true when the exchange is over.
template <class Next>
bool talkToHub(ENetHost* host, ENetPeer* peer, int timeoutMs, Next next) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  ENetEvent ev;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const int got = enet_host_service(host, &ev, enet_uint32(std::min<long long>(left, 50)));
    if (got < 0) return false;
    if (got == 0) continue;
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT && ev.peer == peer) return false;
    if (ev.type == ENET_EVENT_TYPE_CONNECT && ev.peer != peer) enet_peer_reset(ev.peer);
    if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
    bool done = false;
    if (ev.peer == peer && ev.packet->dataLength <= wire::kMaxPacket) {
      wire::Reader r(ev.packet->data, ev.packet->dataLength);
      done = next(Kind(r.u8()), r);
    }
    enet_packet_destroy(ev.packet);
    if (done) return true;
  }
}

bool readListing(wire::Reader& r, SessionListing& listing) {
  listing.instance = r.u32();
  listing.players = r.u16();
  listing.name = r.text();
  return r.complete();
}

}  // namespace

std::vector<SessionListing> Session::list(const std::string& address, int timeoutMs) {
  std::vector<SessionListing> found;
  ENetAddress to;
  if (!parseAddress(address, to)) return found;
  ENetHost* host = openHost(0);
  if (!host) return found;
  ENetPeer* peer = enet_host_connect(host, &to, kChannels, 0);
  if (peer) {
    talkToHub(host, peer, timeoutMs, [&](Kind kind, wire::Reader& r) {
      SessionListing listing;
      if (kind != Kind::Info || !readListing(r, listing)) return false;
      found.push_back(listing);
      return true;
    });
    enet_peer_disconnect_now(peer, 0);
  }
  enet_host_destroy(host);
  return found;
}

std::unique_ptr<Session> Session::joinWith(const std::string& address, bool (*accept)(const SessionListing&, void*),
                                           void* context, int timeoutMs) {
  auto state = std::make_unique<State>();
  if (!parseAddress(address, state->hubAddress)) return nullptr;
  state->host = openHost(0);
  if (!state->host) return nullptr;
  ENetPeer* peer = enet_host_connect(state->host, &state->hubAddress, kChannels, 0);
  if (!peer) return nullptr;
  setTimeouts(peer);
  State& s = *state;
  bool refused = false, welcomed = false;
  talkToHub(s.host, peer, timeoutMs, [&](Kind kind, wire::Reader& r) {
    if (kind == Kind::Info && s.instance == 0) {
      SessionListing listing;
      if (!readListing(r, listing) || listing.instance == 0 || !accept(listing, context)) return refused = true;
      s.instance = listing.instance;
      s.name = listing.name;
      wire::Writer w(Kind::Join);
      w.u32(s.instance);
      sendTo(peer, w);
      enet_host_flush(s.host);
      return false;
    }
    if (kind != Kind::Welcome || s.instance == 0) return false;
    const uint16_t number = r.u16();
    std::vector<wire::Member> members = r.members();
    std::vector<wire::Player> players = r.players();
    if (!r.complete() || number < 2 || number > kLastMember || !State::findIn(members, number)) return refused = true;
    s.self = number;
    s.adoptMembers(std::move(members));
    for (const wire::Player& p : players)
      if (ownerOf(p.id) != number) s.addPlayer(p, false);
    return welcomed = true;
  });
  if (!welcomed || refused) return nullptr;  // the state's end disconnects
  s.hub = peer;
  s.role = State::Role::Member;
  return std::unique_ptr<Session>(new Session(std::move(state)));
}

uint32_t Session::createPlayer(const std::string& name) {
  std::lock_guard<std::mutex> hold(state_->lock);
  State& s = *state_;
  s.pump();
  if (s.role == State::Role::Lost || s.role == State::Role::Rejoining || s.nextLocal > kLastLocal ||
      s.players.size() >= wire::kMaxPlayers)
    return 0;
  const wire::Player p{uint32_t(s.self) << 16 | s.nextLocal++, name.substr(0, wire::kMaxName)};
  s.players.push_back(p);
  wire::Writer w(Kind::PlayerAdd);
  w.u32(p.id);
  w.text(p.name);
  if (s.role == State::Role::Hub) s.broadcast(w, s.self);
  else sendTo(s.hub, w);
  s.flush();
  return p.id;
}

void Session::destroyPlayer(uint32_t id) {
  std::lock_guard<std::mutex> hold(state_->lock);
  State& s = *state_;
  if (ownerOf(id) != s.self || !s.findPlayer(id)) return;
  s.removePlayer(id, false);
  wire::Writer w(Kind::PlayerDel);
  w.u32(id);
  if (s.role == State::Role::Hub) s.broadcast(w, s.self);
  else if (s.role == State::Role::Member) sendTo(s.hub, w);
  s.flush();
}

std::vector<SessionPlayer> Session::players() {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->pump();
  std::vector<SessionPlayer> list;
  for (const wire::Player& p : state_->players) list.push_back({p.id, p.name});
  return list;
}

bool Session::send(const uint8_t* data, size_t size, bool reliable) {
  if (size < wire::kProgramHeader || size > wire::kMaxPacket) return false;
  const std::vector<uint8_t> message(data, data + size);
  std::lock_guard<std::mutex> hold(state_->lock);
  State& s = *state_;
  const uint32_t from = le32(message, 0), to = le32(message, 4);
  if (ownerOf(from) != s.self || !s.findPlayer(from) || (to != 0 && !s.findPlayer(to))) return false;
  if (s.role == State::Role::Hub) {
    s.route(message, reliable, s.self);
  } else if (s.role == State::Role::Member) {
    wire::Writer w(Kind::Program);
    w.raw(data, size);
    sendTo(s.hub, w, reliable);
  } else {
    return false;
  }
  s.flush();
  return true;
}

bool Session::receive(SessionEvent& event) {
  std::lock_guard<std::mutex> hold(state_->lock);
  State& s = *state_;
  if (s.events.empty()) s.pump();
  if (s.events.empty()) return false;
  event = std::move(s.events.front());
  s.events.pop_front();
  if (event.kind == SessionEvent::Program) s.waitingBytes -= event.bytes.size();
  return true;
}

bool Session::isHub() {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->role == State::Role::Hub;
}

}  // namespace qd::net
