// JC block encoder: hash-chain match finding over a 64 KB window and a cost-optimal parse
// (shortest path over bit costs of every token the format offers), then a plan of where 7-bit
// literals pay.
#include "jc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace velmar::jc {
namespace {

constexpr uint32_t kWindow = 0xFFFF;      // farthest offset searched
constexpr uint32_t kNiceLength = 128;     // a match this long is taken without weighing others
constexpr int kChainDepth = 128;          // candidates examined per position
constexpr uint32_t kParseSpan = 1 << 16;  // positions per shortest-path pass
constexpr uint32_t kShortMatchMaxOffset = 127;
constexpr uint32_t kPairMaxOffset = 0x27E;  // farthest offset where a 2-byte match can be coded
constexpr uint32_t kBase = 8;               // offset bits below the gamma-coded part
constexpr uint32_t kRawBlock = 256;
constexpr uint32_t kNone = 0xFFFFFFFFu;

unsigned floorLog2(uint32_t v) { return 31 - unsigned(__builtin_clz(v)); }
unsigned gammaBits(uint32_t v) { return 2 * floorLog2(v); }

// Token costs in bits.
constexpr unsigned kLiteralCost = 9;
constexpr unsigned kOneByteCost = 7;
constexpr unsigned kShortCost = 12;
constexpr unsigned kRawCost = 8 + kRawBlock * 8 + 1;
unsigned repeatCost(uint32_t length) { return 4 + gammaBits(length); }
unsigned matchCost(uint32_t offset, uint32_t length) {
  return 2 + gammaBits((offset >> kBase) + 3) + kBase + gammaBits(length - lengthBonus(offset));
}
uint32_t minMatchLength(uint32_t offset) { return lengthBonus(offset) + 2; }

enum class Kind : uint8_t { literal, oneByte, shortMatch, match, repeat, raw };

struct Token {
  Kind kind;
  uint32_t length;
  uint32_t offset;  // oneByte: 0 for a zero byte, else the distance
};

uint32_t matchLength(const uint8_t* a, const uint8_t* b, uint32_t limit) {
  uint32_t n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + unsigned(__builtin_ctzll(x ^ y)) / 8;
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

struct Candidate {
  uint32_t offset, length;
};

class MatchFinder {
 public:
  // Tables grow with the input up to the window, so small entries cost little to set up.
  MatchFinder(const uint8_t* data, uint32_t size)
      : data_(data), size_(size), hashBits_(std::clamp(unsigned(std::bit_width(size)), 8u, 16u)),
        ringMask_(std::min<uint32_t>(kWindow + 1, std::bit_ceil(std::max(size, 2u))) - 1),
        head3_(size_t(1) << hashBits_, kNone), prev3_(ringMask_ + 1, kNone), head2_(size_t(1) << hashBits_, kNone) {}

  // Candidates at `pos` by increasing offset and strictly increasing length; then inserts `pos`.
  int find(uint32_t pos, uint32_t maxLength, Candidate* out) {
    int count = 0;
    uint32_t best = 1;
    if (maxLength >= 2) {
      const uint32_t p = head2_[hash2(pos)];
      if (p != kNone && pos - p <= kPairMaxOffset) {
        const uint32_t length = matchLength(data_ + p, data_ + pos, maxLength);
        if (length >= 2) {
          out[count++] = {pos - p, length};
          best = length;
        }
      }
    }
    if (maxLength >= 3 && best < maxLength) {
      uint32_t p = head3_[hash3(pos)];
      for (int depth = kChainDepth; p != kNone && depth > 0; --depth) {
        const uint32_t offset = pos - p;
        if (offset > kWindow) break;
        if (data_[p + best] == data_[pos + best]) {
          const uint32_t length = matchLength(data_ + p, data_ + pos, maxLength);
          if (length > best && length >= 3) {
            out[count++] = {offset, length};
            best = length;
            if (length >= maxLength || length >= kNiceLength) break;
          }
        }
        const uint32_t next = prev3_[p & ringMask_];
        if (next >= p) break;
        p = next;
      }
    }
    insert(pos);
    return count;
  }

  void insert(uint32_t pos) {
    if (pos + 2 <= size_) head2_[hash2(pos)] = pos;
    if (pos + 3 <= size_) {
      uint32_t& head = head3_[hash3(pos)];
      prev3_[pos & ringMask_] = head;
      head = pos;
    }
  }

 private:
  uint32_t hash2(uint32_t pos) const {
    const uint32_t v = uint32_t(data_[pos]) | uint32_t(data_[pos + 1]) << 8;
    return (v * 2654435761u) >> (32 - hashBits_);
  }
  uint32_t hash3(uint32_t pos) const {
    const uint32_t v = uint32_t(data_[pos]) | uint32_t(data_[pos + 1]) << 8 | uint32_t(data_[pos + 2]) << 16;
    return (v * 2654435761u) >> (32 - hashBits_);
  }

  const uint8_t* data_;
  uint32_t size_;
  unsigned hashBits_;
  uint32_t ringMask_;
  std::vector<uint32_t> head3_, prev3_, head2_;
};

// Shortest path over bit costs, one span of positions at a time.
class Parser {
 public:
  explicit Parser(std::span<const uint8_t> data) : data_(data.data()), size_(uint32_t(data.size())), finder_(data_, size_) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    uint32_t lastOffset = 1;
    for (uint32_t start = 0; start < size_;) {
      const uint32_t end = start + std::min(kParseSpan, size_ - start);
      const Kind previous = tokens.empty() ? Kind::literal : tokens.back().kind;
      lastOffset = parseSpan(start, end, lastOffset, previous, tokens);
      start = end;
    }
    return tokens;
  }

 private:
  struct Node {
    uint64_t cost;
    uint32_t lastOffset;
    uint32_t length;  // of the token that arrives here
    uint32_t offset;
    Kind kind;
  };

  void relax(uint32_t from, uint32_t length, uint64_t cost, Kind kind, uint32_t offset, uint32_t lastOffset) {
    Node& node = nodes_[from + length];
    if (cost < node.cost) node = {cost, lastOffset, length, offset, kind};
  }

  // A repeat straight after a match never pays (the match could have been longer), so the parse
  // does not offer one there and our streams keep to the token sequences every reader expects.
  static bool repeatMayFollow(Kind kind) { return kind != Kind::match && kind != Kind::shortMatch; }

  uint32_t parseSpan(uint32_t start, uint32_t end, uint32_t lastOffset, Kind previous, std::vector<Token>& tokens) {
    const uint32_t span = end - start;
    nodes_.assign(span + 1, Node{std::numeric_limits<uint64_t>::max(), 0, 0, 0, Kind::literal});
    nodes_[0].cost = 0;
    nodes_[0].lastOffset = lastOffset;
    nodes_[0].kind = previous;
    uint32_t skipUntil = 0;
    Candidate candidates[kChainDepth + 2];
    for (uint32_t i = 0; i < span; ++i) {
      const uint32_t pos = start + i;
      if (i < skipUntil) {
        finder_.insert(pos);
        continue;
      }
      const Node here = nodes_[i];
      const uint64_t cost = here.cost;
      const uint32_t maxLength = end - pos;
      const uint8_t byte = data_[pos];

      relax(i, 1, cost + kLiteralCost, Kind::literal, 0, here.lastOffset);
      if (byte == 0) {
        relax(i, 1, cost + kOneByteCost, Kind::oneByte, 0, here.lastOffset);
      } else {
        for (uint32_t d = 1; d <= 14 && d <= pos; ++d) {
          if (data_[pos - d] == byte) {
            relax(i, 1, cost + kOneByteCost, Kind::oneByte, d, here.lastOffset);
            break;
          }
        }
      }
      if (i + kRawBlock <= span) relax(i, kRawBlock, cost + kRawCost, Kind::raw, 0, here.lastOffset);

      uint32_t repeatLength = 0;
      if (here.lastOffset <= pos && maxLength >= 2 && repeatMayFollow(here.kind))
        repeatLength = matchLength(data_ + pos - here.lastOffset, data_ + pos, std::min(maxLength, kNiceLength));

      const int count = finder_.find(pos, maxLength, candidates);
      const uint32_t longest = count ? candidates[count - 1].length : 0;

      if (repeatLength >= kNiceLength || longest >= kNiceLength) {
        // Long repeats: take the longest at once, cheaper to decide and as good in practice.
        if (longest > repeatLength) {
          const Candidate c = candidates[count - 1];
          relax(i, c.length, cost + matchCost(c.offset, c.length), Kind::match, c.offset, c.offset);
          skipUntil = i + c.length;
        } else {
          relax(i, repeatLength, cost + repeatCost(repeatLength), Kind::repeat, 0, here.lastOffset);
          skipUntil = i + repeatLength;
        }
        continue;
      }

      for (uint32_t length = 2; length <= repeatLength; ++length)
        relax(i, length, cost + repeatCost(length), Kind::repeat, 0, here.lastOffset);

      uint32_t covered = 1;
      for (int k = 0; k < count; ++k) {
        const Candidate c = candidates[k];
        if (c.offset <= kShortMatchMaxOffset) {
          for (uint32_t length = std::max(covered + 1, 2u); length <= std::min(c.length, 5u); ++length)
            relax(i, length, cost + kShortCost, Kind::shortMatch, c.offset, c.offset);
        }
        for (uint32_t length = std::max(covered + 1, minMatchLength(c.offset)); length <= c.length; ++length)
          relax(i, length, cost + matchCost(c.offset, length), Kind::match, c.offset, c.offset);
        covered = std::max(covered, c.length);
      }
    }

    // Walk back from the end to list the chosen tokens in order.
    const size_t first = tokens.size();
    for (uint32_t i = span; i > 0;) {
      const Node& node = nodes_[i];
      tokens.push_back({node.kind, node.length, node.offset});
      i -= node.length;
    }
    std::reverse(tokens.begin() + first, tokens.end());
    return nodes_[span].lastOffset;
  }

  const uint8_t* data_;
  uint32_t size_;
  MatchFinder finder_;
  std::vector<Node> nodes_;
};

// Literal width plan: 8-bit literals, or 7-bit literals plus a bias when the literals of a
// stretch lie within 128 consecutive byte values. Decided by a shortest path over groups of
// literals, with the control token's cost charged at each change.
struct LiteralMode {
  uint32_t width, bias;
  bool operator==(const LiteralMode&) const = default;
};

struct ModeChange {
  uint32_t firstLiteral;  // index among the literals
  LiteralMode mode;
};

constexpr uint32_t kLiteralGroup = 32;
constexpr int kStates = 257;  // state 256: 8-bit literals; state b: 7-bit with bias b
constexpr unsigned kWide = 256;

LiteralMode modeOf(int state) { return state == kWide ? LiteralMode{8, 0} : LiteralMode{7, uint32_t(state)}; }
unsigned switchCost(int state) { return state == kWide ? 9 : 17; }

std::vector<ModeChange> planLiteralModes(std::span<const uint8_t> data, const std::vector<Token>& tokens) {
  std::vector<uint8_t> literals;
  uint32_t pos = 0;
  for (const Token& t : tokens) {
    if (t.kind == Kind::literal) literals.push_back(data[pos]);
    pos += t.length;
  }
  if (literals.empty()) return {{0, {8, 0}}};

  const size_t groups = (literals.size() + kLiteralGroup - 1) / kLiteralGroup;
  constexpr uint64_t kInfinite = std::numeric_limits<uint64_t>::max() / 4;
  std::vector<std::array<uint64_t, 5>> switched(groups);  // bit per state: arrived by a change
  std::vector<uint16_t> previousBest(groups);
  std::array<uint64_t, kStates> cost{}, next{};

  for (size_t g = 0; g < groups; ++g) {
    const size_t from = g * kLiteralGroup, to = std::min(literals.size(), from + kLiteralGroup);
    std::array<uint8_t, 256> present{};
    for (size_t k = from; k < to; ++k) present[literals[k]] = 1;
    // Bias b fits when every present value lies in b … b+127 (mod 256).
    unsigned distinct = 0, inWindow = 0;
    for (int v = 0; v < 256; ++v) distinct += present[v];
    for (int v = 0; v < 128; ++v) inWindow += present[v];
    const uint64_t count = to - from;

    int best = 0;
    for (int s = 1; s < kStates; ++s)
      if (cost[s] < cost[best]) best = s;
    previousBest[g] = uint16_t(best);
    switched[g] = {};
    for (int s = 0; s < kStates; ++s) {
      uint64_t groupCost;
      if (s == kWide) {
        groupCost = count * 9;
      } else {
        groupCost = inWindow == distinct ? count * 8 : kInfinite;
        inWindow += present[(s + 128) & 255];
        inWindow -= present[s];
      }
      const uint64_t stay = g == 0 ? kInfinite : cost[s];
      const uint64_t change = (g == 0 ? 0 : cost[best]) + switchCost(s);
      if (change < stay) switched[g][s / 64] |= uint64_t(1) << (s % 64);
      next[s] = std::min(kInfinite, std::min(stay, change) + groupCost);
    }
    cost = next;
  }

  int state = 0;
  for (int s = 1; s < kStates; ++s)
    if (cost[s] < cost[state]) state = s;
  std::vector<ModeChange> changes;
  for (size_t g = groups; g-- > 0;) {
    if (switched[g][state / 64] >> (state % 64) & 1) {
      changes.push_back({uint32_t(g * kLiteralGroup), modeOf(state)});
      state = previousBest[g];
    }
  }
  std::reverse(changes.begin(), changes.end());  // the first group always opens with a change
  return changes;
}

bool fits(uint8_t byte, LiteralMode mode) { return mode.width == 8 || uint8_t(byte - mode.bias) < 128; }

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  void put(uint32_t bits, unsigned count) {
    if (count == 0) return;
    pending_ = (pending_ << count) | bits;
    count_ += count;
    if (count_ >= 32) {
      const uint32_t word = uint32_t(pending_ >> (count_ - 32));
      count_ -= 32;
      const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
      out_.insert(out_.end(), bytes, bytes + 4);
    }
  }

