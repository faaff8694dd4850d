// gxCanvas: block copies (solid and keyed), the collision bitmask and the pixel-exact
// collision tests on it.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "gxcanvas.h"

namespace {

// One row of a keyed copy between canvases of one format: source pixels equal to the
// key are skipped. 32- and 16-bit rows go four and eight pixels at a time.
void keyedRow32(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
  // Compares four pixels per step. In each lane eq is all ones where the source equals the key, so
  // the blend keeps the destination there and takes the source everywhere else.
  int i = 0;
  const __m128i k = _mm_set1_epi32(int(key));
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i eq = _mm_cmpeq_epi32(sv, k);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_and_si128(eq, dv), _mm_andnot_si128(eq, sv)));
  }
  // The remainder of fewer than four pixels goes one at a time; for n = 10, eight pixels take the
  // vector path and two are done here.
  for (; i < n; ++i)
    if (s[i] != key) d[i] = s[i];
}

void keyedRow16(uint16_t* d, const uint16_t* s, int n, uint16_t key) {
  int i = 0;
  const __m128i k = _mm_set1_epi16(short(key));
  for (; i + 8 <= n; i += 8) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i eq = _mm_cmpeq_epi16(sv, k);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_and_si128(eq, dv), _mm_andnot_si128(eq, sv)));
  }
  // Here up to seven trailing 16-bit pixels go singly; for n = 21, sixteen take the vector path
  // and five are done here.
  for (; i < n; ++i)
    if (s[i] != key) d[i] = s[i];
}

void copyRow(uint8_t* d, const PixelFormat& df, const uint8_t* s, const PixelFormat& sf, int n, bool solid,
             uint32_t key) {
  int sb = sf.bytesPerPixel(), db = df.bytesPerPixel();
  // With equal formats the raw bits are copied and the key is compared raw. memmove tolerates
  // overlapping rows.
  if (sf == df) {
    if (solid) {
      std::memmove(d, s, size_t(n) * db);
    } else if (db == 4) {
      keyedRow32(reinterpret_cast<uint32_t*>(d), reinterpret_cast<const uint32_t*>(s), n, key);
    } else if (db == 2) {
      keyedRow16(reinterpret_cast<uint16_t*>(d), reinterpret_cast<const uint16_t*>(s), n, uint16_t(key));
    } else {
      // Formats that are neither 2 nor 4 bytes per pixel are keyed one pixel at a time through raw
      // reads.
      for (int i = 0; i < n; ++i) {
        uint32_t p = sf.readRaw(s + i * sb);
        if (p != key) df.writeRaw(d + i * db, p);
      }
    }
    return;
  }
  // With differing formats each pixel is converted through ARGB. The key is tested against the raw
  // source value before that conversion.
  for (int i = 0; i < n; ++i) {
    uint32_t p = sf.readRaw(s + i * sb);
    if (solid || p != key) df.writeRaw(d + i * db, df.fromARGB(sf.toARGB(p)));
  }
}

}  // namespace

