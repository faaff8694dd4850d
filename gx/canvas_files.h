// Image files of canvases: decoding any type FreeImage reads, writing 24-bit BMP files
// and PNG frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gxcanvas.h"

struct gxDecodedImage {
  int width = 0, height = 0;
  bool hasAlpha = false;          // 32 bits per pixel or a transparency table
  std::vector<uint32_t> pixels;   // ARGB, rows top-down
};

// The type comes from the contents, else from the text after the name's last ".".
// False for a missing, unknown, damaged or oversized file.
bool gxDecodeImageFile(const std::string& programPath, gxDecodedImage& out);
// format: a FreeImage format number, or -1 to detect it from the bytes.
bool gxDecodeImageBytes(const uint8_t* data, size_t size, int format, gxDecodedImage& out);
// Writes the whole surface as a bottom-up 24-bit BMP; false when the file cannot be created.
bool gxSaveBMP(const gxCanvas& canvas, const std::string& programPath);
// Writes an RGB PNG, through the gamma ramps when given (red, green, blue).
bool gxSavePNG(const gxSurface& surface, const uint16_t* const* gamma, const std::string& path);
