// Fonts, text and the text console (Write, Print, Input, Locate), and the mouse pointer.
#include <algorithm>
#include <cstdint>
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "graphics_module.h"
#include "gx/gxinput.h"

namespace qd::commands::graphics {
namespace {

// With no font set, the width and height helpers below return 0 instead of dereferencing null.
gxFont* currentFont() { return state().font; }
int fontHeight() { return currentFont() ? currentFont()->height() : 0; }
int stringWidth(const std::string& s) { return currentFont() ? currentFont()->stringWidth(s) : 0; }

gxFont* fontArg(int handle) { return handles().get<gxFont>(handle, HandleKind::Font, "Font does not exist"); }

int LoadFont(qdStr* name, int height, int bold, int italic, int underline) {
  std::string face = strTake(name);
  // Each non-zero flag adds its style bit, so bold and underline without italic combine two bits.
  int style = (bold ? gxFont::kBold : 0) | (italic ? gxFont::kItalic : 0) | (underline ? gxFont::kUnderline : 0);
  gxFont* font = display()->loadFont(face, height, style);
  if (!font) return 0;
  int handle = handles().add(HandleKind::Font, font);
  // fontHandles maps a font back to its handle. FreeFont erases the entry together with the
  // handle.
  state().fontHandles.emplace(font, handle);
  return handle;
}

void SetFont(int handle) {
  gxFont* font = fontArg(handle);
  state().font = font;
  // Only the current buffer gets the font. Other buffers keep the font they had.
  state().buffer->setFont(font);
}

void FreeFont(int handle) {
  gxFont* font = fontArg(handle);
  // When the current font is freed, state and buffer are moved to the default font first, so
  // neither is left pointing at the freed font.
  if (font == state().font) {
    state().font = display()->defaultFont();
    state().buffer->setFont(state().font);
  }
  handles().remove(handle);
  state().fontHandles.erase(font);
  display()->freeFont(font);
}

int FontWidth() { return currentFont() ? currentFont()->width() : 0; }
int FontHeight() { return fontHeight(); }
int StringWidth(qdStr* s) { return stringWidth(strTake(s)); }
int StringHeight(qdStr* s) {
  // The string is only released. The height is the font's line height, whatever the text.
  strRelease(s);
  return fontHeight();
}

void Text(int x, int y, qdStr* text, int centreX, int centreY) {
  std::string s = strTake(text);
  // Centring subtracts half the measured size: a 50-pixel-wide string at x=100 starts at 75.
  if (centreX) x -= stringWidth(s) / 2;
  if (centreY) y -= fontHeight() / 2;
  state().buffer->text(x, y, s);
}

// The console draws on the front buffer with the whole buffer as its viewport; the
// buffer's own origin, handle and viewport come back afterwards.
struct ConsoleSession {
  // front is the canvas the console draws on. The origin, handle and viewport fields keep its
  // state from before the session so the destructor can put them back.
  gxCanvas* front;
  int ox, oy, hx, hy;
  gxRect viewport;

  ConsoleSession() {
    State& s = state();
    // The mode is set only once. Later sessions find userMode true and reuse the display.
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
    // When the front is not the current buffer, it is given the program's font and colour. The
    // destructor does not undo this.
    if (front != s.buffer) {
      front->setFont(s.font);
      front->setColor(s.color);
    }
    // Scrolling first means the line at the cursor always fits before anything is drawn.
    scroll();
  }

  int lineHeight() const { return front->font() ? front->font()->height() : 0; }

  // Scrolls up by exactly the overflow when the cursor's line does not fit.
  void scroll() {
    State& s = state();
    const int H = lineHeight(), BH = front->height();
    // Example: a 300-pixel buffer with 12-pixel lines and cursorY 295 overflows by 7. The cursor
    // goes to 288, rows 7 to 299 move up to 0, and rows 293 to 299 are filled with the clear
    // colour.
    if (s.cursorY + H <= BH) return;
    int d = s.cursorY + H - BH;
    s.cursorY = BH - H;
    front->blit(0, 0, *front, 0, d, front->width(), BH - d, true);
    front->fill({0, std::max(BH - d, 0), front->width(), BH}, front->format().fromARGB(front->clsColor()));
  }

  void write(const std::string& text) {
    front->text(state().cursorX, state().cursorY, text);
    // Only the x cursor advances. Nothing wraps at the right edge.
    state().cursorX += front->font() ? front->font()->stringWidth(text) : 0;
  }

