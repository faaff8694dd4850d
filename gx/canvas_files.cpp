// Image files: decoding with FreeImage into ARGB pixels, writing canvases as 24-bit BMP
// files and presented frames as PNG files.
#include "canvas_files.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "os/files.h"
#include "os/path_resolve.h"

namespace {

// A function-local static runs the setup once, even when several threads arrive at the same time.
void initialiseFreeImage() {
  static const bool done = [] {
    FreeImage_Initialise(FALSE);
    // Decoder complaints about damaged files are not the program's business.
    FreeImage_SetOutputMessage([](FREE_IMAGE_FORMAT, const char*) {});
    return true;
  }();
  (void)done;
}

// BMP fields are little-endian: low byte first.
void putU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

// FreeImage turns 16-bit colour into 32 bits by the high byte of each sample but
// refuses 16-bit grey (height maps are stored so); that becomes 8-bit grey the same way.
FIBITMAP* convertTo32Bits(FIBITMAP* bitmap) {
  // Every type except 16-bit grey goes straight to FreeImage's conversion; a null result means
  // failure to the caller.
  if (FreeImage_GetImageType(bitmap) != FIT_UINT16) return FreeImage_ConvertTo32Bits(bitmap);
  const unsigned w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
  // An 8-bit image with a grey ramp palette, so that FreeImage's 32-bit conversion yields equal R,
  // G and B.
  FIBITMAP* grey = FreeImage_Allocate(int(w), int(h), 8);
  if (!grey) return nullptr;
  RGBQUAD* palette = FreeImage_GetPalette(grey);
  for (int i = 0; i < 256; ++i) palette[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
  for (unsigned y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(bitmap, int(y)));
    BYTE* out = FreeImage_GetScanLine(grey, int(y));
    // The high byte of each sample is kept, so 0x1234 becomes 0x12.
    for (unsigned x = 0; x < w; ++x) out[x] = BYTE(in[x] >> 8);
  }
  FIBITMAP* argb = FreeImage_ConvertTo32Bits(grey);
  FreeImage_Unload(grey);
  return argb;
}

}  // namespace

bool gxDecodeImageFile(const std::string& programPath, gxDecodedImage& out, bool rejectTruncated) {
  initialiseFreeImage();
  std::string path = qd::resolvePath(programPath);
  FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
  if (fif == FIF_UNKNOWN) {
    // Only the text after the last "." can name the type then.
    size_t dot = path.rfind('.');
    // A dot followed by a slash belongs to a folder name, so "maps.v2/height" is refused rather
    // than typed by "v2/height".
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    fif = FreeImage_GetFIFFromFilename(path.c_str());
  }
  if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) return false;
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(path, bytes)) return false;
  return gxDecodeImageBytes(bytes.data(), bytes.size(), fif, out, rejectTruncated);
}

namespace {

// Bytes read through FreeImage's handle interface, noting a read that found nothing left:
// the decoder wanted more than the file holds.
struct ByteSource {
  // at may pass size after a seek; reads clamp to what is left.
  const uint8_t* data;
  size_t size, at = 0;
  bool starved = false;
};

unsigned DLL_CALLCONV sourceRead(void* buffer, unsigned item, unsigned count, fi_handle handle) {
  auto* s = static_cast<ByteSource*>(handle);
  if (item == 0 || count == 0) return 0;
  // The min keeps left at zero, not wrapping, when at is past the end.
  const size_t left = s->size - std::min(s->at, s->size);
  const size_t items = std::min<size_t>(count, left / item);
  // Starved is set when not even one whole item remains; with item 4 and 3 bytes left, nothing is
  // read and the read counts as starved.
  if (items == 0) {
    s->starved = true;
    return 0;
  }
  std::memcpy(buffer, s->data + s->at, items * item);
  s->at += items * item;
  return unsigned(items);
}

// The source is read-only; writes report nothing written.
unsigned DLL_CALLCONV sourceWrite(void*, unsigned, unsigned, fi_handle) { return 0; }

int DLL_CALLCONV sourceSeek(fi_handle handle, long offset, int origin) {
  auto* s = static_cast<ByteSource*>(handle);
  // Seeks past the end are allowed and then read as empty; only a negative position is refused.
  const long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? long(s->at) : long(s->size);
  if (base + offset < 0) return -1;
  s->at = size_t(base + offset);
  return 0;
}

long DLL_CALLCONV sourceTell(fi_handle handle) { return long(static_cast<ByteSource*>(handle)->at); }

// Decodes through the handle so that a read past the end is seen; a bitmap built from a starved
// read is dropped.
FIBITMAP* loadWhole(FREE_IMAGE_FORMAT fif, const uint8_t* data, size_t size) {
  FreeImageIO io{sourceRead, sourceWrite, sourceSeek, sourceTell};
  ByteSource source{data, size};
  FIBITMAP* bitmap = FreeImage_LoadFromHandle(fif, &io, &source, 0);
  if (bitmap && source.starved) {
    FreeImage_Unload(bitmap);
    return nullptr;
  }
  return bitmap;
}

}  // namespace

