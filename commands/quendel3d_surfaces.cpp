// Surfaces and their vertices and triangles. Every vertex, triangle and coordinate-set
// argument is checked in every mode, so no command reads or writes outside a surface.
#include <algorithm>

#include "core/errors.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

using e3d::Surface;
using e3d::Vector;

// Every vertex read or write in this file goes through this check before the surface is touched.
void vertexIn(const Surface* s, int index) {
  if (!s->validVertex(index)) raiseRuntimeError("Vertex index out of range");
}

// The surface handle is checked first and then the vertex index, so a bad surface is always
// reported before a bad index.
Surface* vertexArg(int surface, int index) {
  Surface* s = surfaceArg(surface);
  vertexIn(s, index);
  return s;
}

// Only coordinate sets 0 and 1 exist; any other value raises an error.
int coordSetArg(int set) {
  if (set != 0 && set != 1) raiseRuntimeError("Texture coordinate set out of range");
  return set;
}

void ClearSurface(int surface, int vertices, int triangles) {
  surfaceArg(surface)->clear(vertices != 0, triangles != 0);
}

void PaintSurface(int surface, int brush) {
  Surface* s = surfaceArg(surface);
  s->setBrush(brushArg(brush));
}

// The unnamed last parameter is the table's w, and it is not used. A negative index from addVertex
// means the surface could take no more vertices.
int AddVertex(int surface, float x, float y, float z, float u, float v, float) {
  int index = surfaceArg(surface)->addVertex({x, y, z}, u, v);
  if (index < 0) raiseRuntimeError("Too many vertices in surface");
  return index;
}

int AddTriangle(int surface, int v0, int v1, int v2) {
  Surface* s = surfaceArg(surface);
  // All three corners are checked before addTriangle is called, so a bad index adds no triangle.
  for (int v : {v0, v1, v2}) vertexIn(s, v);
  return s->addTriangle(v0, v1, v2);
}

void VertexCoords(int surface, int index, float x, float y, float z) {
  vertexArg(surface, index)->setCoords(index, {x, y, z});
}

void VertexNormal(int surface, int index, float x, float y, float z) {
  vertexArg(surface, index)->setNormal(index, {x, y, z});
}

void VertexColor(int surface, int index, float r, float g, float b, float a) {
  Surface* s = vertexArg(surface, index);
  // Red, green and blue are already 0..255 and only need clamping, while alpha arrives as 0..1 and
  // is scaled first. For example, alpha 0.5 becomes 127.5, which converts to 127. The channels are
  // packed as ARGB.
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f)); };
  s->setColor(index, byte(a * 255) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b));
}

// The unnamed float is the table's w, and it is not used.
void VertexTexCoords(int surface, int index, float u, float v, float, int set) {
  Surface* s = vertexArg(surface, index);
  s->setTexCoords(index, u, v, coordSetArg(set));
}

int CountVertices(int surface) { return surfaceArg(surface)->countVertices(); }
int CountTriangles(int surface) { return surfaceArg(surface)->countTriangles(); }

float VertexX(int surface, int index) { return vertexArg(surface, index)->coords(index).x; }
float VertexY(int surface, int index) { return vertexArg(surface, index)->coords(index).y; }
float VertexZ(int surface, int index) { return vertexArg(surface, index)->coords(index).z; }
float VertexNX(int surface, int index) { return vertexArg(surface, index)->normal(index).x; }
float VertexNY(int surface, int index) { return vertexArg(surface, index)->normal(index).y; }
float VertexNZ(int surface, int index) { return vertexArg(surface, index)->normal(index).z; }

// Shifts the packed ARGB word and masks out one byte: shift 16 gives red, 8 green, 0 blue and 24
// alpha.
float colorByte(int surface, int index, int shift) {
  return float(vertexArg(surface, index)->color(index) >> shift & 255);
}
float VertexRed(int surface, int index) { return colorByte(surface, index, 16); }
float VertexGreen(int surface, int index) { return colorByte(surface, index, 8); }
float VertexBlue(int surface, int index) { return colorByte(surface, index, 0); }
// Alpha goes back to 0..1: a stored 127 reads as about 0.498.
float VertexAlpha(int surface, int index) { return colorByte(surface, index, 24) / 255; }

float VertexU(int surface, int index, int set) {
  Surface* s = vertexArg(surface, index);
  return s->texCoord(index, coordSetArg(set), 0);
}
float VertexV(int surface, int index, int set) {
  Surface* s = vertexArg(surface, index);
  return s->texCoord(index, coordSetArg(set), 1);
}
// Checks the vertex and coordinate set like its siblings, but always returns 1.
float VertexW(int surface, int index, int set) {
  vertexArg(surface, index);
  coordSetArg(set);
  return 1;
}

int TriangleVertex(int surface, int triangle, int corner) {
  Surface* s = surfaceArg(surface);
  // A bad triangle and a corner outside 0..2 both raise the same "Triangle index out of range"
  // error.
  if (!s->validTriangle(triangle) || corner < 0 || corner > 2) raiseRuntimeError("Triangle index out of range");
  return s->triangleVertex(triangle, corner);
}

const SymbolEntry kSurfaceSymbols[] = {
    {"ClearSurface%surface%clear_vertices=1%clear_triangles=1", QD_COMMAND(ClearSurface)},
    {"PaintSurface%surface%brush", QD_COMMAND(PaintSurface)},
    {"%AddVertex%surface#x#y#z#u=0#v=0#w=1", QD_COMMAND(AddVertex)},
    {"%AddTriangle%surface%v0%v1%v2", QD_COMMAND(AddTriangle)},
    {"VertexCoords%surface%index#x#y#z", QD_COMMAND(VertexCoords)},
    {"VertexNormal%surface%index#nx#ny#nz", QD_COMMAND(VertexNormal)},
    {"VertexColor%surface%index#red#green#blue#alpha=1", QD_COMMAND(VertexColor)},
    {"VertexTexCoords%surface%index#u#v#w=1%coord_set=0", QD_COMMAND(VertexTexCoords)},
    {"%CountVertices%surface", QD_COMMAND(CountVertices)},
    {"%CountTriangles%surface", QD_COMMAND(CountTriangles)},
    {"#VertexX%surface%index", QD_COMMAND(VertexX)},
    {"#VertexY%surface%index", QD_COMMAND(VertexY)},
    {"#VertexZ%surface%index", QD_COMMAND(VertexZ)},
    {"#VertexNX%surface%index", QD_COMMAND(VertexNX)},
    {"#VertexNY%surface%index", QD_COMMAND(VertexNY)},
    {"#VertexNZ%surface%index", QD_COMMAND(VertexNZ)},
    {"#VertexRed%surface%index", QD_COMMAND(VertexRed)},
    {"#VertexGreen%surface%index", QD_COMMAND(VertexGreen)},
    {"#VertexBlue%surface%index", QD_COMMAND(VertexBlue)},
    {"#VertexAlpha%surface%index", QD_COMMAND(VertexAlpha)},
    {"#VertexU%surface%index%coord_set=0", QD_COMMAND(VertexU)},
    {"#VertexV%surface%index%coord_set=0", QD_COMMAND(VertexV)},
    {"#VertexW%surface%index%coord_set=0", QD_COMMAND(VertexW)},
    {"%TriangleVertex%surface%index%vertex", QD_COMMAND(TriangleVertex)},
};

}  // namespace

std::span<const SymbolEntry> surfaceSymbols() { return kSurfaceSymbols; }

}  // namespace qd::commands::quendel3d