  ~ConsoleSession() {
    front->setViewport(viewport.left, viewport.top, viewport.right - viewport.left, viewport.bottom - viewport.top);
    front->setHandle(hx, hy);
    front->setOrigin(ox, oy);
    // Colour is reset only on the current buffer, whose colour the program relies on. drawCursor
    // changes it temporarily.
    if (front == state().buffer) front->setColor(state().color);
  }
};

void Write(qdStr* text) {
  std::string s = strTake(text);
  {
    // The session is closed in its own scope so the front is restored before processEvents, which
    // may end the program.
    ConsoleSession console;
    console.write(s);
  }
  processEvents();
}

void Print(qdStr* text) {
  std::string s = strTake(text);
  {
    ConsoleSession console;
    console.write(s);
    state().cursorX = 0;
    // Moves to the next line. The next session scrolls if that line no longer fits.
    state().cursorY += console.lineHeight();
  }
  processEvents();
}

// Console line input: an editable line with a blinking cursor cell, keys from the
// keyboard's character queue with their own repeat, Enter to finish.
class LineInput {
 public:
  // Both are held by reference, so the session and the scratch canvas must outlive the LineInput.
  LineInput(ConsoleSession& console, gxCanvas& scratch) : console_(console), scratch_(scratch) {}

  // The entered text; empty when the program is to end.
  std::string run() {
    gxCanvas& front = *console_.front;
    const int H = console_.lineHeight(), y = state().cursorY, x0 = state().cursorX;
    scratch_.setFont(state().font);
    scratch_.setColor(state().color);
    // Row 0 of the scratch keeps the untouched background of the input line. compose and
    // drawCursor both redraw from it.
    scratch_.blit(0, 0, front, 0, y, front.width(), H, true);  // the row under the line
    int64_t phaseStart = now();
    int lastPhase = -1;
    for (;;) {
      // A new phase starts every 320 ms. The cursor is redrawn only when the phase changes, shown
      // plain on odd phases and inverted on even ones.
      int phase = int((now() - phaseStart) / kBlinkMs);
      if (phase != lastPhase) drawCursor(x0, y, H, (lastPhase = phase) % 2 == 1);
      int key = nextKey();
      if (key < 0) continue;
      if (key == 0) return {};
      if (key != 13) edit(key);
      compose(x0, y, H);  // also clears the cursor cell off the finished line
      if (key == 13) return text_;
      // Restarting the blink after each key shows the inverted cursor at once.
      phaseStart = now();
      lastPhase = -1;
    }
  }

 private:
  static constexpr int kBlinkMs = 320, kRepeatDelayMs = 280, kRepeatMs = 40, kPollMs = 20;

  static int64_t now() { return runtime()->milliSecs(); }
  gxFont& font() const { return *state().font; }

  // The next key: a new press, or the held key's repeat; -1 when none came, 0 when
  // the program is to end.
  int nextKey() {
    // With no input device, an empty press is used, so only the delay below runs.
    gxInput* input = runtime()->input();
    gxInput::KeyPress press = input ? input->nextKeyPress() : gxInput::KeyPress{};
    if (press.code) {
      held_ = press;
      // A new press starts the repeat: the first repeat comes 280 ms later and each one after that
      // every 40 ms while the key stays down.
      repeatAt_ = now() + kRepeatDelayMs;
      return press.character;
    }
    if (held_.code && input && input->keyboard().keyDown(held_.code)) {
      if (now() >= repeatAt_) {
        repeatAt_ = now() + kRepeatMs;
        return held_.character;
      }
    } else {
      held_ = {};
    }
    // A failed delay means the program is to end, which gives 0.
    return runtime()->delay(kPollMs) ? -1 : 0;
  }

  void edit(int key) {
    switch (key) {
      // Code 1 moves the cursor to the start and 2 to the end. 4 deletes at the cursor and 8
      // before it. 27 clears the line. 30 and 31 move the cursor right and left.
      case 1: n_ = 0; break;
      case 2: n_ = text_.size(); break;
      case 4: if (n_ < text_.size()) text_.erase(n_, 1); break;
      case 8: if (n_ > 0) text_.erase(--n_, 1); break;
      case 27: text_.clear(), n_ = 0; break;
      case 30: if (n_ < text_.size()) ++n_; break;
      case 31: if (n_ > 0) --n_; break;
      default:
        // Only characters the font covers are inserted; any other code is ignored.
        if (font().covers(key)) text_.insert(n_++, 1, char(key));
    }
  }

