// A member's side of a session: what the hub sends, and host migration.
#include "net/session_state.h"

#include <algorithm>

namespace qd::net {

using namespace detail;
using wire::Kind;

void Session::State::memberPacket(ENetPeer* peer, Kind kind, wire::Reader& r) {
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

bool Session::State::findIn(const std::vector<wire::Member>& list, uint16_t number) {
  return std::any_of(list.begin(), list.end(), [&](const wire::Member& m) { return m.number == number; });
}

bool Session::State::findIn(const std::vector<wire::Player>& list, uint32_t id) {
  return std::any_of(list.begin(), list.end(), [&](const wire::Player& p) { return p.id == id; });
}

void Session::State::sendRejoin() {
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
void Session::State::migrate() {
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

void Session::State::becomeHub() {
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

void Session::State::lose() {
  if (role == Role::Lost) return;
  role = Role::Lost;
  if (hub) enet_peer_reset(hub);
  hub = nullptr;
  queue({SessionEvent::SessionLost, 0, {}, {}});
}

}  // namespace qd::net
