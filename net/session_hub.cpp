// The hub's side of a session: admitting members, checking what they send and passing
// it on.
#include "net/session_state.h"

#include <algorithm>

namespace qd::net {

using namespace detail;
using wire::Kind;

// Skips links still awaited after migration (no peer) and the member numbered except, so a relayed
// packet never goes back to its sender. With except 0 every connected member gets it, because
// onJoin hands out numbers from nextMember, which starts at 1.
void Session::State::broadcast(const wire::Writer& w, uint16_t except, bool reliable) {
  for (const Link& l : links)
    if (l.peer && l.number != except) sendTo(l.peer, w, reliable);
}

void Session::State::broadcastMembers() {
  wire::Writer w(Kind::Members);
  w.members(members);
  broadcast(w, 0);
}

// The newcomer's own number comes first, then the whole member table and every known player, so
// one packet gives a member the full state.
void Session::State::welcome(ENetPeer* peer, uint16_t number) {
  wire::Writer w(Kind::Welcome);
  w.u16(number);
  w.members(members);
  w.players(players);
  sendTo(peer, w);
}

void Session::State::forgetNewcomer(ENetPeer* peer) {
  newcomers.erase(std::remove_if(newcomers.begin(), newcomers.end(), [&](const Newcomer& n) { return n.peer == peer; }),
                  newcomers.end());
}

// Storing the number in peer->data is what later makes peerNumber nonzero, so hubPacket treats the
// peer as a member. A rejoining member reuses its awaited link and member record, and only its
// address is refreshed, so the table others would use for migration names its current port.
void Session::State::admit(ENetPeer* peer, uint16_t number) {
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

void Session::State::onJoin(ENetPeer* peer, wire::Reader& r) {
  const uint32_t asked = r.u32();
  // Refused when the packet is malformed, the instance differs, member numbers are used up, or the
  // session is full. Example: with 31 links, 31 + 1 >= 32 refuses, so there are at most 31 members
  // plus the hub, kMaxMembers in all.
  if (!r.complete() || asked != instance || nextMember > kLastMember || links.size() + 1 >= wire::kMaxMembers) {
    enet_peer_disconnect(peer, 0);
    return;
  }
  const uint16_t number = nextMember++;
  admit(peer, number);
  welcome(peer, number);
  broadcastMembers();
}

void Session::State::onRejoin(ENetPeer* peer, wire::Reader& r) {
  const uint32_t asked = r.u32();
  const uint16_t number = r.u16();
  std::vector<wire::Player> theirs = r.players();
  Link* link = findLink(number);
  const bool owned = std::all_of(theirs.begin(), theirs.end(), [&](const wire::Player& p) { return ownerOf(p.id) == number; });
  // Accepted only from a member awaited after migration, whose link exists but has no peer yet. A
  // single claimed player owned by another member refuses the whole rejoin.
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

void Session::State::addRemote(const wire::Player& p, uint16_t from) {
  addPlayer(p, true);
  wire::Writer w(Kind::PlayerAdd);
  w.u32(p.id);
  w.text(p.name);
  broadcast(w, from);
}

void Session::State::dropPlayer(uint32_t id, uint16_t from) {
  removePlayer(id, true);
  wire::Writer w(Kind::PlayerDel);
  w.u32(id);
  broadcast(w, from);
}

// Players go first, so each PlayerDel reaches the others before the new member table does.
void Session::State::removeMember(uint16_t number) {
  for (const wire::Player& p : playersOf(number)) dropPlayer(p.id, number);
  links.erase(std::remove_if(links.begin(), links.end(), [&](const Link& l) { return l.number == number; }), links.end());
  members.erase(std::remove_if(members.begin(), members.end(), [&](const wire::Member& m) { return m.number == number; }),
                members.end());
  broadcastMembers();
}

// A program message from a member (or this hub): delivered here or passed on.
void Session::State::route(const std::vector<uint8_t>& message, bool reliable, uint16_t from) {
  // Bytes 4 to 7 hold the receiver. A message to this hub's player is queued here unless the hub
  // sent it itself. One to all (0) is queued here, with the same exception, and relayed to every
  // member but its sender. Otherwise it goes only to the receiver's owner, and only when that
  // owner is connected, is not the sender, and the receiver is known.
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

void Session::State::hubPacket(ENetPeer* peer, Kind kind, wire::Reader& r, bool reliable) {
  const uint16_t number = peerNumber(peer);
  // Number 0 is a peer not yet admitted: only Join or Rejoin is taken from it, and anything else
  // disconnects it.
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
    // A member may announce only ids carrying its own number; an id already known is ignored.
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

}  // namespace qd::net
