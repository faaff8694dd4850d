/*
 * A Session wraps a State that a service thread works on alongside the public calls. The thread is
 * started in the constructor and joined in the destructor; the public calls take the state's lock
 * and mostly call pump before reading or changing it. host makes this process the hub and member
 * 1. list and joinWith reach a hub through talkToHub: joinWith takes the hub's Info listing,
 * answers with a Join carrying its instance, then adopts the member number, members and players
 * from the Welcome. Player ids carry the creating member's number in their upper 16 bits, and
 * changes go out by broadcast from the hub or to the hub from a member.
 */
#include "net/session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "net/session_state.h"

namespace qd::net {

using namespace detail;
using wire::Kind;

int Session::defaultPort() {
  const char* text = std::getenv("QUENDEL_SESSION_PORT");
  const long port = text ? std::strtol(text, nullptr, 10) : 0;
  // Unset, non-numeric or out-of-range text falls back to kFallbackPort; "0" and "70000" both do.
  return port >= 1 && port <= 65535 ? int(port) : kFallbackPort;
}

Session::Session(std::unique_ptr<State> state) : state_(std::move(state)) {
  State* s = state_.get();
  // The thread holds a raw pointer to the state; the destructor joins the thread before state_ is
  // freed.
  s->service = std::thread([s] { s->serve(); });
}

Session::~Session() {
  // The flag is set before the join so that serve can return.
  state_->stopping = true;
  if (state_->service.joinable()) state_->service.join();
}

std::unique_ptr<Session> Session::host(const std::string& name, int port) {
  auto state = std::make_unique<State>();
  // A port of 0 or less selects defaultPort.
  state->host = openHost(port > 0 ? port : defaultPort());
  if (!state->host) return nullptr;
  state->role = State::Role::Hub;
  state->name = name.substr(0, wire::kMaxName);
  // The instance tells this session from an earlier one on the same address.
  state->instance = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint32_t(std::rand()) << 8;
  // Zero is reserved: joinWith treats instance 0 as "no listing yet" and refuses a listing that
  // carries 0.
  if (state->instance == 0) state->instance = 1;
  state->self = 1;
  state->hubNumber = 1;
  // The hub is member 1, and joinWith refuses a Welcome number below 2.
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
    // Each wait lasts at most 50 ms, so the deadline is checked often.
    const int got = enet_host_service(host, &ev, enet_uint32(std::min<long long>(left, 50)));
    if (got < 0) return false;
    if (got == 0) continue;
    // Losing the hub ends the exchange as a failure.
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT && ev.peer == peer) return false;
    // Any other peer that connects to this host is reset.
    if (ev.type == ENET_EVENT_TYPE_CONNECT && ev.peer != peer) enet_peer_reset(ev.peer);
    if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
    bool done = false;
    // Packets from other peers or larger than kMaxPacket are not read, but every received packet
    // is destroyed.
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
  // The listing counts only when the reader reports the packet read completely.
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
    // At most one listing is collected, because the first valid Info ends the exchange.
    talkToHub(host, peer, timeoutMs, [&](Kind kind, wire::Reader& r) {
      SessionListing listing;
      if (kind != Kind::Info || !readListing(r, listing)) return false;
      found.push_back(listing);
      return true;
    });
    // The peer is disconnected at once whether or not a listing came.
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
    // Only the first Info is handled, while no instance has been chosen yet.
    if (kind == Kind::Info && s.instance == 0) {
      SessionListing listing;
      // Setting refused also returns true, which ends the exchange.
      if (!readListing(r, listing) || listing.instance == 0 || !accept(listing, context)) return refused = true;
      s.instance = listing.instance;
      s.name = listing.name;
      wire::Writer w(Kind::Join);
      w.u32(s.instance);
      sendTo(peer, w);
      enet_host_flush(s.host);
      // Returning false keeps the exchange waiting for the Welcome.
      return false;
    }
    // A Welcome that arrives before a listing was accepted is ignored.
    if (kind != Kind::Welcome || s.instance == 0) return false;
    const uint16_t number = r.u16();
    std::vector<wire::Member> members = r.members();
    std::vector<wire::Player> players = r.players();
    // The number must lie in 2..kLastMember and appear in the member list.
    if (!r.complete() || number < 2 || number > kLastMember || !State::findIn(members, number)) return refused = true;
    s.self = number;
    s.adoptMembers(std::move(members));
    // Players whose owner is this member are not added from the Welcome.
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
  // The result is 0 while lost or rejoining, or when local numbers or player slots are used up. A
  // real id is never 0, because self is at least 1.
  if (s.role == State::Role::Lost || s.role == State::Role::Rejoining || s.nextLocal > kLastLocal ||
      s.players.size() >= wire::kMaxPlayers)
    return 0;
  // For example, member 3 with nextLocal 5 gets the id 0x00030005.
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
  // Only a player this member owns and still holds can be removed.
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
  // The copy is made before the lock is taken.
  const std::vector<uint8_t> message(data, data + size);
  std::lock_guard<std::mutex> hold(state_->lock);
  State& s = *state_;
  // The first 8 bytes hold the sender and recipient ids. A recipient of 0 passes without being
  // looked up.
  const uint32_t from = le32(message, 0), to = le32(message, 4);
  if (ownerOf(from) != s.self || !s.findPlayer(from) || (to != 0 && !s.findPlayer(to))) return false;
  if (s.role == State::Role::Hub) {
    // The hub routes the message itself, while a member wraps it in a Program packet for the hub.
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
  // pump runs only when nothing is already queued.
  if (s.events.empty()) s.pump();
  if (s.events.empty()) return false;
  event = std::move(s.events.front());
  s.events.pop_front();
  // waitingBytes counts the payload bytes of queued Program events, so it drops as each one
  // leaves.
  if (event.kind == SessionEvent::Program) s.waitingBytes -= event.bytes.size();
  return true;
}

bool Session::isHub() {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->role == State::Role::Hub;
}

}  // namespace qd::net
