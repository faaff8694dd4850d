// The "Start Multiplayer Game" window: drawn with the 2D layer over the display and
// driven by the mouse and keyboard through gxInput, so a script (QUENDEL_INPUT) can
// drive it too. The user picks a connection (UDP/IP, at an address: empty is this
// machine), sees the games in progress there, refreshed every second, and joins one by
// a double click, or names and creates a new one.
//
// Failures are shown in a message panel over the window, with their caption, until the
// next click; the window stays until the user joins, creates or cancels (or the program
// is told to end). What the
// program had drawn on the back buffer is put back afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "multiplay_module.h"
#include "gx/gxcanvas.h"
#include "gx/gxfont.h"
#include "gx/gxgraphics.h"
#include "gx/gxinput.h"
#include "gx/gxruntime.h"

namespace qd::commands::multiplay {
namespace {

// While a connection is chosen, run() lists the games again once milliSecs() reaches nextRefresh_,
// and refresh() sets that to this many milliseconds after each listing.
constexpr int kRefreshMs = 1000;
constexpr int kListWaitMs = 150;  // a refresh's wait for the address to answer
// A second click on the already selected row within this many milliseconds joins that game.
// lastClick_ starts far in the past, so the first click can never count as a double.
constexpr int kDoubleClickMs = 500;
// Each pass of the window's loop waits this long. When the delay reports false, the window ends as
// if cancelled.
constexpr int kFrameMs = 10;
// Characters typed past these lengths are dropped. Backspace still works at the limit.
constexpr size_t kNameLimit = 259, kAddressLimit = 255;
// Key numbers compared with KeyPress::code in type(). The Escape and Enter codes are swallowed
// there.
constexpr int kBackspace = 14, kEnter = 28, kEscape = 1;

// Positions are in the dialog units of the window's design (190 by 212), scaled to
// pixels by these factors; the title bar sits above them.
constexpr float kScaleX = 1.5f, kScaleY = 1.3f;
constexpr int kTitleHeight = 16;
// The window is 190 * 1.5 = 285 pixels wide. It is int(212 * 1.3) + 16 = 275 + 16 = 291 pixels
// high, the same sum used in the constructor and in draw().
constexpr int kDialogW = 190, kDialogH = 212;

// The enumerator order indexes kLayout, and kControls sizes it. Focus can only be kAddress or
// kGameName, since click() sets nothing else.
enum Control { kConnection, kAddress, kGames, kGameName, kCreate, kCancel, kControls };

struct Layout {
  const char* label;  // drawn above the control; buttons carry it inside
  int x, y, w, h;
};
// For example, the games list at (10, 53), 170 by 82 units, lands 15 pixels right of the window's
// left edge. It lands 16 + int(68.9) = 84 pixels down, and is 255 by 106 pixels.
const Layout kLayout[kControls] = {
    {"Connection", 10, 22, 80, 12},       {"Address", 95, 22, 85, 12},
    {"Games in progress", 10, 53, 170, 82}, {"Name for new game", 10, 155, 170, 12},
    {"Create new game", 10, 178, 80, 14}, {"Cancel", 135, 178, 45, 14},
};
// connection_ indexes this table for the connection field's text. Index 0 stands for having no
// connection, which choose() turns into reset().
const char* const kConnections[] = {"<no connection>", "UDP/IP"};
constexpr int kConnectionCount = 2;

constexpr uint32_t kFace = 0xFFD4D0C8, kShadow = 0xFF808080, kInk = 0xFF000000, kPaper = 0xFFFFFFFF,
                   kTitle = 0xFF0A246A, kGreyInk = 0xFF808080, kAlarm = 0xFFA00000;

struct Rect {
  int x, y, w, h;
  // Half-open: a point on the right or bottom edge is outside.
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class StartDialog {
 public:
  // The window is centred on the display. When the display is smaller than the window, the offset
  // is clamped to 0 so the window starts at the top-left corner.
  StartDialog(gxRuntime& rt, gxGraphics& g, gxInput& in) : rt_(rt), g_(g), in_(in), c_(*g.back()) {
    const int w = int(kDialogW * kScaleX), h = int(kDialogH * kScaleY) + kTitleHeight;
    ox_ = std::max(0, (g.width() - w) / 2);
    oy_ = std::max(0, (g.height() - h) / 2);
  }

  int run(std::unique_ptr<net::Session>& session) {
    // A copy of the back buffer's pixels, written back once the loop ends, so the dialog leaves no
    // trace in the program's drawing.
    const std::vector<uint8_t> saved = c_.surface().pixels;
    const int vx = c_.viewport().left, vy = c_.viewport().top, vw = c_.viewport().right - vx,
              vh = c_.viewport().bottom - vy, ox = c_.originX(), oy = c_.originY();
    const uint32_t color = c_.color();
    gxFont* font = c_.font();
    // The whole canvas, origin at 0, so the window's coordinates are plain pixels, the same as the
    // mouse axes that click() tests.
    c_.setViewport(0, 0, c_.width(), c_.height());
    c_.setOrigin(0, 0);
    c_.setFont(g_.defaultFont());
    // Clicks and keys queued before the window opened are discarded, so they cannot press its
    // controls.
    in_.mouse().flush();
    in_.keyboard().flush();
    reset();
    while (result_ < 0) {
      handleInput();
      // The result_ test skips the listing when a click in this same pass has already joined,
      // created or cancelled.
      if (connection_ != 0 && rt_.milliSecs() >= nextRefresh_ && result_ < 0) refresh();
      draw();
      rt_.flip(false);
      if (!rt_.delay(kFrameMs)) end(0);
    }
    // After a cancel, end(0) has already reset opened_, so the caller's session is left empty.
    session = std::move(opened_);
    c_.surface().pixels = saved;
    c_.setViewport(vx, vy, vw, vh);
    c_.setOrigin(ox, oy);
    c_.setColor(color);
    c_.setFont(font);
    // The restored pixels are reported as a change to the whole canvas.
    c_.changed({0, 0, c_.width(), c_.height()});
    return result_;
  }

 private:
  Rect rectOf(Control k) const {
    const Layout& l = kLayout[k];
    return {ox_ + int(l.x * kScaleX), oy_ + kTitleHeight + int(l.y * kScaleY), int(l.w * kScaleX), int(l.h * kScaleY)};
  }
  int rowHeight() const { return g_.defaultFont()->height() + 2; }
  // The drop-down's rows open below the connection field at twice its width, one per entry in
  // kConnections.
  Rect dropRow(int i) const {
    const Rect r = rectOf(kConnection);
    return {r.x, r.y + r.h + i * rowHeight(), r.w * 2, rowHeight()};
  }
  // Rows start 2 pixels inside the list's box. They run on past its bottom with no clipping here,
  // so draw() and click() each test the list's edge.
  Rect gameRow(int i) const {
    const Rect r = rectOf(kGames);
    return {r.x + 2, r.y + 2 + i * rowHeight(), r.w - 4, rowHeight()};
  }

  // Any result but 0 leaves opened_ in place for run() to hand over.
  void end(int result) {
    if (result == 0) opened_.reset();
    result_ = result;
  }

  // No connection: nothing to list, nothing to create.
  void reset() {
    opened_.reset();
    connection_ = 0;
    gamesEnabled_ = createEnabled_ = false;
    gameName_.clear();
    games_.clear();
    selected_ = -1;
    // The game name field is disabled once no connection is chosen, so focus moves back to the
    // address.
    if (focus_ == kGameName) focus_ = kAddress;
  }

  void show(const char* caption, const std::string& text) {
    caption_ = caption;
    message_ = text;
  }

  // Blocks for up to kListWaitMs while the address answers. Any answer, even an empty list,
  // enables the name field and the Create button. A selection is kept only while its index still
  // exists.
  void refresh() {
    games_ = net::Session::list(address_, kListWaitMs);
    gamesEnabled_ = !games_.empty();
    createEnabled_ = true;
    if (selected_ >= int(games_.size())) selected_ = -1;
    nextRefresh_ = rt_.milliSecs() + kRefreshMs;
  }

  void choose(int connection) {
    dropOpen_ = false;
    // Choosing entry 0, or an index outside the table, drops the connection with all its games and
    // the name typed.
    if (connection <= 0 || connection >= kConnectionCount) return reset();
    connection_ = connection;
    refresh();
  }

  void join(int index) {
    // The game is matched by its instance number, not its name, so two games that share a name are
    // still told apart.
    const uint32_t instance = games_[size_t(index)].instance;
    opened_ = net::Session::join(address_, [instance](const net::SessionListing& l) { return l.instance == instance; },
                                 2000);
    // On failure the window stays open, with the message shown over the list until the next click.
    if (!opened_) return show("DirPlay Error", "Unable to join game");
    end(1);
  }

  void create() {
    // An empty name shows a request and creates nothing.
    if (gameName_.empty()) return show("DirectPlay Request", "Please enter a name for the new game");
    opened_ = net::Session::host(gameName_);
    if (!opened_) return show("DirPlay Error", "Unable to create new game");
    end(2);
  }

  // Clicks are tested in order of what lies on top: the message panel first, then the open
  // drop-down, whose rows cover the controls below it, and only then the controls themselves.
  void click(int x, int y) {
    if (!message_.empty()) {  // a click takes the message away, as its button would
      message_.clear();
      return;
    }
    if (dropOpen_) {
      for (int i = 0; i < kConnectionCount; ++i)
        if (dropRow(i).contains(x, y)) return choose(i);
      // A click outside the drop-down's rows only closes it.
      dropOpen_ = false;
      return;
    }
    if (rectOf(kConnection).contains(x, y)) {
      dropOpen_ = true;
      return;
    }
    if (rectOf(kAddress).contains(x, y)) {
      focus_ = kAddress;
      return;
    }
    if (createEnabled_ && rectOf(kGameName).contains(x, y)) {
      focus_ = kGameName;
      return;
    }
    if (createEnabled_ && rectOf(kCreate).contains(x, y)) return create();
    if (rectOf(kCancel).contains(x, y)) return end(0);
    if (!gamesEnabled_) return;
    for (int i = 0; i < int(games_.size()); ++i) {
      // A row is hit only inside the list's box, so rows that run past its bottom cannot be
      // picked.
      if (!gameRow(i).contains(x, y) || !rectOf(kGames).contains(x, y)) continue;
      const int now = rt_.milliSecs();
      // For example, a click at 1200 ms on row 2, then another at 1500 ms on row 2, makes 300 <=
      // 500 ms, so the second click joins game 2.
      const bool twice = i == selected_ && now - lastClick_ <= kDoubleClickMs;
      selected_ = i;
      lastClick_ = now;
      if (twice) join(i);
      return;
    }
  }

  void type(const gxInput::KeyPress& press) {
    // Keys go to whichever text field has focus. With neither focused they are ignored, apart from
    // the Escape and Enter test.
    std::string* field = focus_ == kGameName ? &gameName_ : focus_ == kAddress ? &address_ : nullptr;
    if (press.code == kEscape || press.code == kEnter) return;  // the default and cancel keys do nothing
    if (!field) return;
    const size_t limit = field == &gameName_ ? kNameLimit : kAddressLimit;
    if (press.code == kBackspace) {
      if (!field->empty()) field->pop_back();
    } else if (press.character >= 32 && press.character < 256 && field->size() < limit) {
      field->push_back(char(press.character));
    }
    // A new address is listed at once when a connection is chosen.
    if (field == &address_ && connection_ != 0) nextRefresh_ = rt_.milliSecs();
  }

  void handleInput() {
    // All queued presses are drained each pass. A code of 0 means the queue is empty.
    for (gxInput::KeyPress press = in_.nextKeyPress(); press.code != 0; press = in_.nextKeyPress()) type(press);
    // Every click that keyHit(1) reports is handled at the mouse's current position. The loop
    // stops as soon as one of them ends the window.
    for (int clicks = in_.mouse().keyHit(1); clicks > 0 && result_ < 0; --clicks)
      click(int(in_.mouse().axis(0)), int(in_.mouse().axis(1)));
  }

  // --- drawing ---

  void box(const Rect& r, uint32_t fill, uint32_t edge) {
    c_.setColor(fill);
    c_.rect(r.x, r.y, r.w, r.h, true);
    c_.setColor(edge);
    c_.rect(r.x, r.y, r.w, r.h, false);
  }

  void write(int x, int y, const std::string& text, uint32_t ink) {
    c_.setColor(ink);
    c_.text(x, y, text);
  }

  void field(Control k, const std::string& text, bool enabled) {
    const Rect r = rectOf(k);
    // A field is outlined in the title colour and shows an underscore caret only while it is both
    // focused and enabled.
    box(r, enabled ? kPaper : kFace, focus_ == k && enabled ? kTitle : kShadow);
    write(r.x + 3, r.y + 1, text + (focus_ == k && enabled ? "_" : ""), enabled ? kInk : kGreyInk);
  }

  void button(Control k, bool enabled) {
    const Rect r = rectOf(k);
    box(r, kFace, kInk);
    const std::string label = kLayout[k].label;
    // The label is centred across the button by the default font's width for it.
    write(r.x + (r.w - g_.defaultFont()->stringWidth(label)) / 2, r.y + 2, label, enabled ? kInk : kGreyInk);
  }

  void draw() {
    const Rect whole{ox_, oy_, int(kDialogW * kScaleX), int(kDialogH * kScaleY) + kTitleHeight};
    box(whole, kFace, kInk);
    c_.setColor(kTitle);
    c_.rect(whole.x + 1, whole.y + 1, whole.w - 2, kTitleHeight - 1, true);
    write(whole.x + 4, whole.y + 1, "Start Multiplayer Game", kPaper);
    // These labels sit one row above their controls. The buttons draw their labels inside
    // themselves instead.
    for (Control k : {kConnection, kAddress, kGames, kGameName}) {
      const Rect r = rectOf(k);
      write(r.x, r.y - rowHeight(), kLayout[k].label, kInk);
    }
    field(kConnection, kConnections[connection_], true);
    field(kAddress, address_, true);
    field(kGameName, gameName_, createEnabled_);
    const Rect list = rectOf(kGames);
    box(list, gamesEnabled_ || connection_ ? kPaper : kFace, kShadow);
    if (connection_ != 0 && games_.empty()) write(list.x + 3, list.y + 2, "<no games found>", kGreyInk);
    // Only rows that fit wholly inside the list are drawn. With a 12-pixel font the rows are 14
    // pixels high, so 2 + 14i + 14 <= 106 allows rows 0 to 6.
    for (int i = 0; i < int(games_.size()) && gameRow(i).y + rowHeight() <= list.y + list.h; ++i) {
      const Rect row = gameRow(i);
      if (i == selected_) {
        c_.setColor(kTitle);
        c_.rect(row.x, row.y, row.w, row.h, true);
      }
      write(row.x + 1, row.y + 1, games_[size_t(i)].name, i == selected_ ? kPaper : kInk);
    }
    button(kCreate, createEnabled_);
    button(kCancel, true);
    // The drop-down and then the message panel are drawn last, so they cover the controls below
    // them.
    if (dropOpen_)
      for (int i = 0; i < kConnectionCount; ++i) {
        const Rect row = dropRow(i);
        box(row, i == connection_ ? kTitle : kPaper, kShadow);
        write(row.x + 3, row.y + 1, kConnections[i], i == connection_ ? kPaper : kInk);
      }
    if (!message_.empty()) drawMessage();
  }

  // The message panel over the games list: its caption as a title, the text in lines
  // broken between words.
  void drawMessage() {
    const Rect list = rectOf(kGames);
    const gxFont& font = *g_.defaultFont();
    std::vector<std::string> lines(1);
    size_t at = 0;
    while (at < message_.size()) {
      // The search starts after the current position, so each word after the first keeps its
      // leading space. That space joins the word to the line before it.
      const size_t space = message_.find(' ', at + 1);
      const std::string word = message_.substr(at, space == std::string::npos ? std::string::npos : space - at);
      // A line breaks only when it already holds text, so a single word too wide for the panel
      // stays on a line of its own.
      if (!lines.back().empty() && font.stringWidth(lines.back() + word) > list.w - 12) {
        lines.emplace_back();
        // A word that starts a new line loses its leading space.
        lines.back() = word.substr(word[0] == ' ' ? 1 : 0);
      } else {
        lines.back() += word;
      }
      at = space == std::string::npos ? message_.size() : space;
    }
    // The panel holds the text's lines plus two rows, one for the caption bar and one for the
    // margins, plus 6 pixels. It is centred on the list's height.
    const int h = rowHeight() * int(lines.size() + 2) + 6;
    const Rect panel{list.x, list.y + (list.h - h) / 2, list.w, h};
    box(panel, kFace, kInk);
    c_.setColor(kTitle);
    c_.rect(panel.x + 1, panel.y + 1, panel.w - 2, rowHeight(), true);
    write(panel.x + 4, panel.y + 2, caption_, kPaper);
    for (size_t i = 0; i < lines.size(); ++i)
      write(panel.x + 6, panel.y + 4 + rowHeight() * int(i + 1), lines[i], kAlarm);
  }

  gxRuntime& rt_;
  gxGraphics& g_;
  gxInput& in_;
  gxCanvas& c_;
  int ox_ = 0, oy_ = 0;
  // -1 while the window is open; end() sets 0, 1 or 2.
  int result_ = -1;
  std::unique_ptr<net::Session> opened_;
  int connection_ = 0;
  bool dropOpen_ = false, gamesEnabled_ = false, createEnabled_ = false;
  Control focus_ = kAddress;
  std::string address_, gameName_, caption_, message_;
  std::vector<net::SessionListing> games_;
  // A nextRefresh_ of 0 makes any later listing due at once, though choose() lists straight away
  // in any case.
  int selected_ = -1, lastClick_ = -100000, nextRefresh_ = 0;
};

}  // namespace

int runStartDialog(std::unique_ptr<net::Session>& session) {
  gxRuntime* rt = gxRuntime::instance();
  // With no runtime, graphics or input the function answers 0 at once and leaves session as it
  // was.
  if (!rt || !rt->graphics() || !rt->input()) return 0;
  return StartDialog(*rt, *rt->graphics(), *rt->input()).run(session);
}

}  // namespace qd::commands::multiplay
