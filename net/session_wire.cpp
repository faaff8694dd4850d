/*
 * Writes and reads the session's packets. Writer appends a kind byte and then little-endian
 * fields: text as a u16 length and its bytes, lists as a u16 count and their entries. Reader takes
 * fields in the same order. The first short or over-limit field marks it failed; after that every
 * read yields zeros or empty values and complete() is false, so callers check once, at the end.
 */
#include "net/session_wire.h"

#include <cstring>

namespace qd::net::wire {

// Low byte first: 0x1234 is written as 0x34, 0x12.
void Writer::u16(uint16_t v) {
  u8(uint8_t(v));
  u8(uint8_t(v >> 8));
}

void Writer::u32(uint32_t v) {
  u16(uint16_t(v));
  u16(uint16_t(v >> 16));
}

void Writer::raw(const void* data, size_t size) {
  const auto* b = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), b, b + size);
}

void Writer::text(const std::string& s) {
  // A longer name is cut: a 1500-byte name is sent as its first kMaxName (1024) bytes.
  const size_t n = s.size() < kMaxName ? s.size() : kMaxName;
  u16(uint16_t(n));
  raw(s.data(), n);
}

void Writer::members(const std::vector<Member>& list) {
  u16(uint16_t(list.size()));
  // Each entry is exactly 8 bytes (number, ip, port); Reader::members checks its count against
  // that size.
  for (const Member& m : list) {
    u16(m.number);
    raw(&m.ip, 4);  // kept in network order both ends
    u16(m.port);
  }
}

void Writer::players(const std::vector<Player>& list) {
  u16(uint16_t(list.size()));
  for (const Player& p : list) {
    u32(p.id);
    text(p.name);
  }
}

bool Reader::take(void* out, size_t n) {
  // On failure the output is zeroed and nothing more can be read, so every later field reads as 0.
  if (!ok_ || left_ < n) {
    ok_ = false;
    left_ = 0;
    std::memset(out, 0, n);
    return false;
  }
  std::memcpy(out, p_, n);
  p_ += n;
  left_ -= n;
  return true;
}

uint8_t Reader::u8() {
  uint8_t v;
  take(&v, 1);
  return v;
}

uint16_t Reader::u16() {
  uint8_t b[2];
  take(b, 2);
  return uint16_t(b[0] | b[1] << 8);
}

uint32_t Reader::u32() {
  uint8_t b[4];
  take(b, 4);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

std::string Reader::text() {
  const size_t n = u16();
  if (!ok_ || n > kMaxName || n > left_) {
    ok_ = false;
    return {};
  }
  std::string s(reinterpret_cast<const char*>(p_), n);
  p_ += n;
  left_ -= n;
  return s;
}

std::vector<Member> Reader::members() {
  const size_t n = u16();
  std::vector<Member> list;
  // Each member takes 8 bytes: a count beyond what the packet holds is a lie.
  if (!ok_ || n > kMaxMembers || n * 8 > left_) {
    ok_ = false;
    return list;
  }
  for (size_t i = 0; i < n; ++i) {
    Member m;
    m.number = u16();
    take(&m.ip, 4);
    m.port = u16();
    list.push_back(m);
  }
  return list;
}

std::vector<Player> Reader::players() {
  const size_t n = u16();
  std::vector<Player> list;
  // Each player needs at least 6 bytes (4 for the id, 2 for the name length), so a count that
  // cannot fit is refused before any reading. Longer names can still fail inside the loop, which
  // then empties the list.
  if (!ok_ || n > kMaxPlayers || n * 6 > left_) {
    ok_ = false;
    return list;
  }
  for (size_t i = 0; i < n && ok_; ++i) {
    Player p;
    p.id = u32();
    p.name = text();
    list.push_back(std::move(p));
  }
  if (!ok_) list.clear();
  return list;
}

std::vector<uint8_t> Reader::rest() {
  std::vector<uint8_t> out(p_, p_ + (ok_ ? left_ : 0));
  p_ += out.size();
  left_ = 0;
  return out;
}

}  // namespace qd::net::wire
