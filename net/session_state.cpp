// A session's players and members, the events ENet reports, and the service thread.
#include "net/session_state.h"

#include <algorithm>
#include <cstdlib>

namespace qd::net {

using namespace detail;
using wire::Kind;

// The function-local static runs enet_initialize once, on first use; later calls return that same
// result.
bool detail::enetReady() {
  static const bool ready = enet_initialize() == 0;
  return ready;
}

bool detail::parseAddress(const std::string& text, ENetAddress& out) {
  std::string host = text;
  long port = Session::defaultPort();
  // rfind takes the last colon. "box:5000" gives host "box" and port 5000, while "box:" and
  // "box:70000" fail. With no colon the default port is used.
  const size_t colon = text.rfind(':');
  if (colon != std::string::npos) {
    host = text.substr(0, colon);
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::strtol(digits.c_str(), nullptr, 10);
    if (port < 1 || port > 65535) return false;
  }
  // An empty host, as in ":5000", means this machine's loopback address.
  if (host.empty()) host = "127.0.0.1";
  if (enet_address_set_host(&out, host.c_str()) != 0) return false;
  out.port = enet_uint16(port);
  return true;
}

ENetHost* detail::openHost(int port) {
  if (!enetReady()) return nullptr;
  ENetAddress address{ENET_HOST_ANY, enet_uint16(port)};
  ENetHost* host = enet_host_create(&address, wire::kMaxMembers, kChannels, 0, 0);
  if (!host) return nullptr;
  host->maximumPacketSize = wire::kMaxPacket + 16;
  host->maximumWaitingData = 4 * wire::kMaxPacket;
  return host;
}

void detail::setTimeouts(ENetPeer* peer) { enet_peer_timeout(peer, 0, kTimeoutMinMs, kTimeoutMaxMs); }

void detail::sendTo(ENetPeer* peer, const wire::Writer& w, bool reliable) {
  if (!peer) return;
  // Reliable packets go on channel 0 and the rest on channel 1. When ENet refuses the send, the
  // packet is destroyed here, since no peer holds it.
  ENetPacket* packet = enet_packet_create(w.bytes().data(), w.bytes().size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (packet && enet_peer_send(peer, reliable ? 0 : 1, packet) < 0) enet_packet_destroy(packet);
}

void Session::State::queue(SessionEvent ev) {
  // Once kMaxWaitingEvents are waiting, every event is dropped. Program messages are also dropped
  // when their bytes would pass kMaxWaitingBytes, and only they count toward waitingBytes.
  if (events.size() >= kMaxWaitingEvents) return;
  if (ev.kind == SessionEvent::Program) {
    if (waitingBytes + ev.bytes.size() > kMaxWaitingBytes) return;
    waitingBytes += ev.bytes.size();
  }
  events.push_back(std::move(ev));
}

Session::State::~State() {
  if (!host) return;
  // A peer that receives the goodbye drops whatever of ours it has not handed to its
  // program yet, so the goodbye waits until every message sent is acknowledged; a peer
  // that does not answer within the time limit is cut off.
  int open = 0;
  // Only connected peers are counted, so the wait ends as soon as each of them has answered the
  // goodbye.
  for (size_t i = 0; i < host->peerCount; ++i)
    if (host->peers[i].state == ENET_PEER_STATE_CONNECTED) {
      enet_peer_disconnect_later(&host->peers[i], 0);
      ++open;
    }
  const auto limit = std::chrono::steady_clock::now() + kGoodbyeTime;
  ENetEvent ev;
  while (open > 0 && std::chrono::steady_clock::now() < limit && enet_host_service(host, &ev, 5) >= 0) {
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT) --open;
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    ev.type = ENET_EVENT_TYPE_NONE;
  }
  // Peers that did not finish in time are cut off at once. The flush sends those last commands
  // before the host is destroyed.
  for (size_t i = 0; i < host->peerCount; ++i)
    if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&host->peers[i], 0);
  enet_host_flush(host);
  enet_host_destroy(host);
}

wire::Player* Session::State::findPlayer(uint32_t id) {
  auto it = std::find_if(players.begin(), players.end(), [&](const wire::Player& p) { return p.id == id; });
  return it == players.end() ? nullptr : &*it;
}