bool gxDecodeImageBytes(const uint8_t* data, size_t size, int format, gxDecodedImage& out, bool rejectTruncated) {
  initialiseFreeImage();
  FREE_IMAGE_FORMAT fif = FREE_IMAGE_FORMAT(format);
  FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), DWORD(size));
  if (!memory) return false;
  // FIF_UNKNOWN is -1, so the -1 of the header asks for detection here.
  if (fif == FIF_UNKNOWN) fif = FreeImage_GetFileTypeFromMemory(memory, int(size));
  bool ok = false;
  if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif)) {
    // The header first: a file that claims an enormous picture is refused before any
    // pixel memory is asked for.
    bool allowed = true;
    // Formats without header-only loading skip this check; the size is still tested after the full
    // load.
    if (FreeImage_FIFSupportsNoPixels(fif)) {
      // A header that fails to load leaves the decision to the full decode.
      if (FIBITMAP* header = FreeImage_LoadFromMemory(fif, memory, FIF_LOAD_NOPIXELS)) {
        allowed = gxCanvas::sizeAllowed(FreeImage_GetWidth(header), FreeImage_GetHeight(header));
        FreeImage_Unload(header);
      }
      // The header read moved the memory stream, so it is rewound before the full load.
      FreeImage_SeekMemory(memory, 0, SEEK_SET);
    }
    // rejectTruncated decodes the raw bytes through the handle reader, not the memory stream.
    FIBITMAP* bitmap = !allowed        ? nullptr
                       : rejectTruncated ? loadWhole(fif, data, size)
                                         : FreeImage_LoadFromMemory(fif, memory, 0);
    if (bitmap) {
      unsigned w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
      // Alpha is judged on the bitmap as loaded, because the 32-bit conversion makes every image
      // 32 bits.
      bool alpha = FreeImage_GetBPP(bitmap) == 32 || FreeImage_IsTransparent(bitmap);
      FIBITMAP* argb = gxCanvas::sizeAllowed(w, h) ? convertTo32Bits(bitmap) : nullptr;
      if (argb) {
        out.width = int(w), out.height = int(h), out.hasAlpha = alpha;
        out.pixels.resize(size_t(w) * h);
        // FreeImage keeps rows bottom-up; ours run top-down.
        for (unsigned y = 0; y < h; ++y)
          std::memcpy(&out.pixels[size_t(y) * w], FreeImage_GetScanLine(argb, int(h - 1 - y)), size_t(w) * 4);
        FreeImage_Unload(argb);
        ok = true;
      }
      FreeImage_Unload(bitmap);
    }
  }
  FreeImage_CloseMemory(memory);
  return ok;
}

bool gxSaveBMP(const gxCanvas& canvas, const std::string& programPath) {
  FILE* file = std::fopen(qd::resolvePath(programPath).c_str(), "wb");
  if (!file) return false;
  const int w = canvas.width(), h = canvas.height();
  // Rows are padded to a multiple of 4 bytes; width 5 needs 15 bytes and gets 16.
  const uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
  std::vector<uint8_t> out;
  out.reserve(54 + size_t(rowBytes) * h);
  out.push_back('B'), out.push_back('M');
  // File size, reserved field, pixel offset (14-byte file header plus 40-byte info header), then
  // the info header's size.
  putU32(out, h * rowBytes + 54);
  putU32(out, 0);
  putU32(out, 54);
  putU32(out, 40);
  putU32(out, w);
  // A positive height marks the rows as stored bottom-up.
  putU32(out, h);
  putU16(out, 1);
  putU16(out, 24);
  // Compression, image size, both resolutions and both colour counts: all zero.
  for (int i = 0; i < 6; ++i) putU32(out, 0);
  const gxSurface& s = canvas.surface();
  // Bottom row first, each pixel stored as blue, green, red.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      uint32_t argb = s.format.readARGB(s.at(x, y));
      out.push_back(uint8_t(argb)), out.push_back(uint8_t(argb >> 8)), out.push_back(uint8_t(argb >> 16));
    }
    // Zero padding up to rowBytes.
    out.resize(out.size() + rowBytes - size_t(w) * 3, 0);
  }
  std::fwrite(out.data(), 1, out.size(), file);
  std::fclose(file);
  return true;
}

bool gxSavePNG(const gxSurface& surface, const uint16_t* const* gamma, const std::string& path) {
  initialiseFreeImage();
  FIBITMAP* bitmap = FreeImage_Allocate(surface.width, surface.height, 24);
  if (!bitmap) return false;
  for (int y = 0; y < surface.height; ++y) {
    BYTE* row = FreeImage_GetScanLine(bitmap, surface.height - 1 - y);
    for (int x = 0; x < surface.width; ++x, row += 3) {
      uint32_t argb = surface.format.readARGB(surface.at(x, y));
      uint8_t r = uint8_t(argb >> 16), g = uint8_t(argb >> 8), b = uint8_t(argb);
      // Gamma entries are 16-bit, and their high byte is the 8-bit result.
      if (gamma) r = uint8_t(gamma[0][r] >> 8), g = uint8_t(gamma[1][g] >> 8), b = uint8_t(gamma[2][b] >> 8);
      row[FI_RGBA_RED] = r, row[FI_RGBA_GREEN] = g, row[FI_RGBA_BLUE] = b;
    }
  }
  // Smallest compression effort, for fast frame capture.
  bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_Z_BEST_SPEED);
  FreeImage_Unload(bitmap);
  return ok;
}
