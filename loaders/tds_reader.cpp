// The 3DS reader. Chunks are read only where the format nests them (a fixed depth), so
// no file can make the reader recurse; every count is checked against its chunk's end.
#include <cstring>

#include "tds_model.h"

namespace tds {
namespace {

// Thrown by any failed check anywhere in the walk; read catches it and returns nullopt, so a
// partly read File never reaches the caller.
struct Bad {};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  File file() {
    // The first six bytes must be the main chunk's header, whose length counts those six bytes; a
    // file shorter than a header is refused outright.
    if (size_ < 6 || u16(size_) != 0x4D4D) throw Bad{};
    const uint32_t length = u32(size_);
    // Some writers give the main chunk a length past the file's end: read to the end.
    const size_t end = length < 6 ? throw Bad{} : std::min<size_t>(length, size_);
    File f;
    while (pos_ < end) {
      // Fewer than six bytes left cannot hold a header, so trailing bytes after the last whole
      // chunk are ignored rather than refused.
      if (end - pos_ < 6) break;
      const Chunk c = header(end);
      if (c.id == 0) break;
      if (c.id == 0x3D3D) editor(c.end, f);
      if (c.id == 0xB000) keyframer(c.end, f);
      // Jumping to the chunk's end, rather than staying where its handler stopped, keeps the walk
      // aligned when a handler reads only part of a chunk or skips it.
      pos_ = c.end;
    }
    return f;
  }

 private:
  struct Chunk {
    uint16_t id;
    size_t end;
  };

  // Reads the header at pos_ and leaves pos_ at the body, which must fit in what is left of the
  // parent. Example: a header at 10 leaves pos_ at 16; with parentEnd 40, length 30 gives end 40,
  // while length 31 throws.
  Chunk header(size_t parentEnd) {
    const uint16_t id = u16(parentEnd);
    const uint32_t length = u32(parentEnd);
    if (length < 6 || length - 6 > parentEnd - pos_) throw Bad{};
    return {id, pos_ + length - 6};
  }
  // Unlike file(), a trailing run shorter than a header throws here, because header cannot read
  // its six bytes.
  template <class Handle>
  void eachChunk(size_t end, Handle handle) {
    while (pos_ < end) {
      const Chunk c = header(end);
      handle(c);
      pos_ = c.end;
    }
  }

