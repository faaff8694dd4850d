// The graphics module: drivers and modes, opening and closing the display, buffers,
// Flip and gamma. Drawing, images and text are in graphics_draw.cpp,
// graphics_images.cpp and graphics_text.cpp; this file ends with the module's link
// function, which registers them all.
#include <memory>
#include <string>
#include <utility>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "engine3d/world.h"
#include "gx/gxscene.h"
#include "graphics_module.h"

namespace qd::commands::graphics {

// Built on first use and shared with the other graphics files through this function; create and
// destroy reset it by assigning a fresh State, so nothing from a previous run survives.
State& state() {
  static State s;
  return s;
}
gxRuntime* runtime() { return gxRuntime::instance(); }
// The runtime's current display, looked up on each call rather than cached, so it follows every
// openGraphics and closeGraphics; destroy tests it before freeing images, so it can be null.
gxGraphics* display() { return runtime()->graphics(); }

// Buffer handles are issued by the display, not by this module, so FrontBuffer, BackBuffer and
// GraphicsBuffer report whatever number the display keeps for that canvas.
int bufferHandle(gxCanvas* canvas) { return display()->canvasHandle(canvas); }

namespace {

// Any handle that is not a live Buffer raises "Buffer does not exist", in every mode.
gxCanvas* liveBuffer(int handle) {
  return handles().get<gxCanvas>(handle, HandleKind::Buffer, "Buffer does not exist");
}

// Removes the handle entries of every font and movie and empties both lists, so handles taken on
// the old display stop resolving once the display changes or closes.
void dropHandles() {
  State& s = state();
  for (auto& [font, handle] : s.fontHandles) handles().remove(handle);
  for (int handle : s.movies) handles().remove(handle);
  s.fontHandles.clear();
  s.movies.clear();
}

}  // namespace

// Handle 0 stands for the current buffer, which is why every "buffer=0" default in the symbol
// tables draws on the buffer chosen by SetBuffer.
gxCanvas* bufferArg(int handle) { return handle == 0 ? state().buffer : liveBuffer(handle); }

// Each switch resets the cursor, the origin and the viewport to the whole canvas, and reapplies
// the module's colour, clear colour and font. For example, after Origin 10,10 on one buffer,
// switching away and back gives origin 0,0 again. The canvas must not be null.
void setBuffer(gxCanvas* canvas) {
  State& s = state();
  s.buffer = canvas;
  s.cursorX = s.cursorY = 0;
  canvas->setOrigin(0, 0);
  canvas->setViewport(0, 0, canvas->width(), canvas->height());
  canvas->setColor(s.color);
  canvas->setClsColor(s.clsColor);
  canvas->setFont(s.font);
}

// The display tells before any canvas goes, whoever frees it (the 3D module frees
// texture canvases): the current buffer falls back to the front buffer.
void freeCanvas(gxCanvas* canvas) { display()->freeCanvas(canvas); }

// Installed as the display's free listener by create and changeDisplay; when the current buffer is
// freed, drawing moves to the front buffer instead of touching a freed canvas.
static void forgetCanvas(gxCanvas* canvas) {
  if (state().buffer == canvas) setBuffer(display()->front());
}

// Frames go through freeCanvas so that the free listener still sees each one. The scratch canvas
// is freed last and its pointer is cleared.
void freeAllImages() {
  State& s = state();
  for (auto& [handle, image] : s.images) {
    for (gxCanvas* frame : image->frames) freeCanvas(frame);
    handles().remove(handle);
    delete image;
  }
  s.images.clear();
  if (s.scratch) freeCanvas(s.scratch);
  s.scratch = nullptr;
}

// The font comes from the display, so this must run after a display is open; setBuffer then pushes
// these values onto the canvas.
void resetDrawingState() {
  State& s = state();
  s.color = 0xFFFFFFFF;
  s.clsColor = 0;
  s.font = display()->defaultFont();
}

// A false result from idle ends the program; Flip, VWait and each display change call this, so a
// close request is seen there.
void processEvents() {
  if (!runtime()->idle()) endProgram();
}

// Order matters: the 3D world, images and handles go while the old display still exists, and
// buffer and font are cleared so nothing points into it. processEvents runs before the failure
// check, so a quit during the change ends the program instead of raising the error. The listener
// is set again because it belongs to the old display.
void changeDisplay(int width, int height, int depth, int flags) {
  e3d::World::close();
  freeAllImages();
  dropHandles();
  State& s = state();
  s.buffer = nullptr;
  s.font = nullptr;
  runtime()->closeGraphics(display());
  gxGraphics* opened = runtime()->openGraphics(width, height, depth, s.driver, flags);
  processEvents();
  if (!opened) raiseRuntimeError("Unable to set graphics mode");
  opened->setFreeListener(forgetCanvas);
}

namespace {

// Driver numbers are 1-based: with 2 drivers, 1 gives drivers[0] and 3 raises the error.
const gxDriver& driverAt(int driver) {
  const auto& drivers = gxDrivers();
  if (driver < 1 || driver > int(drivers.size())) raiseRuntimeError("Illegal graphics driver index");
  return drivers[driver - 1];
}

// Indexes the list built by the last CountGfxModes or CountGfxModes3D; before either call, or
// after SetGfxDriver, the list is empty and every index raises.
const gxMode& modeAt(int mode) {
  const auto& list = state().modeList;
  if (mode < 1 || mode > int(list.size())) raiseRuntimeError("Illegal graphics mode index");
  return list[mode - 1];
}

const gxDriver& currentDriver() { return gxDrivers()[state().driver]; }

// Rebuilds the list on each call. If 2 of a driver's 5 modes are 3D, CountGfxModes3D returns 2 and
// GfxModeWidth 1 then means the first 3D mode.
int countGfxModes(bool only3D) {
  auto& list = state().modeList;
  list.clear();
  for (const gxMode& m : currentDriver().modes)
    if (!only3D || m.is3D) list.push_back(m);
  return int(list.size());
}

// Searches the driver's full mode list directly, so it does not depend on a previous count.
int modeExists(int width, int height, int depth, bool only3D) {
  for (const gxMode& m : currentDriver().modes)
    if (m.width == width && m.height == height && m.depth == depth && (!only3D || m.is3D)) return 1;
  return 0;
}

int CountGfxDrivers() { return int(gxDrivers().size()); }
qdStr* GfxDriverName(int driver) { return strNew(driverAt(driver).name); }
// driverAt is called only for its range check; the stored index is 0-based, and the old mode list
// is dropped so its indices cannot be used with the new driver.
void SetGfxDriver(int driver) {
  driverAt(driver);
  state().driver = driver - 1;
  state().modeList.clear();
}
int GfxDriver3D(int driver) { return driverAt(driver).has3D ? 1 : 0; }
int CountGfxModes() { return countGfxModes(false); }
int CountGfxModes3D() { return countGfxModes(true); }
int GfxModeWidth(int mode) { return modeAt(mode).width; }
int GfxModeHeight(int mode) { return modeAt(mode).height; }
int GfxModeDepth(int mode) { return modeAt(mode).depth; }
int GfxMode3D(int mode) { return modeAt(mode).is3D ? 1 : 0; }
int GfxModeExists(int w, int h, int d) { return modeExists(w, h, d, false); }
int GfxMode3DExists(int w, int h, int d) { return modeExists(w, h, d, true); }
// The 3D device renders in every depth, the desktop's included.
int Windowed3D() { return 1; }

// Canvases live in main memory; the figures are a fixed budget less what is in use.
constexpr int kVideoMemory = 256 << 20;
int TotalVidMem() { return kVideoMemory; }
// Counts pitch times height for each image frame, plus two screens' worth for the front and back
// buffers, clamped at 0. For a 480-line display with pitch 2560: 2*2560*480 = 2,457,600 bytes are
// taken from 268,435,456.
int AvailVidMem() {
  int64_t used = 0;
  for (auto& [handle, image] : state().images)
    for (gxCanvas* frame : image->frames) used += int64_t(frame->surface().pitch) * frame->height();
  used += 2 * int64_t(display()->front()->surface().pitch) * display()->height();
  return int(std::max<int64_t>(0, kVideoMemory - used));
}

void Graphics(int width, int height, int depth, int mode) {
  // kFlags[0] is never read: mode 0 is windowed in debug builds and full screen otherwise; 1 is
  // full screen, 2 windowed, 3 windowed and scaled.
  static const int kFlags[] = {-1, 0, gxRuntime::kWindowedFlag, gxRuntime::kWindowedFlag | gxRuntime::kScaledFlag};
  if (mode < 0 || mode > 3) raiseRuntimeError("Illegal Graphics mode");
  int flags = mode == 0 ? (debugMode ? gxRuntime::kWindowedFlag : 0) : kFlags[mode];
  changeDisplay(width, height, depth, flags);
  // Marks a mode set by the program, so that EndGraphics knows to go back to the start-up window.
  state().userMode = true;
  resetDrawingState();
  setBuffer(display()->front());
}

// The 3D world goes with the display it was opened on: every change of display closes it.
void Graphics3D(int width, int height, int depth, int mode) {
  constexpr int k3D = gxRuntime::k3DFlag, kWindowed = gxRuntime::kWindowedFlag;
  static const int kFlags[] = {-1, k3D, kWindowed | k3D, kWindowed | gxRuntime::kScaledFlag | k3D};
  if (mode < 0 || mode > 3) raiseRuntimeError("Illegal Graphics3D mode");
  // Windowed3D always returns 1, so mode 0 in a debug build gives a windowed 3D display.
  int flags = mode == 0 ? (debugMode && Windowed3D() ? kWindowed | k3D : k3D) : kFlags[mode];
  changeDisplay(width, height, depth, flags);
  state().userMode = true;
  resetDrawingState();
  // The 3D commands start on the back buffer, where the scene draws, unlike Graphics, which starts
  // on the front buffer.
  setBuffer(display()->back());
  // The scene device draws into the back buffer on the display's GL context.
  std::unique_ptr<gxScene> scene = gxScene::create(runtime()->glContext(), display()->back());
  // When this raises, the new display is already open and the world stays closed.
  if (!scene) raiseRuntimeError("Unable to create 3D Scene");
  e3d::World::open(std::move(scene), display());
}

void EndGraphics() {
  e3d::World::close();
  freeAllImages();
  // Without a mode set by the program, the start-up window stays and only the world and the images
  // go.
  if (!state().userMode) return;
  changeDisplay(400, 300, 0, gxRuntime::kWindowedFlag);
  state().userMode = false;
  resetDrawingState();
  setBuffer(display()->front());
}

void SetGamma(int r, int g, int b, float dr, float dg, float db) { display()->setGamma(r, g, b, dr, dg, db); }
// The argument is accepted for the command's signature and ignored.
void UpdateGamma(int) { display()->updateGamma(); }
// Channel index 0 is red, 1 green and 2 blue.
float GammaRed(int i) { return display()->gamma(0, i); }
float GammaGreen(int i) { return display()->gamma(1, i); }
float GammaBlue(int i) { return display()->gamma(2, i); }

int FrontBuffer() { return bufferHandle(display()->front()); }
int BackBuffer() { return bufferHandle(display()->back()); }
void SetBuffer(int buffer) { setBuffer(liveBuffer(buffer)); }
int GraphicsBuffer() { return bufferHandle(state().buffer); }

void Flip(int vwait) {
  runtime()->flip(vwait != 0);
  processEvents();
}

// The frame count is ignored: it waits for one vertical blank.
void VWait(int) {
  runtime()->waitVerticalBlank();
  processEvents();
}

int ScanLine() { return 0; }
int GraphicsWidth() { return display()->width(); }
int GraphicsHeight() { return display()->height(); }
int GraphicsDepth() { return display()->depth(); }

// In each entry a leading %, # or $ gives an int, float or string result, each parameter is marked
// the same way, and =n gives its default.
const SymbolEntry kDisplaySymbols[] = {
    {"%CountGfxDrivers", QD_COMMAND(CountGfxDrivers)},
    {"$GfxDriverName%driver", QD_COMMAND(GfxDriverName)},
    {"SetGfxDriver%driver", QD_COMMAND(SetGfxDriver)},
    {"%GfxDriver3D%driver", QD_COMMAND(GfxDriver3D)},
    {"%CountGfxModes", QD_COMMAND(CountGfxModes)},
    {"%CountGfxModes3D", QD_COMMAND(CountGfxModes3D)},
    {"%GfxModeWidth%mode", QD_COMMAND(GfxModeWidth)},
    {"%GfxModeHeight%mode", QD_COMMAND(GfxModeHeight)},
    {"%GfxModeDepth%mode", QD_COMMAND(GfxModeDepth)},
    {"%GfxMode3D%mode", QD_COMMAND(GfxMode3D)},
    {"%GfxModeExists%width%height%depth", QD_COMMAND(GfxModeExists)},
    {"%GfxMode3DExists%width%height%depth", QD_COMMAND(GfxMode3DExists)},
    {"%Windowed3D", QD_COMMAND(Windowed3D)},
    {"%TotalVidMem", QD_COMMAND(TotalVidMem)},
    {"%AvailVidMem", QD_COMMAND(AvailVidMem)},
    {"Graphics%width%height%depth=0%mode=0", QD_COMMAND(Graphics)},
    {"Graphics3D%width%height%depth=0%mode=0", QD_COMMAND(Graphics3D)},
    {"EndGraphics", QD_COMMAND(EndGraphics)},
    {"SetGamma%src_red%src_green%src_blue#dest_red#dest_green#dest_blue", QD_COMMAND(SetGamma)},
    {"UpdateGamma%calibrate=0", QD_COMMAND(UpdateGamma)},
    {"#GammaRed%red", QD_COMMAND(GammaRed)},
    {"#GammaGreen%green", QD_COMMAND(GammaGreen)},
    {"#GammaBlue%blue", QD_COMMAND(GammaBlue)},
    {"%FrontBuffer", QD_COMMAND(FrontBuffer)},
    {"%BackBuffer", QD_COMMAND(BackBuffer)},
    {"SetBuffer%buffer", QD_COMMAND(SetBuffer)},
    {"%GraphicsBuffer", QD_COMMAND(GraphicsBuffer)},
    {"Flip%vwait=1", QD_COMMAND(Flip)},
    {"VWait%frames=1", QD_COMMAND(VWait)},
    {"%ScanLine", QD_COMMAND(ScanLine)},
    {"%GraphicsWidth", QD_COMMAND(GraphicsWidth)},
    {"%GraphicsHeight", QD_COMMAND(GraphicsHeight)},
    {"%GraphicsDepth", QD_COMMAND(GraphicsDepth)},
};

}  // namespace

// Registers the display table here and the tables of the other graphics files, so one link call
// covers the whole module.
void link(RegisterFn reg) {
  registerTable(reg, kDisplaySymbols);
  registerTable(reg, drawingSymbols());
  registerTable(reg, imageSymbols());
  registerTable(reg, textSymbols());
  registerTable(reg, movieSymbols());
}

// The start-up display: a 400x300 window, so that a program can draw before it sets a mode.
bool create() {
  // Clears the state first, then opens the window on driver 0; a failure to open makes the
  // module's create step fail.
  state() = State{};
  gxGraphics* opened = runtime()->openGraphics(400, 300, 0, 0, gxRuntime::kWindowedFlag);
  if (!opened) return false;
  opened->setFreeListener(forgetCanvas);
  resetDrawingState();
  setBuffer(display()->front());
  return true;
}

void destroy() {
  e3d::World::close();
  // Images are freed only while a display exists, since their canvases are freed through it.
  if (display()) freeAllImages();
  dropHandles();
  runtime()->closeGraphics(display());
  state() = State{};
}

}  // namespace qd::commands::graphics
