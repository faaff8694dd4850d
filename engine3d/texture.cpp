/*
 * Turns image files and size requests into texture canvases, sharing decoded loads through a cache
 * that holds only weak references. load applies the filters, tries the texture path and then the
 * given path through loadImage. loadImage first asks find for a live entry with identical name and
 * parameters; otherwise it decodes the file and cuts it into frames (cube strip, animation grid or
 * whole image) with stretch and frameFrom. Every TextureImage frees its canvases through the
 * shared CanvasOwner, so a scene set on the cache later still applies to older images.
 */
#include "texture.h"

#include <algorithm>
#include <cmath>

#include "gx/canvas_files.h"
#include "gx/gxgraphics.h"
#include "gx/gxscene.h"

namespace e3d {

namespace {

std::string lowered(std::string s) {
  // Only ASCII capitals change; other bytes pass through untouched.
  for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// The smallest power of two not below n (1 for n <= 1), at most kMaxTextureSize.
int textureSide(int n) {
  // For example, n = 300 doubles 1, 2, … 256, 512 and returns 512, while n = 5000 stops at 2048.
  int side = 1;
  while (side < n && side < kMaxTextureSize) side <<= 1;
  return side;
}

// The decoded pixel as the texture keeps it: without the alpha flag opaque; masked,
// transparent exactly where the colour is the mask colour (black).
uint32_t texel(uint32_t argb, int flags) {
  // Masking is tested first, so it wins over the alpha flag: pure black becomes 0 whatever its
  // alpha, and any other colour becomes opaque.
  if (flags & kTexMasked) return (argb & 0xFFFFFF) ? argb | 0xFF000000 : 0;
  if (!(flags & kTexAlpha)) return argb | 0xFF000000;
  return argb;
}

// Nearest-neighbour copy of the image region (sx, sy, sw, sh) into the canvas area
// (dx, dy, dw, dh).
void stretch(const gxDecodedImage& image, int sx, int sy, int sw, int sh, gxCanvas& canvas, int dx, int dy, int dw,
             int dh, int flags) {
  gxSurface& s = canvas.surface();
  for (int y = 0; y < dh; ++y) {
    // The 64-bit product keeps large sides from overflowing, and since y < dh the row stays within
    // sy..sy+sh-1; sh = 10, dh = 4 reads rows 0, 2, 5 and 7.
    const int row = sy + int(int64_t(y) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      const int col = sx + int(int64_t(x) * sw / dw);
      // Pixels are row-major with image.width as the stride.
      s.format.writeARGB(s.at(dx + x, dy + y), texel(image.pixels[size_t(row) * image.width + col], flags));
    }
  }
  canvas.changed({dx, dy, dx + dw, dy + dh});
}

gxCanvas* frameFrom(gxGraphics& g, const gxDecodedImage& image, int x, int y, int w, int h, int flags) {
  gxCanvas* c = createTextureCanvas(g, w, h, flags);
  // The canvas sides may be rounded up from w and h, so the region is scaled to fill the whole
  // power-of-two canvas.
  if (c) stretch(image, x, y, w, h, *c, 0, 0, c->width(), c->height(), flags);
  return c;
}

}  // namespace

void CanvasOwner::free(gxCanvas* canvas) {
  // The scene lets go of the canvas before the display frees it.
  if (scene) scene->releaseCanvas(canvas);
  if (graphics) graphics->freeCanvas(canvas);
}

TextureImage::~TextureImage() {
  for (gxCanvas* c : frames) owner->free(c);
}

gxCanvas* createTextureCanvas(gxGraphics& graphics, int width, int height, int flags) {
  const bool cube = flags & kTexCubeMap;
  int w = textureSide(width), h = textureSide(height);
  // Each face is the larger rounded side capped at kMaxTextureSize / 4: 300 x 100 rounds to 512 x
  // 128, giving 512-square faces.
  if (cube) w = h = std::min(std::max(w, h), kMaxTextureSize / 4);
  // Alpha or mask: ARGB 8888, which keeps the colour of an alpha-only texture; colour
  // only: the display's format.
  const int canvasFlags = flags | (flags & (kTexAlpha | kTexMasked) ? gxCanvas::kARGB : 0);
  gxCanvas* canvas = graphics.createCanvas(cube ? w * 6 : w, h, canvasFlags);
  // New cube canvases start drawing on face 1.
  if (canvas && cube) selectCubeFace(*canvas, 1);
  return canvas;
}

void selectCubeFace(gxCanvas& canvas, int face) {
  if (!(canvas.flags() & kTexCubeMap)) return;
  // The canvas is six faces wide, so its height is one face's side.
  const int side = canvas.height();
  face = std::clamp(face, 0, 5);
  canvas.setOrigin(face * side, 0);
  canvas.setViewport(face * side, 0, side, side);
}

Texture::Texture(std::shared_ptr<TextureImage> image) : image_(std::move(image)) {}

gxCanvas* Texture::frame(int index) const {
  return index >= 0 && index < frameCount() ? image_->frames[size_t(index)] : nullptr;
}

// Each setter marks the matrix as used and stale, so the next matrix() call rebuilds it.
void Texture::setScale(float u, float v) { su_ = u, sv_ = v, matrixUsed_ = true, matrixValid_ = false; }
void Texture::setAngle(float radians) { angle_ = radians, matrixUsed_ = true, matrixValid_ = false; }
void Texture::setOffset(float u, float v) { pu_ = u, pv_ = v, matrixUsed_ = true, matrixValid_ = false; }

const float* Texture::matrix() const {
  if (!matrixUsed_) return nullptr;
  if (!matrixValid_) {
    const float c = std::cos(angle_), s = std::sin(angle_);
    // Angle 0 with su = 2 gives rows {2,0,0}, {0,sv,0}, {0,0,1}, {pu,pv,0}.
    const float rows[12] = {c * su_, -s * sv_, 0, s * su_, c * sv_, 0, 0, 0, 1, pu_, pv_, 0};
    std::copy(rows, rows + 12, matrix_);
    matrixValid_ = true;
  }
  return matrix_;
}

TextureCache::TextureCache(gxGraphics* graphics) : owner_(std::make_shared<CanvasOwner>()) {
  owner_->graphics = graphics;
  resetFilters();
}

void TextureCache::addFilter(std::string match, int flags) { filters_.push_back({lowered(std::move(match)), flags}); }

void TextureCache::resetFilters() {
  filters_.clear();
  // An empty match is found in every name, so by default each load gains colour and mipmap.
  addFilter("", kTexColor | kTexMipmap);
}

int TextureCache::filteredFlags(const std::string& file, int flags) const {
  const std::string name = lowered(file);
  for (const TextureFilter& f : filters_)
    if (name.find(f.match) != std::string::npos) flags |= f.flags;
  return flags;
}

void TextureCache::setTexturePath(const std::string& path) {
  texturePath_ = lowered(path);
  // "tex" becomes "tex\"; a path already ending in "/" or "\" is kept as it is.
  if (!texturePath_.empty() && texturePath_.back() != '/' && texturePath_.back() != '\\') texturePath_ += '\\';
}

int TextureCache::cachedEntries() const {
  return int(std::count_if(cache_.begin(), cache_.end(), [](const auto& w) { return !w.expired(); }));
}

TextureRef TextureCache::create(int width, int height, int flags, int frames) {
  if (!owner_->graphics) return nullptr;
  flags |= kTextureSurface;
  if (flags & kTexMasked) flags |= kTexColor | kTexAlpha;
  auto image = std::make_shared<TextureImage>();
  image->owner = owner_;
  image->flags = flags, image->width = width, image->height = height;
  for (int i = 0; i < frames; ++i) {
    gxCanvas* c = createTextureCanvas(*owner_->graphics, width, height, flags);
    // Frame creation stops at the first failure; the texture keeps whatever frames were made, and
    // is null only if none were.
    if (!c) break;
    image->frames.push_back(c);
  }
  if (image->frames.empty()) return nullptr;
  ++entriesMade_;
  return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<TextureImage> TextureCache::find(const std::string& name, int flags, int width, int height,
                                                 int first, int count) {
  // Expired entries are pruned on each lookup, so the list does not grow with dead loads.
  std::erase_if(cache_, [](const auto& w) { return w.expired(); });
  for (const auto& weak : cache_) {
    auto e = weak.lock();
    // All parameters must match, so one file loaded with other flags or frame sizes gets its own
    // entry.
    if (e && e->name == name && e->flags == flags && e->width == width && e->height == height &&
        e->first == first && e->count == count)
      return e;
  }
  return nullptr;
}

std::shared_ptr<TextureImage> TextureCache::loadImage(const std::string& path, const std::string& name, int flags,
                                                      int width, int height, int first, int count) {
  if (auto shared = find(name, flags, width, height, first, count)) return shared;
  gxDecodedImage image;
  if (!owner_->graphics || !gxDecodeImageFile(path, image, true) || image.width <= 0 || image.height <= 0) return nullptr;
  if (!image.hasAlpha)
    for (uint32_t& p : image.pixels) p |= 0xFF000000;
  gxGraphics& g = *owner_->graphics;
  auto entry = std::make_shared<TextureImage>();
  entry->owner = owner_;
  entry->name = name, entry->flags = flags, entry->width = width, entry->height = height;
  entry->first = first, entry->count = count;
  if (flags & kTexCubeMap) {
    const int face = image.width / 6;
    // A 600-wide strip gives 100-pixel faces; 601 fails since 6 × 100 ≠ 601.
    if (face <= 0 || face * 6 != image.width) return nullptr;
    gxCanvas* c = createTextureCanvas(g, face, image.height, flags);
    if (!c) return nullptr;
    const int side = c->height();
    for (int i = 0; i < 6; ++i) stretch(image, i * face, 0, face, image.height, *c, i * side, 0, side, side, flags);
    selectCubeFace(*c, 1);
    entry->frames.push_back(c);
  } else if (width > 0 && height > 0 && first >= 0 && count > 0) {
    const int perRow = image.width / width, rows = image.height / height;
    // The grid must hold cells first..first+count-1: a 256 x 128 image with 64 x 64 frames has 4
    // per row and 8 cells, so first 5 with count 3 fits.
    if (perRow <= 0 || int64_t(perRow) * rows < int64_t(first) + count) return nullptr;
    // Starts at cell first: column first % perRow, row first / perRow.
    int x = width * (first % perRow), y = height * (first / perRow);
    for (int k = 0; k < count; ++k) {
      gxCanvas* c = frameFrom(g, image, x, y, width, height, flags);
      if (!c) break;
      entry->frames.push_back(c);
      // With a 256-wide image and 64-wide frames, x = 128 moves on to 192, while x = 192 wraps to
      // the next row because 256 < 320.
      if (image.width < x + 2 * width)
        x = 0, y += height;
      else
        x += width;
    }
  } else if (gxCanvas* c = frameFrom(g, image, 0, 0, image.width, image.height, flags)) {
    entry->frames.push_back(c);
  }
  if (entry->frames.empty()) return nullptr;
  // Only a weak reference is kept, so the entry lasts as long as some texture uses it.
  cache_.push_back(entry);
  ++entriesMade_;
  return entry;
}

TextureRef TextureCache::load(const std::string& file, int flags, int width, int height, int first, int count) {
  flags = filteredFlags(file, flags) | kTextureSurface;
  if (flags & kTexMasked) flags |= kTexColor | kTexAlpha;
  // A leading ".\" is dropped.
  std::string path = file.rfind(".\\", 0) == 0 ? file.substr(2) : file;
  std::shared_ptr<TextureImage> image;
  if (!texturePath_.empty()) {
    const size_t slash = path.find_last_of("/\\");
    // Under the texture path only the lower-cased base name is used, as both the file opened and
    // the cache key.
    const std::string base = lowered(slash == std::string::npos ? path : path.substr(slash + 1));
    image = loadImage(texturePath_ + base, texturePath_ + base, flags, width, height, first, count);
  }
  // The cache knows the lower-cased name; the file is opened as given, since the file
  // system tells cases apart.
  if (!image) image = loadImage(path, lowered(path), flags, width, height, first, count);
  return image ? std::make_shared<Texture>(std::move(image)) : nullptr;
}

}  // namespace e3d