void gxCanvas::blit(int x, int y, const gxCanvas& src, int sx, int sy, int w, int h, bool solid) {
  if (w <= 0 || h <= 0) return;
  // Destination and source rectangles in 64 bits; clipping one shrinks the other alike.
  int64_t dl = int64_t(x) + originX_ - src.handleX_, dt = int64_t(y) + originY_ - src.handleY_;
  int64_t dr = dl + w, db = dt + h;
  int64_t sl = sx, st = sy;
  // Moves left and top inward to the clip rectangle and advances the partner origin (ol, ot) by
  // the same amount. Right and bottom are only cut, and the partner's are rebuilt afterwards. For
  // example, dl = -3 against a viewport left of 0 gives dl = 0 and sl += 3.
  auto clipTo = [](int64_t& l, int64_t& t, int64_t& r, int64_t& b, int64_t& ol, int64_t& ot, const gxRect& c) {
    if (l < c.left) ol += c.left - l, l = c.left;
    if (t < c.top) ot += c.top - t, t = c.top;
    r = std::min<int64_t>(r, c.right);
    b = std::min<int64_t>(b, c.bottom);
  };
  clipTo(dl, dt, dr, db, sl, st, viewport_);
  if (dl >= dr || dt >= db) return;
  // The source extent follows from the clipped destination size.
  int64_t sr = sl + (dr - dl), sb = st + (db - dt);
  // Clipping against the source bounds may shift the destination origin again, so the
  // destination's right and bottom are rebuilt from the source extent.
  clipTo(sl, st, sr, sb, dl, dt, {0, 0, src.width(), src.height()});
  dr = dl + (sr - sl), db = dt + (sb - st);
  if (sl >= sr || st >= sb) return;

  const int n = int(sr - sl), rows = int(sb - st);
  const gxSurface& ss = *src.surface_;
  gxSurface& ds = *surface_;
  // A copy within one surface (the console scrolling) goes through a copy of the source
  // when the rectangles overlap.
  std::vector<uint8_t> staging;
  const uint8_t* from = ss.at(int(sl), int(st));
  int fromPitch = ss.pitch;
  // Two rectangles are disjoint when one lies wholly left, right, above or below the other. Any
  // other case on the same surface is staged.
  if (&ss == &ds && !(sr <= dl || dr <= sl || sb <= dt || db <= st)) {
    int rowBytes = n * ss.format.bytesPerPixel();
    staging.resize(size_t(rowBytes) * rows);
    for (int r = 0; r < rows; ++r) std::memcpy(&staging[size_t(r) * rowBytes], from + size_t(r) * ss.pitch, rowBytes);
    from = staging.data(), fromPitch = rowBytes;
  }
  // The key is the source canvas's mask pixel, and each destination row is located afresh by dl
  // and dt + r.
  for (int r = 0; r < rows; ++r)
    copyRow(ds.at(int(dl), int(dt) + r), ds.format, from + size_t(r) * fromPitch, ss.format, n, solid,
            src.maskPixel_);
  // The changed area is the clipped destination rectangle.
  changed({int(dl), int(dt), int(dr), int(db)});
}

// An empty bitmask means it has not yet been built; it is then made in full once.
void gxCanvas::ensureBitmask() {
  if (!bitmask_.empty()) return;
  bitmask_.assign(size_t(bitmaskPitch_) * height(), 0);
  refreshBitmask({0, 0, width(), height()});
}

// One bit per pixel, most significant bit first, in 32-bit words. A bit is set where the pixel's
// channel 1 to 3 bits differ from the mask pixel's, so the other channel bits play no part. Pixel
// x = 37 is word 1, bit 0x80000000 >> 5.
void gxCanvas::refreshBitmask(const gxRect& area) {
  gxRect r = area.intersect({0, 0, width(), height()});
  if (r.empty()) return;
  const PixelFormat& f = format();
  const uint32_t rgb = f.mask(1) | f.mask(2) | f.mask(3);
  const uint32_t key = maskPixel_ & rgb;
  const int bpp = f.bytesPerPixel();
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* words = &bitmask_[size_t(y) * bitmaskPitch_];
    // Whole words are rebuilt, clamped to the width; left 40 and right 70 rebuild words 1 and 2,
    // pixels 32 to 95 capped at the canvas width.
    for (int k = r.left / 32; k < (r.right + 31) / 32; ++k) {
      uint32_t word = 0;
      int x0 = k * 32, x1 = std::min(x0 + 32, width());
      const uint8_t* p = surface_->at(x0, y);
      for (int x = x0; x < x1; ++x, p += bpp)
        if ((f.readRaw(p) & rgb) != key) word |= 0x80000000u >> (x - x0);
      words[k] = word;
    }
  }
}

