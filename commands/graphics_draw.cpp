// Graphics commands on canvases: origin, viewport, colours, the primitives, pixel
// access, block copies, locking and whole-buffer files.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "gx/canvas_files.h"
#include "graphics_module.h"

namespace qd::gfx {
namespace {

gxCanvas* current() { return state().buffer; }
// Colours from components are not masked: out-of-range values run into the next channel.
uint32_t rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

void bbOrigin(int x, int y) { current()->setOrigin(x, y); }
void bbViewport(int x, int y, int w, int h) { current()->setViewport(x, y, w, h); }

void bbColor(int r, int g, int b) {
  state().color = rgb(r, g, b);
  current()->setColor(state().color);
}

void bbClsColor(int r, int g, int b) {
  state().clsColor = rgb(r, g, b);
  current()->setClsColor(state().clsColor);
}

void bbGetColor(int x, int y) {
  state().color = current()->getPixel(x, y);
  current()->setColor(state().color);
}

int bbColorRed() { return current()->color() >> 16 & 255; }
int bbColorGreen() { return current()->color() >> 8 & 255; }
int bbColorBlue() { return current()->color() & 255; }

void bbCls() { current()->cls(); }
void bbPlot(int x, int y) { current()->plot(x, y); }
void bbLine(int x1, int y1, int x2, int y2) { current()->line(x1, y1, x2, y2); }
void bbRect(int x, int y, int w, int h, int solid) { current()->rect(x, y, w, h, solid != 0); }
void bbOval(int x, int y, int w, int h, int solid) { current()->oval(x, y, w, h, solid != 0); }

void bbCopyRect(int sx, int sy, int w, int h, int dx, int dy, int src, int dest) {
  gxCanvas* from = bufferArg(src);
  gxCanvas* to = bufferArg(dest);
  to->blit(dx, dy, *from, sx, sy, w, h, true);
}

void bbLockBuffer(int buffer) { bufferArg(buffer)->lock(); }
void bbUnlockBuffer(int buffer) { bufferArg(buffer)->unlock(); }
int bbReadPixel(int x, int y, int buffer) { return int(bufferArg(buffer)->getPixel(x, y)); }
void bbWritePixel(int x, int y, int argb, int buffer) { bufferArg(buffer)->setPixel(x, y, uint32_t(argb)); }
int bbReadPixelFast(int x, int y, int buffer) { return int(bufferArg(buffer)->getPixelFast(x, y)); }
void bbWritePixelFast(int x, int y, int argb, int buffer) { bufferArg(buffer)->setPixelFast(x, y, uint32_t(argb)); }

void bbCopyPixel(int sx, int sy, int src, int dx, int dy, int dest) {
  gxCanvas* from = bufferArg(src);
  bufferArg(dest)->copyPixel(dx, dy, *from, sx, sy);
}

void bbCopyPixelFast(int sx, int sy, int src, int dx, int dy, int dest) {
  gxCanvas* from = bufferArg(src);
  bufferArg(dest)->copyPixelFast(dx, dy, *from, sx, sy);
}

int bbSaveBuffer(int buffer, qdStr* file) {
  std::string path = strTake(file);
  return gxSaveBMP(*bufferArg(buffer), path) ? 1 : 0;
}

int bbLoadBuffer(int buffer, qdStr* file) {
  std::string path = strTake(file);
  gxCanvas* target = bufferArg(buffer);
  gxCanvas* loaded = display()->loadCanvas(path, 0);
  if (!loaded) return 0;
  gxCanvas* scaled = display()->transformCanvas(*loaded, float(target->width()) / float(loaded->width()), 0, 0,
                                                float(target->height()) / float(loaded->height()), state().filter);
  display()->freeCanvas(loaded);
  if (!scaled) return 0;
  int ox = target->originX(), oy = target->originY();
  target->setOrigin(0, 0);
  target->blit(0, 0, *scaled, 0, 0, scaled->width(), scaled->height(), true);
  target->setOrigin(ox, oy);
  display()->freeCanvas(scaled);
  return 1;
}

const SymbolEntry kDrawingSymbols[] = {
    {"Origin%x%y", QD_COMMAND(bbOrigin)},
    {"Viewport%x%y%width%height", QD_COMMAND(bbViewport)},
    {"Color%red%green%blue", QD_COMMAND(bbColor)},
    {"ClsColor%red%green%blue", QD_COMMAND(bbClsColor)},
    {"GetColor%x%y", QD_COMMAND(bbGetColor)},
    {"%ColorRed", QD_COMMAND(bbColorRed)},
    {"%ColorGreen", QD_COMMAND(bbColorGreen)},
    {"%ColorBlue", QD_COMMAND(bbColorBlue)},
    {"Cls", QD_COMMAND(bbCls)},
    {"Plot%x%y", QD_COMMAND(bbPlot)},
    {"Line%x1%y1%x2%y2", QD_COMMAND(bbLine)},
    {"Rect%x%y%width%height%solid=1", QD_COMMAND(bbRect)},
    {"Oval%x%y%width%height%solid=1", QD_COMMAND(bbOval)},
    {"CopyRect%source_x%source_y%width%height%dest_x%dest_y%src_buffer=0%dest_buffer=0", QD_COMMAND(bbCopyRect)},
    {"LockBuffer%buffer=0", QD_COMMAND(bbLockBuffer)},
    {"UnlockBuffer%buffer=0", QD_COMMAND(bbUnlockBuffer)},
    {"%ReadPixel%x%y%buffer=0", QD_COMMAND(bbReadPixel)},
    {"WritePixel%x%y%argb%buffer=0", QD_COMMAND(bbWritePixel)},
    {"%ReadPixelFast%x%y%buffer=0", QD_COMMAND(bbReadPixelFast)},
    {"WritePixelFast%x%y%argb%buffer=0", QD_COMMAND(bbWritePixelFast)},
    {"CopyPixel%src_x%src_y%src_buffer%dest_x%dest_y%dest_buffer=0", QD_COMMAND(bbCopyPixel)},
    {"CopyPixelFast%src_x%src_y%src_buffer%dest_x%dest_y%dest_buffer=0", QD_COMMAND(bbCopyPixelFast)},
    {"%SaveBuffer%buffer$bmpfile", QD_COMMAND(bbSaveBuffer)},
    {"%LoadBuffer%buffer$bmpfile", QD_COMMAND(bbLoadBuffer)},
};

}  // namespace

std::span<const SymbolEntry> drawingSymbols() { return kDrawingSymbols; }

}  // namespace qd::gfx