void Session::State::addPlayer(const wire::Player& p, bool announce) {
  // A duplicate id, or a list already at kMaxPlayers, is ignored and no event is queued.
  if (findPlayer(p.id) || players.size() >= wire::kMaxPlayers) return;
  players.push_back(p);
  if (announce) queue({SessionEvent::PlayerCreated, p.id, p.name, {}});
}

void Session::State::removePlayer(uint32_t id, bool announce) {
  auto it = std::find_if(players.begin(), players.end(), [&](const wire::Player& p) { return p.id == id; });
  if (it == players.end()) return;
  players.erase(it);
  if (announce) queue({SessionEvent::PlayerDestroyed, id, {}, {}});
}

// The owner is the top 16 bits of the id, so 0x00030007 belongs to member 3. The result holds
// copies, so callers may remove players while walking it.
std::vector<wire::Player> Session::State::playersOf(uint16_t number) const {
  std::vector<wire::Player> list;
  for (const wire::Player& p : players)
    if (ownerOf(p.id) == number) list.push_back(p);
  return list;
}

wire::Member* Session::State::findMember(uint16_t number) {
  auto it = std::find_if(members.begin(), members.end(), [&](const wire::Member& m) { return m.number == number; });
  return it == members.end() ? nullptr : &*it;
}

Session::State::Link* Session::State::findLink(uint16_t number) {
  auto it = std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.number == number; });
  return it == links.end() ? nullptr : &*it;
}

// Members learn the table from the hub, which writes its own address as 0.
void Session::State::adoptMembers(std::vector<wire::Member> list) {
  for (wire::Member& m : list)
    if (m.ip == 0) {
      m.ip = hubAddress.host;
      hubNumber = m.number;
    }
  members = std::move(list);
}

// hub is set only for the connection a member makes itself, so any other connect is a newcomer,
// given kJoinTime to send Join or Rejoin. A member keeps newcomers too, so it can hold an early
// Rejoin, but only the hub answers with Info.
void Session::State::onConnect(ENetPeer* peer) {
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
  // The player count is capped at 0xFFFF to fit its u16 field.
  w.u16(uint16_t(std::min<size_t>(players.size(), 0xFFFF)));
  w.text(name);
  sendTo(peer, w);
}

void Session::State::onPacket(ENetPeer* peer, const ENetPacket& packet, int channel) {
  // One kind byte plus at most kMaxPacket bytes of body; an empty packet has no kind and is
  // dropped.
  if (packet.dataLength < 1 || packet.dataLength > wire::kMaxPacket + 1) return;
  wire::Reader r(packet.data, packet.dataLength);
  const Kind kind = Kind(r.u8());
  // Channel 0 carries reliable packets, so the hub relays a program message with the reliability
  // it came with. A lost session ignores every packet.
  if (role == Role::Hub) hubPacket(peer, kind, r, channel == 0);
  else if (role != Role::Lost) memberPacket(peer, kind, r);
}

void Session::State::onDisconnect(ENetPeer* peer) {
  // Read before data is cleared. A value of 0 means the peer was never admitted, so the hub has no
  // member to remove.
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

void Session::State::expire() {
  const auto now = Clock::now();
  // Walks copies because forgetNewcomer and removeMember erase from the lists being walked.
  // enet_peer_reset raises no disconnect event, so the newcomer is forgotten here.
  for (const Newcomer& n : std::vector<Newcomer>(newcomers))
    if (now > n.deadline) {
      enet_peer_reset(n.peer);
      forgetNewcomer(n.peer);
    }
  if (role == Role::Hub) {
    // A member awaited after migration that has not rejoined by its deadline is removed together
    // with its players.
    for (const Link& l : std::vector<Link>(links))
      if (!l.peer && now > l.deadline) removeMember(l.number);
  } else if (role == Role::Rejoining && now > rejoinDeadline) {
    lose();
  }
}

void Session::State::pump() {
  ENetEvent ev;
  // A zero timeout drains only the events already waiting, so the caller holding the lock never
  // blocks.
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

void Session::State::flush() {
  if (host) enet_host_flush(host);
}

void Session::State::serve() {
  // The wait happens outside the lock, so program calls can take the lock meanwhile. Each wake-up,
  // on incoming data or after kServiceWaitMs, pumps under the lock, which keeps ENet's pings
  // going.
  while (!stopping) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    enet_socket_wait(host->socket, &condition, kServiceWaitMs);
    std::lock_guard<std::mutex> hold(lock);
    pump();
  }
}

}  // namespace qd::net