  // The line redrawn off-screen over its saved background, then put on the front buffer.
  void compose(int x0, int y, int H) {
    gxCanvas& front = *console_.front;
    // Row H is reset from the saved row 0, the text is drawn on it, and the row is copied to the
    // front. The scratch must therefore be at least two lines tall.
    scratch_.blit(0, H, scratch_, 0, 0, front.width(), H, true);
    scratch_.text(x0, H, text_);
    front.blit(0, y, scratch_, 0, H, front.width(), H, true);
  }

  // The cursor cell: the character under it as it is (odd phases), or inverted.
  void drawCursor(int x0, int y, int H, bool plain) {
    gxCanvas& front = *console_.front;
    // The cell sits after the text before the cursor. At the end of the line, "X" sets the cell's
    // width.
    int x = x0 + font().stringWidth(text_.substr(0, n_));
    std::string under = n_ < text_.size() ? text_.substr(n_, 1) : std::string();
    int w = font().stringWidth(under.empty() ? std::string("X") : under);
    uint32_t color = front.color();
    if (plain) {
      front.blit(x, y, scratch_, x, 0, w, H, true);
      front.setColor(state().color);
    } else {
      // The inverse cell is filled with the clear colour's complement at full alpha. A black clear
      // colour gives 0xFFFFFFFF, and the character is then drawn in the clear colour.
      front.fill({x, y, x + w, y + H}, front.format().fromARGB((state().clsColor ^ 0xFFFFFF) | 0xFF000000));
      front.setColor(state().clsColor);
    }
    if (!under.empty()) front.text(x, y, under);
    // The front's own colour is put back after either form.
    front.setColor(color);
  }

  ConsoleSession& console_;
  gxCanvas& scratch_;
  std::string text_;
  // n_ is the cursor's index into text_ and stays between 0 and its size.
  size_t n_ = 0;
  gxInput::KeyPress held_;
  int64_t repeatAt_ = 0;
};

qdStr* Input(qdStr* prompt) {
  std::string p = strTake(prompt);
  std::string result;
  {
    ConsoleSession console;
    State& s = state();
    const int H = console.lineHeight(), W = console.front->width();
    // The scratch is rebuilt when missing or smaller than the front's width and two lines. max
    // keeps its height at least 1 when no font gives H=0.
    if (!s.scratch || s.scratch->width() < W || s.scratch->height() < 2 * H) {
      if (s.scratch) freeCanvas(s.scratch);
      s.scratch = display()->createCanvas(W, std::max(2 * H, 1), 0);
    }
    // Without a font or scratch, nothing is written and the result stays empty.
    if (s.scratch && s.font) {
      console.write(p);
      result = LineInput(console, *s.scratch).run();
      s.cursorX = 0;
      s.cursorY += H;
    }
  }
  processEvents();
  return strNew(result);
}

void Locate(int x, int y) {
  gxCanvas* front = display()->front();
  // Clamped to the front buffer, so x=-5 becomes 0 and values past the edge become the width or
  // height.
  state().cursorX = std::clamp(x, 0, front->width());
  state().cursorY = std::clamp(y, 0, front->height());
}

void ShowPointer() { runtime()->setPointerVisible(true); }
void HidePointer() { runtime()->setPointerVisible(false); }

const SymbolEntry kTextSymbols[] = {
    {"%LoadFont$fontname%height=12%bold=0%italic=0%underline=0", QD_COMMAND(LoadFont)},
    {"SetFont%font", QD_COMMAND(SetFont)},
    {"FreeFont%font", QD_COMMAND(FreeFont)},
    {"%FontWidth", QD_COMMAND(FontWidth)},
    {"%FontHeight", QD_COMMAND(FontHeight)},
    {"%StringWidth$string", QD_COMMAND(StringWidth)},
    {"%StringHeight$string", QD_COMMAND(StringHeight)},
    {"Text%x%y$text%centre_x=0%centre_y=0", QD_COMMAND(Text)},
    {"Write$string", QD_COMMAND(Write)},
    {"Print$string=\"\"", QD_COMMAND(Print)},
    {"$Input$prompt=\"\"", QD_COMMAND(Input)},
    {"Locate%x%y", QD_COMMAND(Locate)},
    {"ShowPointer", QD_COMMAND(ShowPointer)},
    {"HidePointer", QD_COMMAND(HidePointer)},
};

}  // namespace

std::span<const SymbolEntry> textSymbols() { return kTextSymbols; }

}  // namespace qd::commands::graphics
