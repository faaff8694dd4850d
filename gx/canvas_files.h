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
// False for a missing, unknown, damaged or oversized file. Some decoders fill what a cut
// file lacks with zeros; rejectTruncated refuses a file whose decoder asked for bytes
// beyond its end.
bool gxDecodeImageFile(const std::string& programPath, gxDecodedImage& out, bool rejectTruncated = false);
// format: a FreeImage format number, or -1 to detect it from the bytes.
bool gxDecodeImageBytes(const uint8_t* data, size_t size, int format, gxDecodedImage& out,
                        bool rejectTruncated = false);
// Writes the whole surface as a bottom-up 24-bit BMP; false when the file cannot be created.
bool gxSaveBMP(const gxCanvas& canvas, const std::string& programPath);
// Writes an RGB PNG, through the gamma ramps when given (red, green, blue).
bool gxSavePNG(const gxSurface& surface, const uint16_t* const* gamma, const std::string& path);
