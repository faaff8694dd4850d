// The graphics module: drivers and modes, opening and closing the display, buffers,
// Flip and gamma. Drawing, images and text are in graphics_draw.cpp,
// graphics_images.cpp and graphics_text.cpp; this file ends with the module's link
// function, which registers them all.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "graphics_module.h"

namespace qd::gfx {

State& state() {
  static State s;
  return s;
}
gxRuntime* runtime() { return gxRuntime::instance(); }
gxGraphics* display() { return runtime()->graphics(); }

int bufferHandle(gxCanvas* canvas) {
  auto [it, added] = state().bufferHandles.try_emplace(canvas, 0);
  if (added) it->second = handles().add(HandleKind::Buffer, canvas);
  return it->second;
}

namespace {

gxCanvas* liveBuffer(int handle) {
  return handles().get<gxCanvas>(handle, HandleKind::Buffer, "Buffer does not exist");
}

void dropHandles() {
  State& s = state();
  for (auto& [canvas, handle] : s.bufferHandles) handles().remove(handle);
  for (auto& [font, handle] : s.fontHandles) handles().remove(handle);
  s.bufferHandles.clear();
  s.fontHandles.clear();
}

}  // namespace

gxCanvas* bufferArg(int handle) { return handle == 0 ? state().buffer : liveBuffer(handle); }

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

void freeCanvas(gxCanvas* canvas) {
  State& s = state();
  if (s.buffer == canvas) setBuffer(display()->front());
  if (auto it = s.bufferHandles.find(canvas); it != s.bufferHandles.end()) {
    handles().remove(it->second);
    s.bufferHandles.erase(it);
  }
  display()->freeCanvas(canvas);
}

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

void resetDrawingState() {
  State& s = state();
  s.color = 0xFFFFFFFF;
  s.clsColor = 0;
  s.font = display()->defaultFont();
}

void processEvents() {
  if (!runtime()->idle()) endProgram();
}

void changeDisplay(int width, int height, int depth, int flags) {
  freeAllImages();
  dropHandles();
  State& s = state();
  s.buffer = nullptr;
  s.font = nullptr;
  runtime()->closeGraphics(display());
  gxGraphics* opened = runtime()->openGraphics(width, height, depth, s.driver, flags);
  processEvents();
  if (!opened) raiseRuntimeError("Unable to set graphics mode");
}

namespace {

const gxDriver& driverAt(int driver) {
  const auto& drivers = gxDrivers();
  if (driver < 1 || driver > int(drivers.size())) raiseRuntimeError("Illegal graphics driver index");
  return drivers[driver - 1];
}

const gxMode& modeAt(int mode) {
  const auto& list = state().modeList;
  if (mode < 1 || mode > int(list.size())) raiseRuntimeError("Illegal graphics mode index");
  return list[mode - 1];
}

const gxDriver& currentDriver() { return gxDrivers()[state().driver]; }

int countGfxModes(bool only3D) {
  auto& list = state().modeList;
  list.clear();
  for (const gxMode& m : currentDriver().modes)
    if (!only3D || m.is3D) list.push_back(m);
  return int(list.size());
}

int modeExists(int width, int height, int depth, bool only3D) {
  for (const gxMode& m : currentDriver().modes)
    if (m.width == width && m.height == height && m.depth == depth && (!only3D || m.is3D)) return 1;
  return 0;
}

int bbCountGfxDrivers() { return int(gxDrivers().size()); }
qdStr* bbGfxDriverName(int driver) { return strNew(driverAt(driver).name); }
void bbSetGfxDriver(int driver) {
  driverAt(driver);
  state().driver = driver - 1;
  state().modeList.clear();
}
int bbGfxDriver3D(int driver) { return driverAt(driver).has3D ? 1 : 0; }
int bbCountGfxModes() { return countGfxModes(false); }
int bbCountGfxModes3D() { return countGfxModes(true); }
int bbGfxModeWidth(int mode) { return modeAt(mode).width; }
int bbGfxModeHeight(int mode) { return modeAt(mode).height; }
int bbGfxModeDepth(int mode) { return modeAt(mode).depth; }
int bbGfxMode3D(int mode) { return modeAt(mode).is3D ? 1 : 0; }
int bbGfxModeExists(int w, int h, int d) { return modeExists(w, h, d, false); }
int bbGfxMode3DExists(int w, int h, int d) { return modeExists(w, h, d, true); }
// The 3D device renders in every depth, the desktop's included.
int bbWindowed3D() { return 1; }

// Canvases live in main memory; the figures are a fixed budget less what is in use.
constexpr int kVideoMemory = 256 << 20;
int bbTotalVidMem() { return kVideoMemory; }
int bbAvailVidMem() {
  int64_t used = 0;
  for (auto& [handle, image] : state().images)
    for (gxCanvas* frame : image->frames) used += int64_t(frame->surface().pitch) * frame->height();
  used += 2 * int64_t(display()->front()->surface().pitch) * display()->height();
  return int(std::max<int64_t>(0, kVideoMemory - used));
}

void bbGraphics(int width, int height, int depth, int mode) {
  static const int kFlags[] = {-1, 0, gxRuntime::kWindowedFlag, gxRuntime::kWindowedFlag | gxRuntime::kScaledFlag};
  if (mode < 0 || mode > 3) raiseRuntimeError("Illegal Graphics mode");
  int flags = mode == 0 ? (debugMode ? gxRuntime::kWindowedFlag : 0) : kFlags[mode];
  changeDisplay(width, height, depth, flags);
  state().userMode = true;
  resetDrawingState();
  setBuffer(display()->front());
}

void bbEndGraphics() {
  freeAllImages();
  if (!state().userMode) return;
  changeDisplay(400, 300, 0, gxRuntime::kWindowedFlag);
  state().userMode = false;
  resetDrawingState();
  setBuffer(display()->front());
}

void bbSetGamma(int r, int g, int b, float dr, float dg, float db) { display()->setGamma(r, g, b, dr, dg, db); }
void bbUpdateGamma(int) { display()->updateGamma(); }
float bbGammaRed(int i) { return display()->gamma(0, i); }
float bbGammaGreen(int i) { return display()->gamma(1, i); }
float bbGammaBlue(int i) { return display()->gamma(2, i); }

int bbFrontBuffer() { return bufferHandle(display()->front()); }
int bbBackBuffer() { return bufferHandle(display()->back()); }
void bbSetBuffer(int buffer) { setBuffer(liveBuffer(buffer)); }
int bbGraphicsBuffer() { return bufferHandle(state().buffer); }

void bbFlip(int vwait) {
  runtime()->flip(vwait != 0);
  processEvents();
}

void bbVWait(int) {
  runtime()->waitVerticalBlank();
  processEvents();
}

int bbScanLine() { return 0; }
int bbGraphicsWidth() { return display()->width(); }
int bbGraphicsHeight() { return display()->height(); }
int bbGraphicsDepth() { return display()->depth(); }

const SymbolEntry kDisplaySymbols[] = {
    {"%CountGfxDrivers", QD_COMMAND(bbCountGfxDrivers)},
    {"$GfxDriverName%driver", QD_COMMAND(bbGfxDriverName)},
    {"SetGfxDriver%driver", QD_COMMAND(bbSetGfxDriver)},
    {"%GfxDriver3D%driver", QD_COMMAND(bbGfxDriver3D)},
    {"%CountGfxModes", QD_COMMAND(bbCountGfxModes)},
    {"%CountGfxModes3D", QD_COMMAND(bbCountGfxModes3D)},
    {"%GfxModeWidth%mode", QD_COMMAND(bbGfxModeWidth)},
    {"%GfxModeHeight%mode", QD_COMMAND(bbGfxModeHeight)},
    {"%GfxModeDepth%mode", QD_COMMAND(bbGfxModeDepth)},
    {"%GfxMode3D%mode", QD_COMMAND(bbGfxMode3D)},
    {"%GfxModeExists%width%height%depth", QD_COMMAND(bbGfxModeExists)},
    {"%GfxMode3DExists%width%height%depth", QD_COMMAND(bbGfxMode3DExists)},
    {"%Windowed3D", QD_COMMAND(bbWindowed3D)},
    {"%TotalVidMem", QD_COMMAND(bbTotalVidMem)},
    {"%AvailVidMem", QD_COMMAND(bbAvailVidMem)},
    {"Graphics%width%height%depth=0%mode=0", QD_COMMAND(bbGraphics)},
    {"EndGraphics", QD_COMMAND(bbEndGraphics)},
    {"SetGamma%src_red%src_green%src_blue#dest_red#dest_green#dest_blue", QD_COMMAND(bbSetGamma)},
    {"UpdateGamma%calibrate=0", QD_COMMAND(bbUpdateGamma)},
    {"#GammaRed%red", QD_COMMAND(bbGammaRed)},
    {"#GammaGreen%green", QD_COMMAND(bbGammaGreen)},
    {"#GammaBlue%blue", QD_COMMAND(bbGammaBlue)},
    {"%FrontBuffer", QD_COMMAND(bbFrontBuffer)},
    {"%BackBuffer", QD_COMMAND(bbBackBuffer)},
    {"SetBuffer%buffer", QD_COMMAND(bbSetBuffer)},
    {"%GraphicsBuffer", QD_COMMAND(bbGraphicsBuffer)},
    {"Flip%vwait=1", QD_COMMAND(bbFlip)},
    {"VWait%frames=1", QD_COMMAND(bbVWait)},
    {"%ScanLine", QD_COMMAND(bbScanLine)},
    {"%GraphicsWidth", QD_COMMAND(bbGraphicsWidth)},
    {"%GraphicsHeight", QD_COMMAND(bbGraphicsHeight)},
    {"%GraphicsDepth", QD_COMMAND(bbGraphicsDepth)},
};

}  // namespace
}  // namespace qd::gfx

void graphics_link(qd::RegisterFn reg) {
  qd::registerTable(reg, qd::gfx::kDisplaySymbols);
  qd::registerTable(reg, qd::gfx::drawingSymbols());
  qd::registerTable(reg, qd::gfx::imageSymbols());
  qd::registerTable(reg, qd::gfx::textSymbols());
}

// The start-up display: a 400x300 window, so that a program can draw before it sets a mode.
bool graphics_create() {
  using namespace qd::gfx;
  state() = State{};
  if (!runtime()->openGraphics(400, 300, 0, 0, gxRuntime::kWindowedFlag)) return false;
  resetDrawingState();
  setBuffer(display()->front());
  return true;
}

void graphics_destroy() {
  using namespace qd::gfx;
  if (display()) freeAllImages();
  dropHandles();
  runtime()->closeGraphics(display());
  state() = State{};
}
