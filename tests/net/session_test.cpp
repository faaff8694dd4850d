// The session layer against peers that do not play by its rules: packets cut short,
// counts and lengths larger than the packet, a member claiming another member's player,
// a packet larger than any message may be. The hub drops what breaks the rules and
// goes on serving the others. A raw ENet peer speaks the wire format by
// hand; the hub and an honest member are real sessions on 127.0.0.1.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/session.h"
#include "net/session_wire.h"

namespace {

using qd::net::Session;
using qd::net::SessionEvent;
namespace wire = qd::net::wire;

int freeUdpPort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

std::vector<SessionEvent> collect(Session& s, int ms) {
  std::vector<SessionEvent> got;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    SessionEvent ev;
    while (s.receive(ev)) got.push_back(ev);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

std::vector<uint8_t> programMessage(uint32_t from, uint32_t to, uint8_t type, const std::string& text) {
  wire::Writer w(wire::Kind::Program);
  w.u32(from);
  w.u32(to);
  w.u8(type);
  w.raw(text.data(), text.size());
  return std::vector<uint8_t>(w.bytes().begin() + 1, w.bytes().end());
}

std::string textOf(const SessionEvent& ev) { return std::string(ev.bytes.begin() + 9, ev.bytes.end()); }

// A peer that speaks ENet and the session's bytes by hand.
struct RawPeer {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;

  explicit RawPeer(int port) {
    host = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress a;
    enet_address_set_host(&a, "127.0.0.1");
    a.port = enet_uint16(port);
    peer = enet_host_connect(host, &a, 2, 0);
  }
  ~RawPeer() {
    enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(host);
  }

  std::vector<uint8_t> next(int ms) {
    ENetEvent ev;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (enet_host_service(host, &ev, 10) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) {
        std::vector<uint8_t> bytes(ev.packet->data, ev.packet->data + ev.packet->dataLength);
        enet_packet_destroy(ev.packet);
        return bytes;
      }
    }
    return {};
  }
  void send(const std::vector<uint8_t>& bytes) {
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
  }
  void pump(int ms) {
    ENetEvent ev;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
      if (enet_host_service(host, &ev, 10) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
  }
};

TEST(SessionWire, ReaderRejectsWhatThePacketCannotHold) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int read;  // 0: u32, 1: text, 2: members, 3: players
  };
  const Case cases[] = {
      {"u32 cut short", {1, 2, 3}, 0},
      {"text longer than the packet", {10, 0, 'a', 'b'}, 1},
      {"text over the name limit", {0xFF, 0xFF, 'a'}, 1},
      {"more members than bytes", {3, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"member count over the limit", {0xFF, 0x7F}, 2},
      {"more players than bytes", {0x10, 0x00, 1, 0, 0, 0, 0, 0}, 3},
      {"a player's name cut short", {1, 0, 1, 0, 0, 0, 9, 0, 'x'}, 3},
  };
  for (const Case& c : cases) {
    wire::Reader r(c.bytes.data(), c.bytes.size());
    bool empty = true;
    if (c.read == 0) r.u32();
    if (c.read == 1) empty = r.text().empty();
    if (c.read == 2) empty = r.members().empty();
    if (c.read == 3) empty = r.players().empty();
    EXPECT_TRUE(empty) << c.what;
    EXPECT_FALSE(r.ok()) << c.what;
  }
  wire::Writer w(wire::Kind::Welcome);
  w.u16(2);
  w.members({{1, 0, 47400}, {2, 0x0100007F, 5000}});
  w.players({{0x10001, "Ann"}, {0x20001, "Ben"}});
  wire::Reader r(w.bytes().data(), w.bytes().size());
  EXPECT_EQ(r.u8(), uint8_t(wire::Kind::Welcome));
  EXPECT_EQ(r.u16(), 2);
  EXPECT_EQ(r.members().size(), 2u);
  const auto players = r.players();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[1].name, "Ben");
  EXPECT_TRUE(r.complete());
}

