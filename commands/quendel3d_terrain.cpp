// Terrains: CreateTerrain, LoadTerrain (heights from an image's brightest channel) and
// the commands that shape and query them.
#include <algorithm>
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "engine3d/terrain.h"
#include "gx/gxcanvas.h"
#include "gx/gxgraphics.h"
#include "gx/gxruntime.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

// "Entity does not exist", "Entity is not a model", "Entity is not a terrain".
e3d::Terrain* terrainArg(int handle) {
  e3d::Terrain* t = modelArg(handle)->asTerrain();
  if (!t) raiseRuntimeError("Entity is not a terrain");
  return t;
}

// The k with 2^k = size; "Illegal terrain size" for any other size, and for sides
// whose grid would not fit in memory.
int terrainShift(int64_t size) {
  int k = 0;
  while ((int64_t(1) << k) < size) ++k;
  if ((int64_t(1) << k) != size || k > e3d::TerrainGrid::kMaxShift) raiseRuntimeError("Illegal terrain size");
  return k;
}

int CreateTerrain(int size, int parent) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  return registerEntity(new e3d::Terrain(w, terrainShift(size)), p);
}

// Image row i (0 at the top) becomes row N - 1 - i: the top of the image is the far edge.
int LoadTerrain(qdStr* file, int parent) {
  e3d::World& w = world();
  const std::string path = strTake(file);
  e3d::Entity* p = parentArg(parent);
  gxGraphics* display = gxRuntime::instance()->graphics();
  gxCanvas* canvas = display ? display->loadCanvas(path, gxCanvas::kSystemMemory | gxCanvas::kARGB) : nullptr;
  if (!canvas) raiseRuntimeError("Unable to load heightmap image");
  const int n = canvas->width();
  const bool square = canvas->height() == n;
  int shift = 0;
  while ((1 << shift) < n) ++shift;
  if (!square || (1 << shift) != n || shift > e3d::TerrainGrid::kMaxShift) {
    display->freeCanvas(canvas);
    raiseRuntimeError(square ? "Illegal terrain size" : "Terrain must be square");
  }
  auto* terrain = new e3d::Terrain(w, shift);
  canvas->lock();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const uint32_t argb = canvas->getPixelFast(j, i);
      const uint32_t brightest = std::max({(argb >> 16) & 255, (argb >> 8) & 255, argb & 255});
      terrain->grid().setHeight(j, n - 1 - i, float(brightest) / 255, false);
    }
  canvas->unlock();
  display->freeCanvas(canvas);
  return registerEntity(terrain, p);
}

void TerrainDetail(int terrain, int detail, int morph) { terrainArg(terrain)->setDetail(detail, morph != 0); }
void TerrainShading(int terrain, int enable) { terrainArg(terrain)->setShading(enable != 0); }
int TerrainSize(int terrain) { return terrainArg(terrain)->grid().size(); }
float TerrainHeight(int terrain, int x, int z) { return terrainArg(terrain)->grid().height(x, z); }
void ModifyTerrain(int terrain, int x, int z, float height, int realtime) {
  terrainArg(terrain)->grid().setHeight(x, z, height, realtime != 0);
}
float TerrainX(int terrain, float x, float y, float z) { return terrainArg(terrain)->surfacePoint({x, y, z}).x; }
float TerrainY(int terrain, float x, float y, float z) { return terrainArg(terrain)->surfacePoint({x, y, z}).y; }
float TerrainZ(int terrain, float x, float y, float z) { return terrainArg(terrain)->surfacePoint({x, y, z}).z; }

const SymbolEntry kSymbols[] = {
    {"%CreateTerrain%grid_size%parent=0", QD_COMMAND(CreateTerrain)},
    {"%LoadTerrain$heightmap_file%parent=0", QD_COMMAND(LoadTerrain)},
    {"TerrainDetail%terrain%detail_level%morph=0", QD_COMMAND(TerrainDetail)},
    {"TerrainShading%terrain%enable", QD_COMMAND(TerrainShading)},
    {"%TerrainSize%terrain", QD_COMMAND(TerrainSize)},
    {"#TerrainHeight%terrain%terrain_x%terrain_z", QD_COMMAND(TerrainHeight)},
    {"ModifyTerrain%terrain%terrain_x%terrain_z#height%realtime=0", QD_COMMAND(ModifyTerrain)},
    {"#TerrainX%terrain#world_x#world_y#world_z", QD_COMMAND(TerrainX)},
    {"#TerrainY%terrain#world_x#world_y#world_z", QD_COMMAND(TerrainY)},
    {"#TerrainZ%terrain#world_x#world_y#world_z", QD_COMMAND(TerrainZ)},
};

}  // namespace

std::span<const SymbolEntry> terrainSymbols() { return kSymbols; }

}  // namespace qd::commands::quendel3d
