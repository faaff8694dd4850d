// Writes a 4 x 1 PNG in every form FreeImage writes, for the image-loading tests:
// palettes of 2, 16 and 256 colours, 8- and 16-bit grey, 8- and 16-bit RGB and RGBA.
// Grey files hold the levels 0, 85, 170, 255; colour files pixel x = (level x,
// level 3-x, level x+1 mod 4). Usage: make_images FOLDER
#include <FreeImage.h>

#include <cstdio>
#include <string>

namespace {

// The levels are even steps of 85 across 0..255.
const BYTE kLevel[4] = {0, 85, 170, 255};

// RGBQUAD holds blue, green, red, then reserved. For x = 0 this is red 0, green 255, blue 85.
RGBQUAD colour(int x) { return {kLevel[(x + 1) % 4], kLevel[3 - x], kLevel[x], 255}; }  // blue, green, red

FIBITMAP* palette(int bpp) {
  FIBITMAP* image = FreeImage_Allocate(4, 1, bpp);
  RGBQUAD* entries = FreeImage_GetPalette(image);
  for (int x = 0; x < 4; ++x) {
    // At 1 bit, pixels 0 and 1 use index 0 and pixels 2 and 3 use index 1, giving black, black,
    // white, white. At 4 and 8 bits, entry x holds colour(x).
    BYTE index = BYTE(bpp == 1 ? x / 2 : x);
    if (bpp > 1) entries[index] = colour(x);
    FreeImage_SetPixelIndex(image, unsigned(x), 0, &index);
  }
  if (bpp == 1) entries[0] = {0, 0, 0, 0}, entries[1] = {255, 255, 255, 0};
  return image;
}

// An identity grey ramp makes each stored byte its own grey level, so the scan line takes the
// levels directly.
FIBITMAP* grey8() {
  FIBITMAP* image = FreeImage_Allocate(4, 1, 8);
  RGBQUAD* entries = FreeImage_GetPalette(image);
  for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
  for (int x = 0; x < 4; ++x) FreeImage_GetScanLine(image, 0)[x] = kLevel[x];
  return image;
}

FIBITMAP* grey16() {
  FIBITMAP* image = FreeImage_AllocateT(FIT_UINT16, 4, 1);
  auto* row = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(image, 0));
  // Multiplying by 257 copies the byte into both halves: 85 becomes 21845 and 255 becomes 65535.
  for (int x = 0; x < 4; ++x) row[x] = uint16_t(kLevel[x] * 257);
  return image;
}

// At 32 bits, the 255 in colour's last field is written as opaque alpha.
FIBITMAP* true8(int bpp) {
  FIBITMAP* image = FreeImage_Allocate(4, 1, bpp);
  for (int x = 0; x < 4; ++x) {
    RGBQUAD c = colour(x);
    FreeImage_SetPixelColor(image, unsigned(x), 0, &c);
  }
  return image;
}

template <class Pixel>
FIBITMAP* true16(FREE_IMAGE_TYPE type) {
  FIBITMAP* image = FreeImage_AllocateT(type, 4, 1);
  auto* row = reinterpret_cast<Pixel*>(FreeImage_GetScanLine(image, 0));
  for (int x = 0; x < 4; ++x) {
    const RGBQUAD c = colour(x);
    Pixel p{};
    p.red = WORD(c.rgbRed * 257), p.green = WORD(c.rgbGreen * 257), p.blue = WORD(c.rgbBlue * 257);
    // Only FIRGBA16 is 8 bytes (four WORDs), so only it gets an alpha, set to opaque.
    if constexpr (sizeof(Pixel) == 8) p.alpha = 0xFFFF;
    row[x] = p;
  }
  return image;
}

struct Form {
  const char* name;
  FIBITMAP* (*make)();
};

const Form kForms[] = {
    {"palette1", [] { return palette(1); }},
    {"palette4", [] { return palette(4); }},
    {"palette8", [] { return palette(8); }},
    {"grey8", grey8},
    {"grey16", grey16},
    {"rgb8", [] { return true8(24); }},
    {"rgba8", [] { return true8(32); }},
    {"rgb16", [] { return true16<FIRGB16>(FIT_RGB16); }},
    {"rgba16", [] { return true16<FIRGBA16>(FIT_RGBA16); }},
};

}  // namespace

// Exits with 2 on a wrong argument count. Otherwise it tries every form even after a failure and
// exits with 1 if any form could not be made or saved.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FreeImage_Initialise(FALSE);
  int failures = 0;
  for (const Form& form : kForms) {
    FIBITMAP* image = form.make();
    const std::string path = std::string(argv[1]) + "/" + form.name + ".png";
    if (!image || !FreeImage_Save(FIF_PNG, image, path.c_str(), PNG_DEFAULT)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
    // A created image is freed whether or not it was saved.
    if (image) FreeImage_Unload(image);
  }
  FreeImage_DeInitialise();
  return failures ? 1 : 0;
}