// Bounding boxes are placed by their handles in 64 bits; in solid mode overlapping boxes alone are
// a hit.
bool gxCanvas::collide(int x1, int y1, gxCanvas& other, int x2, int y2, bool solid) {
  int64_t ax = int64_t(x1) - handleX_, ay = int64_t(y1) - handleY_;
  int64_t bx = int64_t(x2) - other.handleX_, by = int64_t(y2) - other.handleY_;
  if (bx >= ax + width() || ax >= bx + other.width() || by >= ay + height() || ay >= by + other.height()) return false;
  if (solid) return true;
  ensureBitmask();
  other.ensureBitmask();
  // P is the canvas further left (the first on a tie); Q's words are shifted onto P's.
  bool firstIsP = ax <= bx;
  gxCanvas& P = firstIsP ? *this : other;
  gxCanvas& Q = firstIsP ? other : *this;
  int64_t px = firstIsP ? ax : bx, py = firstIsP ? ay : by;
  int64_t qx = firstIsP ? bx : ax, qy = firstIsP ? by : ay;
  int64_t L = qx, R = std::min(px + P.width(), qx + Q.width());
  int64_t top = std::max(py, qy), bottom = std::min(py + P.height(), qy + Q.height());
  // k0 is P's word at the overlap's left, and s is how far Q's bits shift to land on P's. For px =
  // 0 and qx = 40: k0 = 1 and s = 8. Q's word 0 lands at bit 8 of P's word 1, and its low 8 bits
  // carry into P's word 2.
  int k0 = int((L - px) / 32), s = int((L - px) & 31), k1 = int((R - px - 1) / 32);
  // Keeps only bits up to the overlap's right edge. For R - px = 70: (69 & 31) = 5, so the top six
  // bits, pixels 64 to 69, are kept.
  uint32_t endMask = 0xFFFFFFFFu << (31 - int((R - px - 1) & 31));
  for (int64_t y = top; y < bottom; ++y) {
    const uint32_t* pw = &P.bitmask_[size_t(y - py) * P.bitmaskPitch_];
    const uint32_t* qw = &Q.bitmask_[size_t(y - qy) * Q.bitmaskPitch_];
    uint32_t carry = 0;
    for (int j = 0; j <= k1 - k0; ++j) {
      uint32_t q = qw[j];
      uint32_t test = carry | (q >> s);
      if (j == k1 - k0) test &= endMask;
      if (pw[k0 + j] & test) return true;
      // A shift by 32 is undefined, so an aligned overlap (s = 0) carries nothing.
      carry = s ? q << (32 - s) : 0;
    }
  }
  return false;
}

// The rectangle is tested against the canvas placed at its handle, first as boxes, then against
// the bitmask words that the overlap spans.
bool gxCanvas::rectCollide(int x, int y, int rx, int ry, int rw, int rh, bool solid) {
  int64_t ix = int64_t(x) - handleX_, iy = int64_t(y) - handleY_;
  int64_t rr = int64_t(rx) + rw, rb = int64_t(ry) + rh;
  if (rx >= ix + width() || ix >= rr || ry >= iy + height() || iy >= rb) return false;
  if (solid) return true;
  int64_t left = std::max<int64_t>(rx, ix), right = std::min<int64_t>(rr, ix + width());
  int64_t top = std::max<int64_t>(ry, iy), bottom = std::min<int64_t>(rb, iy + height());
  if (left >= right || top >= bottom) return false;
  ensureBitmask();
  int k0 = int((left - ix) / 32), k1 = int((right - ix - 1) / 32);
  // startMask drops the bits left of the overlap. For left - ix = 5 and right - ix = 20, k0 = k1 =
  // 0, and the combined mask covers pixels 5 to 19.
  uint32_t startMask = 0xFFFFFFFFu >> int((left - ix) & 31);
  uint32_t endMask = 0xFFFFFFFFu << (31 - int((right - ix - 1) & 31));
  if (k0 == k1) startMask &= endMask;
  for (int64_t row = top; row < bottom; ++row) {
    const uint32_t* w = &bitmask_[size_t(row - iy) * bitmaskPitch_];
    if (w[k0] & startMask) return true;
    for (int k = k0 + 1; k < k1; ++k)
      if (w[k]) return true;
    if (k1 > k0 && (w[k1] & endMask)) return true;
  }
  return false;
}
