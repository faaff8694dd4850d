// Fonts, text and the text console (Write, Print, Locate), and the mouse pointer.
#include <algorithm>
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "graphics_module.h"

namespace qd::gfx {
namespace {

gxFont* currentFont() { return state().font; }
int fontHeight() { return currentFont() ? currentFont()->height() : 0; }
int stringWidth(const std::string& s) { return currentFont() ? currentFont()->stringWidth(s) : 0; }

gxFont* fontArg(int handle) { return handles().get<gxFont>(handle, HandleKind::Font, "Font does not exist"); }

int bbLoadFont(qdStr* name, int height, int bold, int italic, int underline) {
  std::string face = strTake(name);
  int style = (bold ? gxFont::kBold : 0) | (italic ? gxFont::kItalic : 0) | (underline ? gxFont::kUnderline : 0);
  gxFont* font = display()->loadFont(face, height, style);
  if (!font) return 0;
  int handle = handles().add(HandleKind::Font, font);
  state().fontHandles.emplace(font, handle);
  return handle;
}

void bbSetFont(int handle) {
  gxFont* font = fontArg(handle);
  state().font = font;
  state().buffer->setFont(font);
}

void bbFreeFont(int handle) {
  gxFont* font = fontArg(handle);
  if (font == state().font) {
    state().font = display()->defaultFont();
    state().buffer->setFont(state().font);
  }
  handles().remove(handle);
  state().fontHandles.erase(font);
  display()->freeFont(font);
}

int bbFontWidth() { return currentFont() ? currentFont()->width() : 0; }
int bbFontHeight() { return fontHeight(); }
int bbStringWidth(qdStr* s) { return stringWidth(strTake(s)); }
int bbStringHeight(qdStr* s) {
  strRelease(s);
  return fontHeight();
}

void bbText(int x, int y, qdStr* text, int centreX, int centreY) {
  std::string s = strTake(text);
  if (centreX) x -= stringWidth(s) / 2;
  if (centreY) y -= fontHeight() / 2;
  state().buffer->text(x, y, s);
}

// The console draws on the front buffer with the whole buffer as its viewport; the
// buffer's own origin, handle and viewport come back afterwards.
struct ConsoleSession {
  gxCanvas* front;
  int ox, oy, hx, hy;
  gxRect viewport;

  ConsoleSession() {
    State& s = state();
    if (!s.userMode) {
      // A program that never set a mode gets a fresh window of its own.
      changeDisplay(400, 300, 0, gxRuntime::kWindowedFlag);
      s.userMode = true;
      resetDrawingState();
      setBuffer(display()->front());
    }
    front = display()->front();
    ox = front->originX(), oy = front->originY(), hx = front->handleX(), hy = front->handleY();
    viewport = front->viewport();
    front->setOrigin(0, 0);
    front->setHandle(0, 0);
    front->setViewport(0, 0, front->width(), front->height());
    if (front != s.buffer) {
      front->setFont(s.font);
      front->setColor(s.color);
    }
    scroll();
  }

  int lineHeight() const { return front->font() ? front->font()->height() : 0; }

  // Scrolls up by exactly the overflow when the cursor's line does not fit.
  void scroll() {
    State& s = state();
    const int H = lineHeight(), BH = front->height();
    if (s.cursorY + H <= BH) return;
    int d = s.cursorY + H - BH;
    s.cursorY = BH - H;
    front->blit(0, 0, *front, 0, d, front->width(), BH - d, true);
    front->fill({0, std::max(BH - d, 0), front->width(), BH}, front->format().fromARGB(front->clsColor()));
  }

  void write(const std::string& text) {
    front->text(state().cursorX, state().cursorY, text);
    state().cursorX += front->font() ? front->font()->stringWidth(text) : 0;
  }

  ~ConsoleSession() {
    front->setViewport(viewport.left, viewport.top, viewport.right - viewport.left, viewport.bottom - viewport.top);
    front->setHandle(hx, hy);
    front->setOrigin(ox, oy);
    if (front == state().buffer) front->setColor(state().color);
  }
};

void bbWrite(qdStr* text) {
  std::string s = strTake(text);
  {
    ConsoleSession console;
    console.write(s);
  }
  processEvents();
}

void bbPrint(qdStr* text) {
  std::string s = strTake(text);
  {
    ConsoleSession console;
    console.write(s);
    state().cursorX = 0;
    state().cursorY += console.lineHeight();
  }
  processEvents();
}

void bbLocate(int x, int y) {
  gxCanvas* front = display()->front();
  state().cursorX = std::clamp(x, 0, front->width());
  state().cursorY = std::clamp(y, 0, front->height());
}

void bbShowPointer() { runtime()->setPointerVisible(true); }
void bbHidePointer() { runtime()->setPointerVisible(false); }

const SymbolEntry kTextSymbols[] = {
    {"%LoadFont$fontname%height=12%bold=0%italic=0%underline=0", QD_COMMAND(bbLoadFont)},
    {"SetFont%font", QD_COMMAND(bbSetFont)},
    {"FreeFont%font", QD_COMMAND(bbFreeFont)},
    {"%FontWidth", QD_COMMAND(bbFontWidth)},
    {"%FontHeight", QD_COMMAND(bbFontHeight)},
    {"%StringWidth$string", QD_COMMAND(bbStringWidth)},
    {"%StringHeight$string", QD_COMMAND(bbStringHeight)},
    {"Text%x%y$text%centre_x=0%centre_y=0", QD_COMMAND(bbText)},
    {"Write$string", QD_COMMAND(bbWrite)},
    {"Print$string=\"\"", QD_COMMAND(bbPrint)},
    {"Locate%x%y", QD_COMMAND(bbLocate)},
    {"ShowPointer", QD_COMMAND(bbShowPointer)},
    {"HidePointer", QD_COMMAND(bbHidePointer)},
};

}  // namespace

std::span<const SymbolEntry> textSymbols() { return kTextSymbols; }

}  // namespace qd::gfx