TEST(Session, DropsForgedSendersAndBrokenPackets) {
  const int port = freeUdpPort();
  auto hub = Session::host("rules", port);
  ASSERT_TRUE(hub);
  const std::string address = "127.0.0.1:" + std::to_string(port);
  auto honest = Session::join(address, [](const qd::net::SessionListing& l) { return l.name == "rules"; }, 3000);
  ASSERT_TRUE(honest);
  const uint32_t hubPlayer = hub->createPlayer("Hub");
  const uint32_t honestPlayer = honest->createPlayer("Honest");

  RawPeer rogue(port);
  const std::vector<uint8_t> info = rogue.next(3000);
  ASSERT_GE(info.size(), 5u);
  wire::Reader ir(info.data(), info.size());
  ASSERT_EQ(ir.u8(), uint8_t(wire::Kind::Info));
  const uint32_t instance = ir.u32();
  wire::Writer join(wire::Kind::Join);
  join.u32(instance);
  rogue.send(join.bytes());
  const std::vector<uint8_t> welcome = rogue.next(3000);
  wire::Reader wr(welcome.data(), welcome.size());
  ASSERT_EQ(wr.u8(), uint8_t(wire::Kind::Welcome));
  const uint16_t number = wr.u16();
  const uint32_t own = uint32_t(number) << 16 | 1;

  // Every kind of packet cut short, kinds that do not exist, a hub's packets from a
  // member, players of other members, and messages sent in others' names.
  for (int kind = 0; kind < 256; kind += 1) rogue.send({uint8_t(kind)});
  rogue.send({uint8_t(wire::Kind::Program), 1, 2, 3});
  wire::Writer lying(wire::Kind::Members);
  lying.u16(30000);
  rogue.send(lying.bytes());
  wire::Writer stolen(wire::Kind::PlayerAdd);
  stolen.u32(honestPlayer + 7);
  stolen.text("Thief");
  rogue.send(stolen.bytes());
  wire::Writer gone(wire::Kind::PlayerDel);
  gone.u32(honestPlayer);
  rogue.send(gone.bytes());
  for (uint32_t claimed : {honestPlayer, hubPlayer, own}) {  // own is not yet a player
    std::vector<uint8_t> forged{uint8_t(wire::Kind::Program)};
    const auto body = programMessage(claimed, 0, 5, "forged");
    forged.insert(forged.end(), body.begin(), body.end());
    rogue.send(forged);
  }
  // Now by the rules: its own player, and a message from it.
  wire::Writer mine(wire::Kind::PlayerAdd);
  mine.u32(own);
  mine.text("Rogue");
  rogue.send(mine.bytes());
  std::vector<uint8_t> fair{uint8_t(wire::Kind::Program)};
  const auto body = programMessage(own, 0, 6, "fair");
  fair.insert(fair.end(), body.begin(), body.end());
  rogue.send(fair);
  // Larger than any message may be: the hub's ENet refuses its pieces, which only
  // blocks the rogue's own reliable channel.
  rogue.send(std::vector<uint8_t>(wire::kMaxPacket + 4096, uint8_t(wire::Kind::Program)));
  rogue.pump(600);

  const auto atHub = collect(*hub, 300);
  const auto atHonest = collect(*honest, 300);
  auto summary = [](const std::vector<SessionEvent>& events) {
    std::string s;
    for (const SessionEvent& ev : events) {
      if (ev.kind == SessionEvent::PlayerCreated) s += "created " + ev.name + ";";
      else if (ev.kind == SessionEvent::PlayerDestroyed) s += "destroyed;";
      else if (ev.kind == SessionEvent::Program) s += "message " + textOf(ev) + ";";
      else s += "other;";
    }
    return s;
  };
  EXPECT_EQ(summary(atHub), "created Honest;created Rogue;message fair;");
  EXPECT_EQ(summary(atHonest), "created Hub;created Rogue;message fair;");
  const auto players = honest->players();
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[2].name, "Rogue");

  // The honest member may not send as the hub's player either, and still can as its own.
  const auto asHub = programMessage(hubPlayer, 0, 1, "x");
  EXPECT_FALSE(honest->send(asHub.data(), asHub.size(), true));
  const auto toNobody = programMessage(honestPlayer, 0x7FFF0001, 1, "x");
  EXPECT_FALSE(honest->send(toNobody.data(), toNobody.size(), true));
  const auto asSelf = programMessage(honestPlayer, hubPlayer, 1, "ok");
  EXPECT_TRUE(honest->send(asSelf.data(), asSelf.size(), true));
  EXPECT_EQ(summary(collect(*hub, 300)), "message ok;");
}

TEST(Session, JoinGivesUpOnSilenceAndWrongNames) {
  const int port = freeUdpPort();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Session::join("127.0.0.1:" + std::to_string(port), [](const auto&) { return true; }, 500));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  auto hub = Session::host("Exact", port);
  ASSERT_TRUE(hub);
  EXPECT_FALSE(Session::host("again", port)) << "the port is taken";
  EXPECT_FALSE(Session::join("127.0.0.1:" + std::to_string(port), [](const auto& l) { return l.name == "exact"; }, 2000));
  EXPECT_FALSE(Session::join("127.0.0.1:not-a-port", [](const auto&) { return true; }, 500));
  const auto listed = Session::list("127.0.0.1:" + std::to_string(port), 2000);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "Exact");
}

TEST(Session, HubAndSuccessorGoneTogether) {
  // The hub and the member that would succeed it go at once, before the hub has told
  // the last member: that one tries the successor, finds nobody, and takes the hub itself.
  const int port = freeUdpPort();
  auto hub = Session::host("pair", port);
  ASSERT_TRUE(hub);
  const std::string address = "127.0.0.1:" + std::to_string(port);
  auto any = [](const qd::net::SessionListing&) { return true; };
  auto successor = Session::join(address, any, 3000);
  ASSERT_TRUE(successor);
  auto last = Session::join(address, any, 3000);
  ASSERT_TRUE(last);
  hub->createPlayer("Hub");
  successor->createPlayer("Successor");
  const uint32_t own = last->createPlayer("Last");
  collect(*last, 300);
  ASSERT_EQ(last->players().size(), 3u);

  const auto start = std::chrono::steady_clock::now();
  successor.reset();
  hub.reset();
  std::string seen;
  while (seen.find("host") == std::string::npos && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
    for (const SessionEvent& ev : collect(*last, 50)) {
      if (ev.kind == SessionEvent::PlayerDestroyed) seen += "gone;";
      if (ev.kind == SessionEvent::HostHere) seen += "host;";
      if (ev.kind == SessionEvent::SessionLost) seen += "lost;";
    }
  }
  EXPECT_EQ(seen, "gone;gone;host;");
  EXPECT_TRUE(last->isHub());
  const auto players = last->players();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].id, own);
}

}  // namespace
