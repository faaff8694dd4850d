// gxFont: a bitmap font built once from a system font (fontconfig finds the family,
// FreeType rasterises it with anti-aliasing). Character codes are the 8-bit Windows
// Latin-1 set; a code outside the font's range stands for the default character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class gxCanvas;

class gxFont {
 public:
  enum Style { kBold = 1, kItalic = 2, kUnderline = 4 };
  static constexpr int kFirstChar = 32, kEndChar = 256, kDefaultChar = 127;

  // A font by face name or font file ("x.ttf"); null when no face can be built.
  static gxFont* load(const std::string& name, int height, int style);
  ~gxFont();

  int height() const { return height_; }
  // The cell height, in 1/64 pixels, the face was scaled for: the height asked for, or
  // less when the face's glyphs would not fit a cell of that height.
  int scaledCell() const { return scaledCell_; }
  int width() const { return maxWidth_; }  // the widest advance
  int advance(unsigned char code) const { return glyphs_[index(code)].advance; }
  int stringWidth(const std::string& text) const;
  bool covers(int code) const { return code >= kFirstChar && code < kEndChar; }
  // Draws text with its top-left at (x, y) plus the canvas origin, clipped to the
  // viewport, in the colour given as the canvas's pixel value.
  void draw(gxCanvas& canvas, int x, int y, const std::string& text, uint32_t colorPixel) const;

 private:
  struct Glyph {
    int advance = 0;
    size_t offset = 0;  // first coverage byte of the cell: advance x height bytes
  };
  gxFont() = default;
  static int index(unsigned char code) { return code >= kFirstChar ? code - kFirstChar : kDefaultChar - kFirstChar; }

  int height_ = 0, maxWidth_ = 0, scaledCell_ = 0;
  std::vector<Glyph> glyphs_;
  std::vector<uint8_t> coverage_;  // every cell, 0 (background) to 255 (ink)
};
