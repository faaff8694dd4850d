// Glyph cells against FreeType's own rendering of the same faces: at the size a font was
// scaled for, every glyph keeps all its ink within the face's ascent and descent, and
// the font is never made smaller than it has to be.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gx/gxcanvas.h"
#include "gx/gxfont.h"

namespace {

struct Case {
  const char* file;
  int height;
};

const std::string kLiberation = "/usr/share/fonts/truetype/liberation/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

const Case kCases[] = {
    {"LiberationSans-Regular.ttf", 8},  {"LiberationSans-Regular.ttf", 12}, {"LiberationSans-Regular.ttf", 24},
    {"LiberationSans-Bold.ttf", 24},    {"LiberationSerif-Regular.ttf", 13}, {"LiberationSerif-Regular.ttf", 24},
    {"LiberationMono-Regular.ttf", 16}, {"DejaVuSans.ttf", 11},              {"DejaVuSans.ttf", 24},
    {"DejaVuSerif-Italic.ttf", 20},
};

std::string pathOf(const std::string& file) { return (file.rfind("DejaVu", 0) == 0 ? kDejaVu : kLiberation) + file; }

// Ink FreeType renders for a character: all of it, and the part in rows that lie within
// the face's ascent and descent (rounded out to whole rows).
void referenceInk(FT_Face face, int code, long& total, long& inside) {
  total = inside = 0;
  ASSERT_EQ(FT_Load_Char(face, FT_ULong(code), FT_LOAD_DEFAULT), 0);
  ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
  const FT_Long scale = face->size->metrics.y_scale;
  const int ascent = int((FT_MulFix(face->ascender, scale) + 63) >> 6);
  const int descent = int((FT_MulFix(-face->descender, scale) + 63) >> 6);
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const int rowTop = face->glyph->bitmap_top - int(r);  // above the baseline
    long row = 0;
    for (unsigned c = 0; c < bitmap.width; ++c) row += bitmap.buffer[ptrdiff_t(r) * bitmap.pitch + c];
    total += row;
    if (rowTop <= ascent && rowTop - 1 >= -descent) inside += row;
  }
}

TEST(FontCells, GlyphsKeepTheirInkWithinTheCell) {
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.height));
    const std::string path = pathOf(c.file);
    std::unique_ptr<gxFont> font(gxFont::load(path, c.height, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height(), c.height);
    // Smaller than asked only as far as the hinted sizes force: less than two pixels.
    EXPECT_GT(font->scaledCell(), (c.height - 2) * 64);
    EXPECT_LE(font->scaledCell(), c.height * 64);

    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_CELL, 0, font->scaledCell(), 0, 0};
    ASSERT_EQ(FT_Request_Size(face, &request), 0);
    gxCanvas canvas(std::make_shared<gxSurface>(font->width() + 4, c.height, PixelFormat::xrgb8888()), 0, font.get());
    for (int code = 33; code < 127; ++code) {
      canvas.surface().pixels.assign(canvas.surface().pixels.size(), 0);
      font->draw(canvas, 0, 0, std::string(1, char(code)), 0xFFFFFF);
      long drawn = 0;
      for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) drawn += canvas.surface().at(x, y)[2];  // red
      long total, inside;
      referenceInk(face, code, total, inside);
      EXPECT_GE(drawn, inside) << "'" << char(code) << "' lost ink within the face's ascent and descent";
      EXPECT_LE(drawn, total) << "'" << char(code) << "'";
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

}  // namespace
