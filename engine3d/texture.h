// Textures: frames of image data (texture canvases of the display) shared through a
// cache keyed by file and load parameters, and the per-handle settings a program gives
// them (blend, coordinate set, the 2D texture matrix).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gx/gxcanvas.h"
#include "gx/gxscene.h"

class gxGraphics;
class gxScene;

namespace e3d {

// Texture flag bits beyond the device's (gxTextureFlags in gx/gxscene.h: colour 1,
// alpha 2, masked 4, mipmapped 8, clamps 16 and 32, sphere map 64, cube map 128).
enum TextureFlag : int {
  kTextureNoManage = 256,
  kTextureSecondTable = 512,
  kTextureSurface = 0x10000,  // every texture canvas carries it
};

// The largest side a texture canvas gets: larger requests are clamped to it (a cube
// map's six faces side by side stay within the canvas limit).
inline constexpr int kMaxTextureSize = 2048;

// Frees texture canvases: the display owns them, and the scene device keeps a GL texture
// for each that must go with it.
struct CanvasOwner {
  gxGraphics* graphics = nullptr;
  gxScene* scene = nullptr;
  void free(gxCanvas* canvas);
};

// Shared image data: one per distinct load (or per CreateTexture). Its canvases go
// when the last texture using it goes.
struct TextureImage {
  std::shared_ptr<CanvasOwner> owner;
  std::string name;  // the lower-cased path of the load; empty for created textures
  int flags = 0, width = 0, height = 0, first = 0, count = 0;
  std::vector<gxCanvas*> frames;
  int cubeMode = 1;

  TextureImage() = default;
  TextureImage(const TextureImage&) = delete;
  TextureImage& operator=(const TextureImage&) = delete;
  ~TextureImage();
};

// What a texture handle designates; brushes that use the texture share it.
class Texture {
 public:
  explicit Texture(std::shared_ptr<TextureImage> image);

  const TextureImage& image() const { return *image_; }
  TextureImage& image() { return *image_; }
  int frameCount() const { return int(image_->frames.size()); }
  // The frame's canvas, or null outside the frame list.
  gxCanvas* frame(int index) const;
  int flags() const { return image_->flags; }
  // Flag 2 without 4: drawn blended by its alpha.
  bool transparent() const { return (flags() & kTexAlpha) && !(flags() & kTexMasked); }

  int blend = 2;   // 0 off, 1 alpha, 2 multiply, 3 add, 4 dot3, 5 multiply x2
  int coords = 0;  // bit 0: coordinate set 0 or 1

  // Stored as given: the commands convert (reciprocal scales, negated offsets, radians).
  void setScale(float u, float v);
  void setAngle(float radians);
  void setOffset(float u, float v);
  float uScale() const { return su_; }
  float vScale() const { return sv_; }
  float angle() const { return angle_; }
  // Null until a scale, angle or offset was set; else the 12 floats the device takes
  // (rows i, j, k, position), rebuilt only after a change.
  const float* matrix() const;

 private:
  std::shared_ptr<TextureImage> image_;
  float su_ = 1, sv_ = 1, pu_ = 0, pv_ = 0, angle_ = 0;
  bool matrixUsed_ = false;
  mutable bool matrixValid_ = false;
  mutable float matrix_[12] = {};
};

using TextureRef = std::shared_ptr<Texture>;

// Texture filters: every loaded file whose lower-cased name contains an entry's text
// gets the entry's flags.
struct TextureFilter {
  std::string match;
  int flags;
};

// The textures of one world: the load cache, the filters and the texture path.
class TextureCache {
 public:
  explicit TextureCache(gxGraphics* graphics);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The scene device whose GL textures go with the canvases (null: none yet).
  void setScene(gxScene* scene) { owner_->scene = scene; }

  // Null when not a single frame could be made.
  TextureRef create(int width, int height, int flags, int frames);
  // LoadTexture (width = height = first = count = 0), LoadAnimTexture and the loaders:
  // null when the file is missing or damaged, the strip too small or the cube image's
  // width not a multiple of 6.
  TextureRef load(const std::string& file, int flags, int width = 0, int height = 0, int first = 0, int count = 0);

  void clearFilters() { filters_.clear(); }
  void addFilter(std::string match, int flags);
  // The default: one filter ("", colour and mipmapped).
  void resetFilters();
  int filteredFlags(const std::string& file, int flags) const;

  // For the model loaders: lower-cased, with a trailing "\" when not empty.
  void setTexturePath(const std::string& path);
  const std::string& texturePath() const { return texturePath_; }

  // Texture entries made so far (ActiveTextures).
  int entriesMade() const { return entriesMade_; }
  // Live cache entries made by loading, for the tests.
  int cachedEntries() const;

 private:
  std::shared_ptr<TextureImage> find(const std::string& name, int flags, int width, int height, int first,
                                     int count);
  std::shared_ptr<TextureImage> loadImage(const std::string& path, const std::string& name, int flags, int width,
                                          int height, int first, int count);

  std::shared_ptr<CanvasOwner> owner_;
  std::vector<TextureFilter> filters_;
  std::vector<std::weak_ptr<TextureImage>> cache_;
  std::string texturePath_;
  int entriesMade_ = 0;
};

// A texture canvas: sides rounded up to powers of two and clamped to kMaxTextureSize; a
// cube map holds six square faces side by side. Null when the display cannot make it.
gxCanvas* createTextureCanvas(gxGraphics& graphics, int width, int height, int flags);
// Selects the cube face (0 to 5) that drawing on the canvas goes to.
void selectCubeFace(gxCanvas& canvas, int face);

}  // namespace e3d
