// The multiplay module: one peer-to-peer game session at a time (net/'s Session), the
// players known here, and program messages with the session's notifications folded
// into the same receive call under reserved types: 100 a player arrived, 101 a player
// left, 102 this machine became the host, 200 the session was lost.
//
// A program message is 9 bytes of header (sender id, receiver id, type byte, all
// little-endian) and the text; its type arrives as the signed low byte of the type sent.
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/registry.h"
#include "gx/gxruntime.h"
#include "multiplay_module.h"
#include "net/session.h"

namespace qd::commands::multiplay {
namespace {

constexpr int kJoinTimeoutMs = 5000;
constexpr size_t kHeader = 9;
constexpr size_t kFirstCapacity = 1024;
// Events one RecvNetMsg looks at before it gives up: a peer sending nothing but
// messages nobody is told of (type 0) cannot hold the program in the call.
constexpr int kMaxSkipped = 4096;

enum Reserved { kArrived = 100, kLeft = 101, kHostHere = 102, kSessionLost = 200 };

struct Player {
  int id;
  std::string name;
  bool remote;
};

std::unique_ptr<net::Session> session;
bool hostFlag = false;
std::vector<Player> players;  // in order of arrival
std::deque<int> arrivals;      // remote players not yet announced
// The buffers grow by half again of what a message needs and never shrink, so a run of
// like-sized messages allocates once.
std::vector<uint8_t> sendBuffer, receiveBuffer;

struct LastMessage {
  int type = 0, from = -1, to = 0;
  std::string data;
} last;

Player* find(int id) {
  for (Player& p : players)
    if (p.id == id) return &p;
  return nullptr;
}

void forget(int id) {
  std::erase_if(players, [id](const Player& p) { return p.id == id; });
  std::erase(arrivals, id);
}

void forgetPlayers() {
  players.clear();
  arrivals.clear();
}

void learnPlayers() {
  for (const net::SessionPlayer& p : session->players()) {
    if (find(int(p.id))) continue;
    players.push_back({int(p.id), p.name, true});
    arrivals.push_back(int(p.id));
  }
}

void fitCapacity(std::vector<uint8_t>& buffer, size_t needed) {
  if (buffer.size() < needed) buffer.assign(needed + needed / 2, 0);
}

int le32(const uint8_t* b) { return int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24); }

void put32(uint8_t* b, int v) {
  for (int i = 0; i < 4; ++i) b[i] = uint8_t(uint32_t(v) >> (8 * i));
}

void requireNoGame() {
  if (session) raiseRuntimeError("Multiplayer game already started");
}

void requireGame() {
  if (!session) raiseRuntimeError("Multiplayer game not started");
}

// The common ending of opening a game: r is 0 (failed), 1 (joined) or 2 (created).
int finishOpen(int r) {
  forgetPlayers();
  if (r == 0) {
    session.reset();
    return 0;
  }
  learnPlayers();
  hostFlag = r == 2;
  return r;
}

int StartNetGame() {
  requireNoGame();
  gxRuntime* rt = gxRuntime::instance();
  if (rt) rt->idle();
  const int r = runStartDialog(session);
  if (rt) rt->idle();
  return finishOpen(r == 1 || r == 2 ? r : 0);
}

int HostNetGame(qdStr* name) {
  const std::string text = strTake(name);
  requireNoGame();
  session = net::Session::host(text);
  return finishOpen(session ? 2 : 0);
}

int JoinNetGame(qdStr* name, qdStr* address) {
  const std::string wanted = strTake(name), where = strTake(address);
  requireNoGame();
  session = net::Session::join(where, [&](const net::SessionListing& s) { return s.name == wanted; }, kJoinTimeoutMs);
  return finishOpen(session ? 1 : 0);
}

void StopNetGame() {
  session.reset();
  forgetPlayers();
}

int CreateNetPlayer(qdStr* name) {
  const std::string text = strTake(name);
  requireGame();
  const int id = int(session->createPlayer(text));
  if (id == 0) return 0;
  players.push_back({id, text, false});
  if (players.size() == 1) learnPlayers();
  return id;
}

void DeleteNetPlayer(int id) {
  requireGame();
  if (!find(id)) return;
  session->destroyPlayer(uint32_t(id));
  forget(id);
}

qdStr* NetPlayerName(int id) {
  if (id == 0) return strNew("<all>");
  const Player* p = find(id);
  return strNew(p ? p->name : "<unknown>");
}

int NetPlayerLocal(int id) {
  const Player* p = find(id);
  return p && !p->remote ? 1 : 0;
}

int SendNetMsg(int type, qdStr* msg, int from, int to, int reliable) {
  const std::string text = strTake(msg);
  requireGame();
  const size_t size = text.size() + kHeader;
  fitCapacity(sendBuffer, size);
  put32(&sendBuffer[0], from);
  put32(&sendBuffer[4], to);
  sendBuffer[8] = uint8_t(type);
  if (!text.empty()) std::memcpy(&sendBuffer[kHeader], text.data(), text.size());
  return session->send(sendBuffer.data(), size, reliable != 0) ? 1 : 0;
}

// A session event as the program sees it; false when the loop goes on to the next.
bool report(net::SessionEvent& ev) {
  switch (ev.kind) {
    case net::SessionEvent::PlayerCreated:
      if (!find(int(ev.id))) {
        players.push_back({int(ev.id), ev.name, true});
        arrivals.push_back(int(ev.id));
      }
      return false;
    case net::SessionEvent::PlayerDestroyed:
      if (!find(int(ev.id))) return false;
      forget(int(ev.id));
      last.from = int(ev.id);
      last.type = kLeft;
      return true;
    case net::SessionEvent::SessionLost:
      last.type = kSessionLost;
      return true;
    case net::SessionEvent::HostHere:
      if (hostFlag) return false;
      hostFlag = true;
      last.type = kHostHere;
      return true;
    case net::SessionEvent::Program:
      break;
  }
  if (ev.bytes.size() < kHeader) return false;
  fitCapacity(receiveBuffer, ev.bytes.size());
  std::memcpy(receiveBuffer.data(), ev.bytes.data(), ev.bytes.size());
  const int sender = le32(&receiveBuffer[0]);
  const Player* p = find(sender);
  if (p && !p->remote) return false;
  last.from = sender;
  last.to = le32(&receiveBuffer[4]);
  last.type = int(int8_t(receiveBuffer[8]));
  last.data.assign(reinterpret_cast<const char*>(&receiveBuffer[kHeader]), ev.bytes.size() - kHeader);
  return last.type != 0;
}

int RecvNetMsg() {
  requireGame();
  last = {};
  for (int looked = 0; looked < kMaxSkipped; ++looked) {
    if (!arrivals.empty()) {
      last.from = arrivals.front();
      last.type = kArrived;
      arrivals.pop_front();
      return 1;
    }
    net::SessionEvent ev;
    if (!session->receive(ev)) return 0;
    if (report(ev)) return 1;
  }
  return 0;
}

int NetMsgType() { return last.type; }
int NetMsgFrom() { return last.from; }
int NetMsgTo() { return last.to; }
qdStr* NetMsgData() { return strNew(last.data); }

const SymbolEntry kMultiplaySymbols[] = {
    {"%StartNetGame", QD_COMMAND(StartNetGame)},
    {"%HostNetGame$game_name", QD_COMMAND(HostNetGame)},
    {"%JoinNetGame$game_name$ip_address", QD_COMMAND(JoinNetGame)},
    {"StopNetGame", QD_COMMAND(StopNetGame)},
    {"%CreateNetPlayer$name", QD_COMMAND(CreateNetPlayer)},
    {"DeleteNetPlayer%player", QD_COMMAND(DeleteNetPlayer)},
    {"$NetPlayerName%player", QD_COMMAND(NetPlayerName)},
    {"%NetPlayerLocal%player", QD_COMMAND(NetPlayerLocal)},
    {"%SendNetMsg%type$msg%from_player%to_player=0%reliable=1", QD_COMMAND(SendNetMsg)},
    {"%RecvNetMsg", QD_COMMAND(RecvNetMsg)},
    {"%NetMsgType", QD_COMMAND(NetMsgType)},
    {"%NetMsgFrom", QD_COMMAND(NetMsgFrom)},
    {"%NetMsgTo", QD_COMMAND(NetMsgTo)},
    {"$NetMsgData", QD_COMMAND(NetMsgData)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kMultiplaySymbols); }

bool create() {
  sendBuffer.assign(kFirstCapacity, 0);
  receiveBuffer.assign(kFirstCapacity, 0);
  last = {};
  hostFlag = false;
  return true;
}

void destroy() {
  session.reset();
  forgetPlayers();
  sendBuffer = {};
  receiveBuffer = {};
}

}  // namespace qd::commands::multiplay
