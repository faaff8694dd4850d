// The graphics module's shared state and helpers, private to commands/graphics*.cpp.
#pragma once

#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/registry.h"
#include "gx/display_modes.h"
#include "gx/gxcanvas.h"
#include "gx/gxfont.h"
#include "gx/gxgraphics.h"
#include "gx/gxruntime.h"

namespace qd::commands::graphics {

// A program's picture: frames of one size, each a canvas with its own handle and mask.
struct Image {
  std::vector<gxCanvas*> frames;
};

struct State {
  int driver = 0;                 // 0-based
  std::vector<gxMode> modeList;   // filled by CountGfxModes / CountGfxModes3D
  bool userMode = false;          // the program set a mode
  gxCanvas* buffer = nullptr;     // the current buffer
  uint32_t color = 0xFFFFFFFF, clsColor = 0;
  gxFont* font = nullptr;
  bool autoMidHandle = false, filter = true;
  gxCanvas* scratch = nullptr;    // the console's input line
  int cursorX = 0, cursorY = 0;   // the console cursor
  std::unordered_map<const gxFont*, int> fontHandles;
  std::unordered_map<int, Image*> images;
  std::unordered_set<int> movies;  // handles; the display owns the movies
};

State& state();
gxRuntime* runtime();
gxGraphics* display();

// Handles of buffers and fonts are made on first need and dropped with the object.
int bufferHandle(gxCanvas* canvas);
// 0 is the current buffer; a handle that is not a live buffer raises "Buffer does not exist".
gxCanvas* bufferArg(int handle);
void setBuffer(gxCanvas* canvas);
void freeCanvas(gxCanvas* canvas);
void freeAllImages();
// Closes the display and opens another (Graphics, EndGraphics, the console's own window).
void changeDisplay(int width, int height, int depth, int flags);
// Colour, clear colour and font back to white, black and the default font.
void resetDrawingState();
// Pumps events; ends the program quietly when it is to end.
void processEvents();

std::span<const SymbolEntry> drawingSymbols();
std::span<const SymbolEntry> imageSymbols();
std::span<const SymbolEntry> textSymbols();
std::span<const SymbolEntry> movieSymbols();

}  // namespace qd::commands::graphics
