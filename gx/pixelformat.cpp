// Pixel format conversions, specialised once per format.
#include "pixelformat.h"

#include <bit>

// These are the converters the constructor picks per format. Each one takes the format, so the
// generic pair can read its shift tables, which the friend declaration opens to them.
struct PixelConverters {
  // Each channel's 8-bit value is shifted down to its width, then up to its mask's position. For
  // red in 565, right_ is 19 and left_ is 11, so 0x00FF0000 gives 0xF800.
  static uint32_t genericFrom(const PixelFormat& f, uint32_t argb) {
    uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c)
      if (f.masks_[c]) pixel |= ((argb >> f.right_[c]) << f.left_[c]) & f.masks_[c];
    return pixel;
  }
  static uint32_t genericTo(const PixelFormat& f, uint32_t pixel) {
    // Starts from fill_, so a channel with no mask, such as alpha in 565, reads back as 255.
    uint32_t argb = f.fill_;
    for (int c = 0; c < 4; ++c)
      if (f.masks_[c]) argb |= ((pixel & f.masks_[c]) >> f.left_[c]) << f.right_[c];
    return argb;
  }
  static uint32_t rgbFrom(const PixelFormat&, uint32_t argb) { return argb & 0xFFFFFF; }
  static uint32_t rgbTo(const PixelFormat&, uint32_t pixel) { return (pixel & 0xFFFFFF) | 0xFF000000; }
  static uint32_t argbSame(const PixelFormat&, uint32_t value) { return value; }
  // Keeps the top 5, 6 and 5 bits of red, green and blue; alpha is dropped.
  static uint32_t from565(const PixelFormat&, uint32_t argb) {
    return (argb >> 8 & 0xF800) | (argb >> 5 & 0x07E0) | (argb >> 3 & 0x001F);
  }
  static uint32_t to565(const PixelFormat&, uint32_t p) {
    return 0xFF000000 | (p & 0xF800) << 8 | (p & 0x07E0) << 5 | (p & 0x001F) << 3;
  }
};

PixelFormat::PixelFormat(int depth, uint32_t alphaMask, uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
    : depth_(depth), bytes_(depth / 8), masks_{alphaMask, redMask, greenMask, blueMask} {
  static const int kOffsets[4] = {24, 16, 8, 0};
  for (int c = 0; c < 4; ++c) {
    uint32_t m = masks_[c];
    if (!m) {
      right_[c] = kOffsets[c];
      fill_ |= 0xFFu << kOffsets[c];
      continue;
    }
    int bits = std::popcount(m);
    int low = std::countr_zero(m);
    // The shift that leaves a channel's top bits at the bottom: 8 bits at offset 16 give 16, 5
    // bits give 19.
    right_[c] = kOffsets[c] + 8 - bits;
    left_[c] = low;
  }
  // Standard layouts get whole-pixel converters; rgbTo forces alpha to 255, as genericTo's fill
  // would.
  bool rgb8 = redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF;
  if (rgb8 && alphaMask == 0 && (depth == 24 || depth == 32)) {
    fromARGB_ = PixelConverters::rgbFrom;
    toARGB_ = PixelConverters::rgbTo;
  } else if (rgb8 && alphaMask == 0xFF000000 && depth == 32) {
    fromARGB_ = toARGB_ = PixelConverters::argbSame;
  } else if (depth == 16 && alphaMask == 0 && redMask == 0xF800 && greenMask == 0x07E0 && blueMask == 0x1F) {
    fromARGB_ = PixelConverters::from565;
    toARGB_ = PixelConverters::to565;
  } else {
    fromARGB_ = PixelConverters::genericFrom;
    toARGB_ = PixelConverters::genericTo;
  }
}

// Any depth other than 16 or 24 gives 32-bit xrgb.
PixelFormat PixelFormat::forDepth(int depth) {
  switch (depth) {
    case 16: return rgb565();
    case 24: return rgb888();
    default: return xrgb8888();
  }
}

// Only depth and masks are compared, since the constructor derives every other field from them.
bool PixelFormat::operator==(const PixelFormat& o) const {
  return depth_ == o.depth_ && masks_[0] == o.masks_[0] && masks_[1] == o.masks_[1] && masks_[2] == o.masks_[2] &&
         masks_[3] == o.masks_[3];
}
