// gxFont: finding faces with fontconfig, rasterising cells with FreeType, and drawing
// runs of text by coverage.
#include "gxfont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "gxcanvas.h"
#include "os/path_resolve.h"

namespace {

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// Codes 0x80..0x9F of the Windows Latin-1 set; the rest of 0xA0..0xFF is Unicode's.
const uint16_t kWindows1252High[32] = {
    0x20AC, 0x007F, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x007F, 0x017D, 0x007F, 0x007F, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x007F, 0x017E, 0x0178};

uint32_t unicodeOf(int code) { return code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : uint32_t(code); }

struct FaceFile {
  std::string path;
  int index = 0;
  bool bold = false, italic = false;  // what the file itself provides
};

bool isFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The best installed face for a family name; fontconfig substitutes a default family
// for names it does not know, so a missing font falls back instead of failing.
bool findFace(const std::string& family, int style, FaceFile& out) {
  static const bool ready = FcInit();
  if (!ready) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & gxFont::kBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & gxFont::kItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    out.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    out.bold = weight >= FC_WEIGHT_DEMIBOLD;
    out.italic = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return ok;
}

// A name with "." names a font file, found by the path resolver as every file is; when
// that file is not there, its name without folder and extension is taken as the family.
bool resolve(const std::string& name, int style, FaceFile& out) {
  if (name.find('.') == std::string::npos) return findFace(name, style, out);
  const std::string path = qd::resolvePath(name);
  if (isFile(path)) {
    out.path = path;
    return true;
  }
  std::string stem = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  stem = stem.substr(0, stem.rfind('.'));
  return findFace(stem, style, out);
}


// One glyph as FreeType rasterised it, kept until the cells are laid out.
struct Raster {
  int advance = 0, shift = 0, left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> coverage;  // width x rows
};

// Rasterises the font's characters at the face's current size.
std::vector<Raster> rasterise(FT_Face face, int style, const FaceFile& file) {
  std::vector<Raster> out(gxFont::kEndChar - gxFont::kFirstChar);
  for (int code = gxFont::kFirstChar; code < gxFont::kEndChar; ++code) {
    Raster& g = out[size_t(code - gxFont::kFirstChar)];
    if (FT_Load_Char(face, unicodeOf(code), FT_LOAD_DEFAULT) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    if ((style & gxFont::kBold) && !file.bold) FT_GlyphSlot_Embolden(slot);
    if ((style & gxFont::kItalic) && !file.italic) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A glyph reaching left of its origin is shifted right and widens the cell; one
    // reaching past its advance widens it too.
    g.shift = std::max(0, -slot->bitmap_left);
    g.advance = int((slot->advance.x + 32) >> 6) + g.shift;
    g.advance = std::max(g.advance, g.shift + slot->bitmap_left + int(bitmap.width));
    g.left = g.shift + slot->bitmap_left;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    g.top = slot->bitmap_top;
    g.width = int(bitmap.width);
    g.rows = int(bitmap.rows);
    g.coverage.resize(size_t(g.width) * size_t(g.rows));
    for (int r = 0; r < g.rows; ++r)
      std::copy_n(bitmap.buffer + ptrdiff_t(r) * bitmap.pitch, g.width, g.coverage.data() + size_t(r) * g.width);
  }
  return out;
}

// Rows of ink above and below the baseline that lie within the face's own ascent and
// descent at its current size (ink beyond them may be clipped).
void inkRows(FT_Face face, const std::vector<Raster>& glyphs, int& above, int& below) {
  const FT_Long scale = face->size->metrics.y_scale;
  const int ascent = int((FT_MulFix(face->ascender, scale) + 63) >> 6);
  const int descent = int((FT_MulFix(-face->descender, scale) + 63) >> 6);
  above = below = 0;
  for (const Raster& g : glyphs) {
    if (!g.rows) continue;
    above = std::max(above, std::min(g.top, ascent));
    below = std::max(below, std::min(g.rows - g.top, descent));
  }
}

}  // namespace

gxFont::~gxFont() = default;

gxFont* gxFont::load(const std::string& name, int height, int style) {
  // Heights as a font dialog gives them; a negative height asks for the character size.
  bool nominal = height < 0;
  int size = height == 0 ? 12 : std::abs(height);
  if (size > 512 || !library()) return nullptr;
  FaceFile file;
  if (!resolve(name, style, file)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library(), file.path.c_str(), file.index, &face) != 0) return nullptr;
  const bool byCell = !nominal && FT_IS_SCALABLE(face);
  // A cell height is the height of every glyph's cell. Drivers that hint round the
  // pixel size, up as often as down, so the face can come out taller than the cell;
  // it is then asked for again a quarter pixel smaller until its ink fits.
  std::vector<Raster> glyphs;
  int above = 0, below = 0, H = 0;
  FT_Long request = FT_Long(size) * 64;
  for (;; request -= 16) {
    FT_Size_RequestRec sizeRequest{nominal ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_CELL, 0, request, 0, 0};
    if ((FT_IS_SCALABLE(face) ? FT_Request_Size(face, &sizeRequest) : FT_Select_Size(face, 0)) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    H = byCell ? size : std::max(1, int((metrics.ascender - metrics.descender + 63) >> 6));
    glyphs = rasterise(face, style, file);
    inkRows(face, glyphs, above, below);
    if (!byCell || above + below <= H || request <= 64) break;
  }
  const FT_Size_Metrics& metrics = face->size->metrics;
  // The baseline at the face's ascender, raised when the descent would not fit below.
  const int baseline = std::min(int((metrics.ascender + 32) >> 6), H - below);
  int underlineRow = -1, underlineRows = 0;
  if (style & kUnderline) {
    double scale = double(metrics.y_scale) / 65536.0 / 64.0;
    underlineRow = baseline - int(std::lround(face->underline_position * scale));
    underlineRows = std::max(1, int(std::lround(face->underline_thickness * scale)));
  }
  auto* font = new gxFont;
  font->height_ = H;
  font->scaledCell_ = int(request);
  font->glyphs_.resize(kEndChar - kFirstChar);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Raster& r = glyphs[i];
    Glyph& g = font->glyphs_[i];
    g.advance = r.advance;
    g.offset = font->coverage_.size();
    const int cellWidth = g.advance;
    font->coverage_.resize(g.offset + size_t(cellWidth) * H, 0);
    uint8_t* cell = font->coverage_.data() + g.offset;
    for (int row = 0; row < r.rows; ++row) {
      const int y = baseline - r.top + row;
      if (y < 0 || y >= H) continue;
      for (int c = 0; c < r.width; ++c) {
        const int x = r.left + c;
        if (x >= 0 && x < cellWidth) cell[size_t(y) * cellWidth + x] = r.coverage[size_t(row) * r.width + c];
      }
    }
    for (int y = underlineRow; y >= 0 && y < underlineRow + underlineRows && y < H; ++y)
      std::fill_n(cell + size_t(y) * cellWidth, cellWidth, uint8_t(255));
    font->maxWidth_ = std::max(font->maxWidth_, g.advance);
  }
  FT_Done_Face(face);
  return font;
}

