// The bytes of a peer session on the wire: every packet starts with its kind, then
// little-endian fields. Reading never trusts the packet: a short or oversized field
// marks the reader failed, and a failed packet is dropped whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qd::net::wire {

enum class Kind : uint8_t {
  Info = 1,       // hub → newcomer: instance, player count, session name
  Join = 2,       // newcomer → hub: instance
  Rejoin = 3,     // member → new hub after migration: instance, member number, its players
  Welcome = 4,    // hub → member: its number, the member table, the players
  Members = 5,    // hub → members: the member table
  PlayerAdd = 6,  // a player id and name
  PlayerDel = 7,  // a player id
  Program = 8,    // a program message (sender, receiver, type, text)
};

// Limits on what a peer may claim; anything beyond them drops the packet.
inline constexpr size_t kMaxName = 1024;
inline constexpr size_t kMaxMembers = 32;
inline constexpr size_t kMaxPlayers = 4096;
inline constexpr size_t kMaxPacket = 1 << 20;
inline constexpr size_t kProgramHeader = 9;

struct Member {
  uint16_t number = 0;
  uint32_t ip = 0;  // network order, as ENet keeps it; 0 for the hub itself
  uint16_t port = 0;
};

struct Player {
  uint32_t id = 0;
  std::string name;
};

class Writer {
 public:
  explicit Writer(Kind kind) { u8(uint8_t(kind)); }
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v);
  void u32(uint32_t v);
  void text(const std::string& s);  // u16 length (cut to kMaxName), bytes
  void raw(const void* data, size_t size);
  void members(const std::vector<Member>& list);
  void players(const std::vector<Player>& list);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  std::string text();
  std::vector<Member> members();
  std::vector<Player> players();
  // What is left, taken whole.
  std::vector<uint8_t> rest();
  bool ok() const { return ok_; }
  // True when every byte was read and none was missing.
  bool complete() const { return ok_ && left_ == 0; }

 private:
  bool take(void* out, size_t n);
  const uint8_t* p_;
  size_t left_;
  bool ok_ = true;
};

}  // namespace qd::net::wire