  void gamma(uint32_t v) {
    for (int i = int(floorLog2(v)) - 1; i >= 0; --i) put(((v >> i) & 1) << 1 | (i > 0), 2);
  }

  void flush() {
    if (count_ > 0) put(0, 32 - count_);
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t pending_ = 0;
  unsigned count_ = 0;
};

void putMode(BitWriter& w, LiteralMode mode) {
  w.put(0b0010000, 7);
  w.put(0, 1);
  if (mode.width == 8) {
    w.put(1, 1);
  } else {
    w.put(0, 1);
    w.put(mode.bias, 8);
  }
}

void emit(std::span<const uint8_t> data, const std::vector<Token>& tokens, const std::vector<ModeChange>& changes,
          std::vector<uint8_t>& out) {
  BitWriter w(out);
  size_t nextChange = 0, literalIndex = 0;
  LiteralMode mode = changes.front().mode;
  putMode(w, mode);
  ++nextChange;
  uint32_t pos = 0;
  for (size_t t = 0; t < tokens.size(); ++t) {
    const Token& token = tokens[t];
    switch (token.kind) {
      case Kind::literal: {
        if (nextChange < changes.size() && changes[nextChange].firstLiteral == literalIndex) {
          mode = changes[nextChange++].mode;
          putMode(w, mode);
        }
        ++literalIndex;
        const uint8_t byte = data[pos];
        if (!fits(byte, mode)) {  // the plan never chooses this; keep the stream right regardless
          putMode(w, mode = {8, 0});
        }
        w.put(1, 1);
        w.put(uint8_t(byte - mode.bias) & (mode.width == 8 ? 0xFF : 0x7F), mode.width);
        break;
      }
      case Kind::oneByte:
        w.put(0b001, 3);
        w.put(token.offset == 0 ? 1 : token.offset + 1, 4);
        break;
      case Kind::shortMatch:
        w.put(0b000, 3);
        w.put(token.offset, 7);
        w.put(token.length - 2, 2);
        break;
      case Kind::match:
        w.put(0b01, 2);
        w.gamma((token.offset >> kBase) + 3);
        w.put(token.offset & ((1u << kBase) - 1), kBase);
        w.gamma(token.length - lengthBonus(token.offset));
        break;
      case Kind::repeat:
        w.put(0b01, 2);
        w.gamma(2);
        w.gamma(token.length);
        break;
      case Kind::raw: {
        const bool firstOfRun = t == 0 || tokens[t - 1].kind != Kind::raw;
        if (firstOfRun) w.put(0b00100001, 8);
        for (uint32_t k = 0; k < kRawBlock; ++k) w.put(data[pos + k], 8);
        w.put(t + 1 < tokens.size() && tokens[t + 1].kind == Kind::raw, 1);
        break;
      }
    }
    pos += token.length;
  }
  w.put(0, 12);  // end of stream
  w.flush();
}

void putWord(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> encode(std::span<const uint8_t> data) {
  std::vector<uint8_t> block(kHeaderSize);
  block[0] = 'J';
  block[1] = 'C';
  putWord(block, 2, uint32_t(data.size()));
  putWord(block, 6, checksum(data));

  // The parse prices literals at 9 bits; where the plan then gives them 8, a second parse with
  // those prices was measured to gain about 0.1% for twice the time, so there is none.
  const std::vector<Token> tokens = Parser(data).run();
  const std::vector<ModeChange> changes = planLiteralModes(data, tokens);
  block.reserve(kHeaderSize + data.size() / 2);
  emit(data, tokens, changes, block);
  return block;
}

std::vector<uint8_t> compress(std::span<const uint8_t> data) {
  if (data.size() > std::numeric_limits<uint32_t>::max()) return {};
  std::vector<uint8_t> block = encode(data);
  if (block.size() >= data.size()) block.clear();
  return block;
}

}  // namespace velmar::jc