int gxFont::stringWidth(const std::string& text) const {
  int w = 0;
  for (unsigned char c : text) w += advance(c);
  return w;
}

void gxFont::draw(gxCanvas& canvas, int x, int y, const std::string& text, uint32_t colorPixel) const {
  const gxRect& vp = canvas.viewport();
  int64_t px = int64_t(x) + canvas.originX(), py = int64_t(y) + canvas.originY();
  if (py >= vp.bottom || py + height_ <= vp.top || px >= vp.right) return;
  const PixelFormat& f = canvas.format();
  // Black text would vanish under a black mask colour; it is drawn near-black instead.
  uint32_t argb = f.toARGB(colorPixel);
  if ((argb & 0xFFFFFF) == 0) argb = 0xFF000010;
  const uint32_t ink = f.fromARGB(argb);
  const int bpp = f.bytesPerPixel();
  gxSurface& s = canvas.surface();

  size_t i = 0;
  while (i < text.size() && px + advance(uint8_t(text[i])) <= vp.left) px += advance(uint8_t(text[i++]));
  const int64_t runLeft = px;
  for (; i < text.size() && px < vp.right; ++i) {
    const Glyph& g = glyphs_[index(uint8_t(text[i]))];
    const uint8_t* cell = coverage_.data() + g.offset;
    int64_t x0 = std::max<int64_t>(px, vp.left), x1 = std::min<int64_t>(px + g.advance, vp.right);
    int64_t y0 = std::max<int64_t>(py, vp.top), y1 = std::min<int64_t>(py + height_, vp.bottom);
    for (int64_t yy = y0; yy < y1; ++yy) {
      const uint8_t* cov = cell + size_t(yy - py) * g.advance;
      uint8_t* dst = s.at(int(x0), int(yy));
      for (int64_t xx = x0; xx < x1; ++xx, dst += bpp) {
        unsigned c = cov[xx - px];
        if (c == 0) continue;
        if (c == 255) {
          f.writeRaw(dst, ink);
          continue;
        }
        uint32_t d = f.toARGB(f.readRaw(dst)), out = 0xFF000000;
        for (int shiftBits = 0; shiftBits < 24; shiftBits += 8) {
          int dc = int(d >> shiftBits & 255), ac = int(argb >> shiftBits & 255);
          out |= uint32_t(dc + ((ac - dc) * int(c) + 127) / 255) << shiftBits;
        }
        f.writeRaw(dst, f.fromARGB(out));
      }
    }
    px += g.advance;
  }
  gxRect changed{int(std::max<int64_t>(runLeft, vp.left)), int(std::max<int64_t>(py, vp.top)),
                 int(std::min<int64_t>(px, vp.right)), int(std::min<int64_t>(py + height_, vp.bottom))};
  if (!changed.empty()) canvas.changed(changed);
}
