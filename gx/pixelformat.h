// Pixel formats of canvases: 16, 24 and 32 bits with contiguous channel masks, and the
// conversions between a surface pixel and a 32-bit ARGB colour. Low bits are never
// replicated: a 5-bit channel at 31 reads back as 248.
#pragma once

#include <cstdint>
#include <cstring>

class PixelFormat {
 public:
  PixelFormat() = default;
  // Masks in ARGB order; a zero mask leaves its channel out.
  PixelFormat(int depth, uint32_t alphaMask, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

  static PixelFormat xrgb8888() { return {32, 0, 0xFF0000, 0xFF00, 0xFF}; }
  static PixelFormat argb8888() { return {32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF}; }
  static PixelFormat rgb888() { return {24, 0, 0xFF0000, 0xFF00, 0xFF}; }
  static PixelFormat rgb565() { return {16, 0, 0xF800, 0x07E0, 0x001F}; }
  // The format a display of this depth uses (16, 24 or 32).
  static PixelFormat forDepth(int depth);

  int depth() const { return depth_; }
  int bytesPerPixel() const { return bytes_; }
  uint32_t mask(int channel) const { return masks_[channel]; }  // 0 alpha, 1 red, 2 green, 3 blue
  bool operator==(const PixelFormat& o) const;

  uint32_t fromARGB(uint32_t argb) const { return fromARGB_(*this, argb); }
  uint32_t toARGB(uint32_t pixel) const { return toARGB_(*this, pixel); }

  uint32_t readRaw(const uint8_t* at) const {
    switch (bytes_) {
      case 4: { uint32_t v; std::memcpy(&v, at, 4); return v; }
      case 3: return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16;
      default: { uint16_t v; std::memcpy(&v, at, 2); return v; }
    }
  }
  void writeRaw(uint8_t* at, uint32_t pixel) const {
    switch (bytes_) {
      case 4: std::memcpy(at, &pixel, 4); break;
      case 3: at[0] = uint8_t(pixel); at[1] = uint8_t(pixel >> 8); at[2] = uint8_t(pixel >> 16); break;
      default: { uint16_t v = uint16_t(pixel); std::memcpy(at, &v, 2); }
    }
  }
  uint32_t readARGB(const uint8_t* at) const { return toARGB(readRaw(at)); }
  void writeARGB(uint8_t* at, uint32_t argb) const { writeRaw(at, fromARGB(argb)); }

 private:
  using Converter = uint32_t (*)(const PixelFormat&, uint32_t);
  int depth_ = 32, bytes_ = 4;
  uint32_t masks_[4] = {};
  int right_[4] = {}, left_[4] = {};
  uint32_t fill_ = 0;
  // Chosen once per format: the standard 8-bit layouts convert whole pixels.
  Converter fromARGB_ = nullptr, toARGB_ = nullptr;
  friend struct PixelConverters;
};