  void need(size_t end, size_t n) {
    // Testing end < pos_ first keeps end - pos_ from wrapping when a read has already passed end.
    if (end < pos_ || end - pos_ < n) throw Bad{};
  }
  uint16_t u16(size_t end) {
    need(end, 2);
    // Little-endian: the low byte comes first.
    const uint16_t v = uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  uint32_t u32(size_t end) {
    const uint32_t lo = u16(end);
    return lo | uint32_t(u16(end)) << 16;
  }
  float f32(size_t end) {
    const uint32_t bits = u32(end);
    float f;
    // memcpy reinterprets the 32 bits as a float without breaking aliasing rules.
    std::memcpy(&f, &bits, 4);
    return f;
  }
  std::string str(size_t end) {
    // The NUL must lie before end; pos_ then moves past it.
    const void* nul = pos_ < end ? std::memchr(data_ + pos_, 0, end - pos_) : nullptr;
    if (!nul) throw Bad{};
    std::string s(reinterpret_cast<const char*>(data_ + pos_), static_cast<const uint8_t*>(nul) - (data_ + pos_));
    pos_ += s.size() + 1;
    return s;
  }
  // A count of records of `each` bytes that must fit before end.
  uint16_t count(size_t end, size_t each) {
    const uint16_t n = u16(end);
    // With a 16-bit count the product cannot overflow; a count of 1000 twelve-byte vertices in a
    // 100-byte chunk throws before any resize.
    need(end, size_t(n) * each);
    return n;
  }

  void editor(size_t end, File& f) {
    eachChunk(end, [&](const Chunk& c) {
      if (c.id == 0xAFFF) f.materials.push_back(material(c.end));
      if (c.id == 0x4000) object(c.end, f);
    });
  }

  Material material(size_t end) {
    Material m;
    eachChunk(end, [&](const Chunk& c) {
      if (c.id == 0xA000) m.name = str(c.end);
      if (c.id == 0xA020)
        eachChunk(c.end, [&](const Chunk& colour) {
          for (int i = 0; i < 3; ++i) {
            if (colour.id == 0x0010) m.color[i] = f32(colour.end);
            // The comma expression checks that a byte is left, then reads it and advances, so a
            // byte colour of 255 gives 1.0.
            if (colour.id == 0x0011) m.color[i] = float(data_[(need(colour.end, 1), pos_++)]) / 255.0f;
          }
        });
      if (c.id == 0xA200)
        eachChunk(c.end, [&](const Chunk& map) {
          if (map.id == 0xA300) m.map = str(map.end);
        });
    });
    return m;
  }

  void object(size_t end, File& f) {
    // The name comes before the sub-chunks; each 0x4100 sub-chunk makes one Object with this name.
    const std::string name = str(end);
    eachChunk(end, [&](const Chunk& c) {
      if (c.id != 0x4100) return;
      Object o;
      o.name = name;
      eachChunk(c.end, [&](const Chunk& part) { mesh(part, o); });
      // Faces are checked only once every part is read, since the vertex chunk may come after the
      // face chunk.
      for (const auto& face : o.faces)
        for (uint16_t v : face)
          if (v >= o.vertices.size()) throw Bad{};
      // UVs that do not match the vertex count are dropped, not refused.
      if (!o.uv.empty() && o.uv.size() != o.vertices.size()) o.uv.clear();
      f.objects.push_back(std::move(o));
    });
  }

  void mesh(const Chunk& c, Object& o) {
    switch (c.id) {
      case 0x4110:
        o.vertices.resize(count(c.end, 12));
        for (auto& v : o.vertices)
          for (float& x : v) x = f32(c.end);
        break;
      case 0x4120:
        o.faces.resize(count(c.end, 8));
        for (auto& face : o.faces) {
          for (uint16_t& v : face) v = u16(c.end);
          // The flags make each face record 8 bytes, as count was told.
          u16(c.end);  // flags
        }
        // Material groups follow the face records inside the same chunk, so their indices are
        // checked against the faces just read.
        eachChunk(c.end, [&](const Chunk& g) {
          if (g.id != 0x4130) return;
          Group group;
          group.material = str(g.end);
          group.faces.resize(count(g.end, 2));
          for (uint16_t& face : group.faces)
            if ((face = u16(g.end)) >= o.faces.size()) throw Bad{};
          o.groups.push_back(std::move(group));
        });
        break;
      case 0x4140:
        o.uv.resize(count(c.end, 8));
        for (auto& uv : o.uv) uv[0] = f32(c.end), uv[1] = f32(c.end);
        break;
      case 0x4160:
        for (float& x : o.local) x = f32(c.end);
        break;
      default:
        break;
    }
  }

  void keyframer(size_t end, File& f) {
    f.keyframer = true;
    eachChunk(end, [&](const Chunk& c) {
      if (c.id == 0xB00A) {
        // Flags and a name come before the length.
        u16(c.end);
        str(c.end);
        f.animationLength = u16(c.end);
      }
      if (c.id == 0xB002) f.nodes.push_back(node(c.end));
    });
  }

  Node node(size_t end) {
    Node n;
    eachChunk(end, [&](const Chunk& c) {
      switch (c.id) {
        case 0xB010:
          n.name = str(c.end);
          u16(c.end), u16(c.end);
          n.parent = u16(c.end);
          break;
        case 0xB011: n.instance = str(c.end); break;
        case 0xB013:
          for (float& x : n.pivot) x = f32(c.end);
          break;
        // Left at -1 when absent; the loader registers only ids of 0 or more.
        case 0xB030: n.id = u16(c.end); break;
        case 0xB020: track(c.end, 3, n.position); break;
        case 0xB021: track(c.end, 4, n.rotation); break;
        case 0xB022: track(c.end, 3, n.scale); break;
        default: break;
      }
    });
    return n;
  }

  void track(size_t end, int values, std::vector<Key>& keys) {
    u16(end);
    // Flags, eight skipped bytes, the key count and two more skipped bytes precede the keys.
    need(end, 8), pos_ += 8;
    const uint16_t n = u16(end);
    need(end, 2), pos_ += 2;
    // Each key takes at least 6 + 4 * values bytes: the count cannot ask for more.
    need(end, size_t(n) * size_t(6 + 4 * values));
    keys.resize(n);
    for (Key& k : keys) {
      k.frame = int32_t(u32(end));
      const uint16_t spline = u16(end);
      // Each set bit among the low five spline flags adds a float that is read and dropped; the
      // earlier size check counts none of these, so each is checked as it is read.
      for (int bit = 0; bit < 5; ++bit)
        if (spline & (1 << bit)) f32(end);
      for (int i = 0; i < values; ++i) k.value[i] = f32(end);
    }
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<File> read(const uint8_t* data, size_t size) {
  try {
    return Reader(data, size).file();
  } catch (const Bad&) {
    return std::nullopt;
  }
}

}  // namespace tds
