// Graphics commands on canvases: origin, viewport, colours, the primitives, pixel
// access, block copies, locking and whole-buffer files.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "gx/canvas_files.h"
#include "graphics_module.h"

namespace qd::commands::graphics {
namespace {

// Every drawing command acts on the buffer last chosen through setBuffer; it is never null while a
// display is open.
gxCanvas* current() { return state().buffer; }
// Colours from components are not masked: out-of-range values run into the next channel.
uint32_t rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

void Origin(int x, int y) { current()->setOrigin(x, y); }
void Viewport(int x, int y, int w, int h) { current()->setViewport(x, y, w, h); }

// Stored in the module's state too, so setBuffer applies it to the next buffer. Color 255,128,0
// gives 0x00FF8000: rgb adds no alpha, unlike the 0xFFFFFFFF reset value.
void Color(int r, int g, int b) {
  state().color = rgb(r, g, b);
  current()->setColor(state().color);
}

void ClsColor(int r, int g, int b) {
  state().clsColor = rgb(r, g, b);
  current()->setClsColor(state().clsColor);
}

// Uses the pixel's value as the drawing colour and stores it like Color does.
void GetColor(int x, int y) {
  state().color = current()->getPixel(x, y);
  current()->setColor(state().color);
}

// Reads the canvas's colour, not the stored one: 0x00FF8000 gives 255, 128 and 0 from these three.
int ColorRed() { return current()->color() >> 16 & 255; }
int ColorGreen() { return current()->color() >> 8 & 255; }
int ColorBlue() { return current()->color() & 255; }

void Cls() { current()->cls(); }
void Plot(int x, int y) { current()->plot(x, y); }
void Line(int x1, int y1, int x2, int y2) { current()->line(x1, y1, x2, y2); }
void Rect(int x, int y, int w, int h, int solid) { current()->rect(x, y, w, h, solid != 0); }
void Oval(int x, int y, int w, int h, int solid) { current()->oval(x, y, w, h, solid != 0); }

// Both buffers are resolved before the copy, so an unknown handle raises before anything is drawn;
// blit takes destination coordinates first.
void CopyRect(int sx, int sy, int w, int h, int dx, int dy, int src, int dest) {
  gxCanvas* from = bufferArg(src);
  gxCanvas* to = bufferArg(dest);
  to->blit(dx, dy, *from, sx, sy, w, h, true);
}

void LockBuffer(int buffer) { bufferArg(buffer)->lock(); }
void UnlockBuffer(int buffer) { bufferArg(buffer)->unlock(); }
int ReadPixel(int x, int y, int buffer) { return int(bufferArg(buffer)->getPixel(x, y)); }
void WritePixel(int x, int y, int argb, int buffer) { bufferArg(buffer)->setPixel(x, y, uint32_t(argb)); }
int ReadPixelFast(int x, int y, int buffer) { return int(bufferArg(buffer)->getPixelFast(x, y)); }
void WritePixelFast(int x, int y, int argb, int buffer) { bufferArg(buffer)->setPixelFast(x, y, uint32_t(argb)); }

void CopyPixel(int sx, int sy, int src, int dx, int dy, int dest) {
  gxCanvas* from = bufferArg(src);
  bufferArg(dest)->copyPixel(dx, dy, *from, sx, sy);
}

void CopyPixelFast(int sx, int sy, int src, int dx, int dy, int dest) {
  gxCanvas* from = bufferArg(src);
  bufferArg(dest)->copyPixelFast(dx, dy, *from, sx, sy);
}

// Returns 1 when the BMP was written and 0 otherwise.
int SaveBuffer(int buffer, qdStr* file) {
  std::string path = strTake(file);
  return gxSaveBMP(*bufferArg(buffer), path) ? 1 : 0;
}

// The file is scaled to the target's size with the module's filter: a 320x240 file into a 640x480
// buffer gives factors 2.0 and 2.0. Both temporary canvases are freed, and on a failed load or
// scale the target is left as it was.
int LoadBuffer(int buffer, qdStr* file) {
  std::string path = strTake(file);
  gxCanvas* target = bufferArg(buffer);
  gxCanvas* loaded = display()->loadCanvas(path, 0);
  if (!loaded) return 0;
  gxCanvas* scaled = display()->transformCanvas(*loaded, float(target->width()) / float(loaded->width()), 0, 0,
                                                float(target->height()) / float(loaded->height()), state().filter);
  display()->freeCanvas(loaded);
  if (!scaled) return 0;
  int ox = target->originX(), oy = target->originY();
  // The origin is zeroed for the copy, so the image lands at the canvas's top-left, and restored
  // after.
  target->setOrigin(0, 0);
  target->blit(0, 0, *scaled, 0, 0, scaled->width(), scaled->height(), true);
  target->setOrigin(ox, oy);
  display()->freeCanvas(scaled);
  return 1;
}

const SymbolEntry kDrawingSymbols[] = {
    {"Origin%x%y", QD_COMMAND(Origin)},
    {"Viewport%x%y%width%height", QD_COMMAND(Viewport)},
    {"Color%red%green%blue", QD_COMMAND(Color)},
    {"ClsColor%red%green%blue", QD_COMMAND(ClsColor)},
    {"GetColor%x%y", QD_COMMAND(GetColor)},
    {"%ColorRed", QD_COMMAND(ColorRed)},
    {"%ColorGreen", QD_COMMAND(ColorGreen)},
    {"%ColorBlue", QD_COMMAND(ColorBlue)},
    {"Cls", QD_COMMAND(Cls)},
    {"Plot%x%y", QD_COMMAND(Plot)},
    {"Line%x1%y1%x2%y2", QD_COMMAND(Line)},
    {"Rect%x%y%width%height%solid=1", QD_COMMAND(Rect)},
    {"Oval%x%y%width%height%solid=1", QD_COMMAND(Oval)},
    {"CopyRect%source_x%source_y%width%height%dest_x%dest_y%src_buffer=0%dest_buffer=0", QD_COMMAND(CopyRect)},
    {"LockBuffer%buffer=0", QD_COMMAND(LockBuffer)},
    {"UnlockBuffer%buffer=0", QD_COMMAND(UnlockBuffer)},
    {"%ReadPixel%x%y%buffer=0", QD_COMMAND(ReadPixel)},
    {"WritePixel%x%y%argb%buffer=0", QD_COMMAND(WritePixel)},
    {"%ReadPixelFast%x%y%buffer=0", QD_COMMAND(ReadPixelFast)},
    {"WritePixelFast%x%y%argb%buffer=0", QD_COMMAND(WritePixelFast)},
    {"CopyPixel%src_x%src_y%src_buffer%dest_x%dest_y%dest_buffer=0", QD_COMMAND(CopyPixel)},
    {"CopyPixelFast%src_x%src_y%src_buffer%dest_x%dest_y%dest_buffer=0", QD_COMMAND(CopyPixelFast)},
    {"%SaveBuffer%buffer$bmpfile", QD_COMMAND(SaveBuffer)},
    {"%LoadBuffer%buffer$bmpfile", QD_COMMAND(LoadBuffer)},
};

}  // namespace

// A view of the table, for the module's link function to register.
std::span<const SymbolEntry> drawingSymbols() { return kDrawingSymbols; }

}  // namespace qd::commands::graphics
