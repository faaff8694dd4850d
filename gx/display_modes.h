// The display drivers and their modes: one driver (the display SDL reports) with a 3D
// device; the common modes that fit the desktop and the display's own, each in 16, 24
// and 32 bits.
#pragma once

#include <string>
#include <vector>

struct gxMode {
  int width, height, depth;
  bool is3D;
};

struct gxDriver {
  std::string name;
  bool has3D;
  std::vector<gxMode> modes;
};

// Enumerated once, on first need (the video subsystem must be running).
const std::vector<gxDriver>& gxDrivers();
// Bits per pixel of the desktop (a 24-bit colour desktop keeps 4 bytes a pixel: 32).
int gxDesktopDepth();
// The desktop's refresh rate in hertz, 0 when the display does not tell.
int gxDesktopRefreshRate();
