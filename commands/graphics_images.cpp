// Image commands: loading, creating, copying and freeing images, drawing and tiling
// them, handles, masks, transforms and the collision tests.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "gx/canvas_files.h"
#include "graphics_module.h"

namespace qd::commands::graphics {
namespace {

// Resolves a handle through the shared handle registry as an Image. The string is the error text
// for a handle that is not a live image.
Image* imageArg(int handle) { return handles().get<Image>(handle, HandleKind::Image, "Image does not exist"); }

// Checks the frame index against this image's frame count. For a 3-frame image only 0 to 2 pass;
// -1 or 3 raise. An image created with zero frames fails here even for frame 0, and so does every
// command that reads frame 0.
gxCanvas* frameArg(int handle, int frame) {
  Image* image = imageArg(handle);
  if (frame < 0 || frame >= int(image->frames.size())) raiseRuntimeError("Image frame out of range");
  return image->frames[frame];
}

// Integer halves, so a 5x3 frame gets the handle (2, 1). It only affects frames made while the
// flag is on; AutoMidHandle does not touch existing images.
void applyAutoMidHandle(gxCanvas* frame) {
  if (state().autoMidHandle) frame->setHandle(frame->width() / 2, frame->height() / 2);
}

// An image is recorded in both the handle registry and state().images. FreeImage removes it from
// both, so the two must stay in step.
int addImage(Image* image) {
  int handle = handles().add(HandleKind::Image, image);
  state().images.emplace(handle, image);
  return handle;
}

// Frees each canvas and empties the vector, so the Image is left holding no pointers to freed
// canvases.
void discardFrames(std::vector<gxCanvas*>& frames) {
  for (gxCanvas* f : frames) freeCanvas(f);
  frames.clear();
}

// Sizes beyond what a canvas may hold are a program error, not a quiet 0.
void checkSize(int width, int height) {
  // This checks one frame's dimensions only. CreateImage adds its own limit on the total across
  // all frames.
  if (!gxCanvas::sizeAllowed(width, height)) raiseRuntimeError("Image size out of range");
}

// A file that fails to load gives handle 0 rather than an error. Bad arguments to LoadAnimImage,
// by contrast, raise.
int LoadImage(qdStr* file) {
  std::string path = strTake(file);
  gxCanvas* canvas = display()->loadCanvas(path, 0);
  if (!canvas) return 0;
  applyAutoMidHandle(canvas);
  return addImage(new Image{{canvas}});
}

int LoadAnimImage(qdStr* file, int cw, int ch, int first, int count) {
  std::string path = strTake(file);
  if (count <= 0) raiseRuntimeError("Illegal frame count");
  if (first < 0) raiseRuntimeError("Illegal first frame");
  if (cw <= 0 || ch <= 0) raiseRuntimeError("Illegal frame size");
  // The strip is only a source for copying cells out. It is freed on every path after this point.
  gxCanvas* strip = display()->loadCanvas(path, gxCanvas::kSystemMemory);
  if (!strip) return 0;
  // Counts whole cells only. A 100x64 strip with 32x32 cells gives 3 across and 2 down, so 6
  // cells; the leftover 4 pixels on the right are ignored.
  int across = strip->width() / cw, down = strip->height() / ch;
  // The comparison is done in 64 bits so that first + count cannot overflow. If the strip is
  // narrower than one cell, across is 0 and the product is 0, so this raises before the modulo
  // below could divide by zero. Example: 6 cells with first 4 and count 3 needs 7, so it raises.
  if (int64_t(across) * down < int64_t(first) + count) {
    // The strip is freed first because raising leaves the function.
    display()->freeCanvas(strip);
    raiseRuntimeError("Not enough frames in bitmap");
  }
  auto* image = new Image;
  // Converts the first cell index to pixel coordinates: first 4 with 3 across gives column 1, row
  // 1, i.e. (cw, ch).
  int x = cw * (first % across), y = ch * (first / across);
  for (int i = 0; i < count; ++i) {
    gxCanvas* frame = display()->createCanvas(cw, ch, 0);
    frame->blit(0, 0, *strip, x, y, cw, ch, true);
    applyAutoMidHandle(frame);
    image->frames.push_back(frame);
    // Steps right only if a whole further cell fits, otherwise wraps to the next row. With width
    // 100 and cw 32: from x=32, 32+64=96 fits, so x becomes 64; from 64, 128 does not fit, so x
    // wraps to 0.
    if (strip->width() >= x + 2 * cw) {
      x += cw;
    } else {
      x = 0;
      y += ch;
    }
  }
  display()->freeCanvas(strip);
  return addImage(image);
}

int CreateImage(int width, int height, int frames) {
  checkSize(width, height);
  // Limits the pixels over all frames to 2^28, computed in 64 bits. 4096x4096 with 16 frames
  // passes; 17 frames raises. A negative frame count counts as 0, and the loop then creates an
  // image with no frames.
  if (int64_t(width) * height * std::max(frames, 0) > (int64_t(1) << 28)) raiseRuntimeError("Image size out of range");
  auto* image = new Image;
  for (int i = 0; i < frames; ++i) {
    gxCanvas* frame = display()->createCanvas(width, height, 0);
    applyAutoMidHandle(frame);
    image->frames.push_back(frame);
  }
  return addImage(image);
}

int CopyImage(int handle) {
  Image* source = imageArg(handle);
  auto* image = new Image;
  for (gxCanvas* f : source->frames) {
    gxCanvas* copy = display()->createCanvas(f->width(), f->height(), 0);
    // The source handle is zeroed for the blit so the whole frame lands at (0, 0) of the copy. It
    // is then restored on the source and given to the copy.
    int hx = f->handleX(), hy = f->handleY();
    f->setHandle(0, 0);
    copy->blit(0, 0, *f, 0, 0, f->width(), f->height(), true);
    f->setHandle(hx, hy);
    copy->setHandle(hx, hy);
    // The copy also takes over the source's mask colour, so it draws the same way.
    copy->setMask(f->mask());
    image->frames.push_back(copy);
  }
  return addImage(image);
}

// Freeing an image that is not live does nothing.
void FreeImage(int handle) {
  // find, unlike get, yields null instead of raising. Frames are freed before the handle and map
  // entry go, and the Image itself is deleted last.
  Image* image = handles().find<Image>(handle, HandleKind::Image);
  if (!image) return;
  discardFrames(image->frames);
  handles().remove(handle);
  state().images.erase(handle);
  delete image;
}

int SaveImage(int handle, qdStr* file, int frame) {
  std::string path = strTake(file);
  // A bad frame raises through frameArg. Only a failed save returns 0.
  return gxSaveBMP(*frameArg(handle, frame), path) ? 1 : 0;
}

void GrabImage(int handle, int x, int y, int frame) {
  gxCanvas* f = frameArg(handle, frame);
  gxCanvas* from = state().buffer;
  // The viewport is opened to the whole frame so the grab fills all of it, whatever viewport the
  // frame's buffer had before.
  f->setViewport(0, 0, f->width(), f->height());
  // Maps the program's point to buffer pixels: x plus the buffer origin minus the frame handle.
  // With x=10, origin 5 and handle 8 this gives 7. It is done in 64 bits and clamped on the next
  // line so extreme inputs do not wrap.
  int64_t sx = int64_t(x) + from->originX() - f->handleX(), sy = int64_t(y) + from->originY() - f->handleY();
  auto coord = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  f->blit(0, 0, *from, coord(sx), coord(sy), f->width(), f->height(), true);
}

// The handle lets the frame be used as a drawing buffer. It is made on first need.
int ImageBuffer(int handle, int frame) { return bufferHandle(frameArg(handle, frame)); }

void drawRect(int handle, int x, int y, int rx, int ry, int rw, int rh, int frame, bool solid) {
  gxCanvas* f = frameArg(handle, frame);
  // solid goes straight to blit. The DrawImage forms pass false and the DrawBlock forms pass true.
  state().buffer->blit(x, y, *f, rx, ry, rw, rh, solid);
}

void DrawImage(int handle, int x, int y, int frame) {
  gxCanvas* f = frameArg(handle, frame);
  state().buffer->blit(x, y, *f, 0, 0, f->width(), f->height(), false);
}
void DrawBlock(int handle, int x, int y, int frame) {
  gxCanvas* f = frameArg(handle, frame);
  state().buffer->blit(x, y, *f, 0, 0, f->width(), f->height(), true);
}
void DrawImageRect(int h, int x, int y, int rx, int ry, int rw, int rh, int frame) {
  drawRect(h, x, y, rx, ry, rw, rh, frame, false);
}
void DrawBlockRect(int h, int x, int y, int rx, int ry, int rw, int rh, int frame) {
  drawRect(h, x, y, rx, ry, rw, rh, frame, true);
}

void tile(int handle, int x, int y, int frame, bool solid) {
  gxCanvas* f = frameArg(handle, frame);
  gxCanvas* b = state().buffer;
  // Sizes and viewport extents are widened to 64 bits so the grid arithmetic below cannot overflow
  // int.
  const int64_t w = f->width(), h = f->height();
  const gxRect& vp = b->viewport();
  const int64_t vw = vp.right - vp.left, vh = vp.bottom - vp.top;
  // The grid through the place where DrawImage at (x, y) would put the frame.
  const int64_t ex = vp.left + f->handleX() - b->originX(), ey = vp.top + f->handleY() - b->originY();
  // Gives a remainder that is never negative. With size 32, d=-5 gives 27 and d=37 gives 5; d=-32
  // gives 32, which is still within the range the loops cover.
  auto phase = [](int64_t d, int64_t size) { return d < 0 ? size - (-d % size) : d % size; };
  const int64_t fx = phase(x - ex, w), fy = phase(y - ey, h);
  // Both loops start one tile before the anchor. Since the phase is between 0 and the tile size,
  // the first tile then begins at or left of and above the viewport edge. Example: vw=100 and w=32
  // draws columns i=-1 to 3, which is five tiles.
  for (int64_t j = -1; j * h < vh; ++j)
    for (int64_t i = -1; i * w < vw; ++i)
      b->blit(int(ex + fx + i * w), int(ey + fy + j * h), *f, 0, 0, int(w), int(h), solid);
}
void TileImage(int handle, int x, int y, int frame) { tile(handle, x, y, frame, false); }
void TileBlock(int handle, int x, int y, int frame) { tile(handle, x, y, frame, true); }

void MaskImage(int handle, int r, int g, int b) {
  // Packs the components as 0x00RRGGBB, so (255, 0, 128) becomes 0xFF0080. Every frame gets the
  // same mask.
  uint32_t argb = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  for (gxCanvas* f : imageArg(handle)->frames) f->setMask(argb);
}

void HandleImage(int handle, int x, int y) {
  for (gxCanvas* f : imageArg(handle)->frames) f->setHandle(x, y);
}
void MidHandle(int handle) {
  // Each frame is centred on its own size, unlike HandleImage, which sets one point on all frames.
  for (gxCanvas* f : imageArg(handle)->frames) f->setHandle(f->width() / 2, f->height() / 2);
}
void AutoMidHandle(int enable) { state().autoMidHandle = enable != 0; }
// All four size and handle queries read frame 0 only.
int ImageWidth(int handle) { return frameArg(handle, 0)->width(); }
int ImageHeight(int handle) { return frameArg(handle, 0)->height(); }
int ImageXHandle(int handle) { return frameArg(handle, 0)->handleX(); }
int ImageYHandle(int handle) { return frameArg(handle, 0)->handleY(); }

void transformImage(Image* image, float a, float b, float c, float d) {
  // The frames are freed and replaced below. If the current buffer is one of them, drawing is
  // moved to the front buffer first so the buffer never points at a freed canvas.
  if (std::find(image->frames.begin(), image->frames.end(), state().buffer) != image->frames.end())
    setBuffer(display()->front());
  for (gxCanvas*& f : image->frames) {
    // The filter flag is whatever TFormFilter last set; it starts true.
    gxCanvas* result = display()->transformCanvas(*f, a, b, c, d, state().filter);
    // If a later frame fails, earlier frames stay transformed.
    if (!result) raiseRuntimeError("Image size out of range");
    // f is a reference into the vector, so each result takes its frame's slot and frame order is
    // kept.
    freeCanvas(f);
    f = result;
  }
}

void ScaleImage(int handle, float xs, float ys) { transformImage(imageArg(handle), xs, 0, 0, ys); }
void ResizeImage(int handle, float w, float h) {
  gxCanvas* f = frameArg(handle, 0);
  // Scale factors come from frame 0 and are applied to every frame. A 64-wide image resized to 128
  // scales by 2.0.
  transformImage(imageArg(handle), w / float(f->width()), 0, 0, h / float(f->height()));
}
void RotateImage(int handle, float angle) {
  // The constant converts degrees to radians, and the angle is negated. For 90 degrees the matrix
  // becomes (0, 1, -1, 0).
  float t = -angle * 0.017453292f;
  transformImage(imageArg(handle), std::cos(t), -std::sin(t), std::sin(t), std::cos(t));
}
void TFormImage(int handle, float a, float b, float c, float d) { transformImage(imageArg(handle), a, b, c, d); }
void TFormFilter(int enable) { state().filter = enable != 0; }

// The Overlap forms always use frame 0 and pass true to the collide test. The Collide forms take
// frame numbers and pass false.
int ImagesOverlap(int i1, int x1, int y1, int i2, int x2, int y2) {
  gxCanvas* a = frameArg(i1, 0);
  return a->collide(x1, y1, *frameArg(i2, 0), x2, y2, true) ? 1 : 0;
}
int ImagesCollide(int i1, int x1, int y1, int f1, int i2, int x2, int y2, int f2) {
  gxCanvas* a = frameArg(i1, f1);
  return a->collide(x1, y1, *frameArg(i2, f2), x2, y2, false) ? 1 : 0;
}
int RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  // Treats rectangles as half-open and sums in 64 bits. Touching edges do not overlap: (0,0,10,10)
  // against (10,0,5,5) fails on 10 < 10 and returns 0.
  return int64_t(x2) < int64_t(x1) + w1 && int64_t(x1) < int64_t(x2) + w2 && int64_t(y2) < int64_t(y1) + h1 &&
         int64_t(y1) < int64_t(y2) + h2;
}
int ImageRectOverlap(int i, int x, int y, int rx, int ry, int rw, int rh) {
  return frameArg(i, 0)->rectCollide(x, y, rx, ry, rw, rh, true) ? 1 : 0;
}
int ImageRectCollide(int i, int x, int y, int frame, int rx, int ry, int rw, int rh) {
  return frameArg(i, frame)->rectCollide(x, y, rx, ry, rw, rh, false) ? 1 : 0;
}

// The sigil before each name matches the function's return type: % for int, $ for string, # for
// float, none for void. Sigils before parameters give their types, and =value gives a default.
const SymbolEntry kImageSymbols[] = {
    {"%LoadImage$bmpfile", QD_COMMAND(LoadImage)},
    {"%LoadAnimImage$bmpfile%cellwidth%cellheight%first%count", QD_COMMAND(LoadAnimImage)},
    {"%CreateImage%width%height%frames=1", QD_COMMAND(CreateImage)},
    {"%CopyImage%image", QD_COMMAND(CopyImage)},
    {"FreeImage%image", QD_COMMAND(FreeImage)},
    {"%SaveImage%image$bmpfile%frame=0", QD_COMMAND(SaveImage)},
    {"GrabImage%image%x%y%frame=0", QD_COMMAND(GrabImage)},
    {"%ImageBuffer%image%frame=0", QD_COMMAND(ImageBuffer)},
    {"DrawImage%image%x%y%frame=0", QD_COMMAND(DrawImage)},
    {"DrawBlock%image%x%y%frame=0", QD_COMMAND(DrawBlock)},
    {"DrawImageRect%image%x%y%rect_x%rect_y%rect_width%rect_height%frame=0", QD_COMMAND(DrawImageRect)},
    {"DrawBlockRect%image%x%y%rect_x%rect_y%rect_width%rect_height%frame=0", QD_COMMAND(DrawBlockRect)},
    {"TileImage%image%x=0%y=0%frame=0", QD_COMMAND(TileImage)},
    {"TileBlock%image%x=0%y=0%frame=0", QD_COMMAND(TileBlock)},
    {"MaskImage%image%red%green%blue", QD_COMMAND(MaskImage)},
    {"HandleImage%image%x%y", QD_COMMAND(HandleImage)},
    {"MidHandle%image", QD_COMMAND(MidHandle)},
    {"AutoMidHandle%enable", QD_COMMAND(AutoMidHandle)},
    {"%ImageWidth%image", QD_COMMAND(ImageWidth)},
    {"%ImageHeight%image", QD_COMMAND(ImageHeight)},
    {"%ImageXHandle%image", QD_COMMAND(ImageXHandle)},
    {"%ImageYHandle%image", QD_COMMAND(ImageYHandle)},
    {"ScaleImage%image#xscale#yscale", QD_COMMAND(ScaleImage)},
    {"ResizeImage%image#width#height", QD_COMMAND(ResizeImage)},
    {"RotateImage%image#angle", QD_COMMAND(RotateImage)},
    {"TFormImage%image#a#b#c#d", QD_COMMAND(TFormImage)},
    {"TFormFilter%enable", QD_COMMAND(TFormFilter)},
    {"%ImagesOverlap%image1%x1%y1%image2%x2%y2", QD_COMMAND(ImagesOverlap)},
    {"%ImagesCollide%image1%x1%y1%frame1%image2%x2%y2%frame2", QD_COMMAND(ImagesCollide)},
    {"%RectsOverlap%x1%y1%width1%height1%x2%y2%width2%height2", QD_COMMAND(RectsOverlap)},
    {"%ImageRectOverlap%image%x%y%rect_x%rect_y%rect_width%rect_height", QD_COMMAND(ImageRectOverlap)},
    {"%ImageRectCollide%image%x%y%frame%rect_x%rect_y%rect_width%rect_height", QD_COMMAND(ImageRectCollide)},
};

}  // namespace

std::span<const SymbolEntry> imageSymbols() { return kImageSymbols; }

}  // namespace qd::commands::graphics
