// The primitive meshes: cube, sphere, cylinder and cone, vertex for vertex and triangle
// for triangle in the documented order, so programs may address their vertices.
#include <cmath>

#include "mesh.h"

namespace e3d {

namespace {

// Adds a vertex with one normal and one uv pair and returns its index, so a caller can note the
// first index of a group before filling it.
int vertex(Surface& s, const Vector& p, const Vector& n, float u, float v) {
  int i = s.addVertex(p, u, v);
  s.setNormal(i, n);
  return i;
}

}  // namespace

// Each of the six faces from -1 to 1 gets four vertices of its own, so every face keeps a flat
// normal and a full 0 to 1 texture: 24 vertices and 12 triangles, faces in the order -z, +x, +z,
// -x, +y, -y.
void buildCube(MeshGeometry& g) {
  struct Face {
    Vector normal, corners[4];
  };
  static const Face kFaces[] = {
      {{0, 0, -1}, {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}}},
      {{1, 0, 0}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},
      {{0, 0, 1}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
      {{-1, 0, 0}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
      {{0, 1, 0}, {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}},
      {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
  };
  static const float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Surface& s = *g.createSurface(Brush());
  for (const Face& f : kFaces) {
    // Face f owns vertices 4f to 4f+3; the +z face, for example, starts at 8.
    const int a = s.countVertices();
    for (int c = 0; c < 4; ++c) vertex(s, f.corners[c], f.normal, kUV[c][0], kUV[c][1]);
    // The quad is split along the diagonal from corner 0 to corner 2.
    s.addTriangle(a, a + 1, a + 2);
    s.addTriangle(a, a + 2, a + 3);
  }
}

// Vertices come in this order: n copies of the top pole (one per triangle that touches it, with u
// at that cell's middle), then segments-1 rings of n+1 vertices, then n copies of the bottom pole.
// With 8 segments that is 16 + 7*17 + 16 = 151 vertices.
void buildSphere(MeshGeometry& g, int segments) {
  const int n = segments * 2;
  Surface& s = *g.createSurface(Brush());
  for (int k = 0; k < n; ++k) vertex(s, {0, 1, 0}, {0, 1, 0}, (float(k) + 0.5f) / float(n), 0);
  for (int i = 1; i < segments; ++i) {
    // Since y is -sin(phi), ring 1 lies nearest the top, and v grows going down.
    const float phi = float(i) * kPi / float(segments) - kHalfPi;
    for (int j = 0; j <= n; ++j) {
      // The last vertex of a ring repeats the first one's position with u 1 instead of 0, so the
      // texture wraps without a seam.
      const float theta = float(j % n) * kTwoPi / float(n);
      const Vector p{-std::sin(theta) * std::cos(phi), -std::sin(phi), std::cos(theta) * std::cos(phi)};
      vertex(s, p, p, float(j) / float(n), float(i) / float(segments));
    }
  }
  const int bottom = s.countVertices();
  for (int k = 0; k < n; ++k) vertex(s, {0, -1, 0}, {0, -1, 0}, (float(k) + 0.5f) / float(n), 1);
  // This gives the index of vertex j on ring i, counted after the n top copies; ring(1, 0) is n.
  auto ring = [n](int i, int j) { return n + (i - 1) * (n + 1) + j; };
  // Top pole copy k closes the cell between ring vertices k and k+1.
  for (int k = 0; k < n; ++k) s.addTriangle(k, ring(1, k + 1), ring(1, k));
  // Consecutive rings are joined by two triangles per cell.
  for (int i = 1; i < segments - 1; ++i)
    for (int j = 0; j < n; ++j) {
      s.addTriangle(ring(i, j), ring(i, j + 1), ring(i + 1, j + 1));
      s.addTriangle(ring(i, j), ring(i + 1, j + 1), ring(i + 1, j));
    }
  // Bottom pole copy k closes the cell under the last ring's vertices k and k+1.
  for (int k = 0; k < n; ++k) s.addTriangle(ring(segments - 1, k), ring(segments - 1, k + 1), bottom + k);
}

// The side has segments+1 top and bottom pairs with horizontal normals and a repeated seam. When
// solid is set, a second surface holds the caps, each with a flat normal.
void buildCylinder(MeshGeometry& g, int segments, bool solid) {
  const Brush brush;
  Surface& side = *g.createSurface(brush);
  for (int i = 0; i <= segments; ++i) {
    const float theta = float(i % segments) * kTwoPi / float(segments);
    const float x = -std::sin(theta), z = std::cos(theta), u = float(i) / float(segments);
    vertex(side, {x, 1, z}, {x, 0, z}, u, 0);
    vertex(side, {x, -1, z}, {x, 0, z}, u, 1);
  }
  for (int i = 0; i < segments; ++i) {
    // Pair i is vertex 2i at the top and vertex 2i+1 at the bottom.
    side.addTriangle(2 * i, 2 * i + 2, 2 * i + 3);
    side.addTriangle(2 * i, 2 * i + 3, 2 * i + 1);
  }
  if (!solid) return;
  Surface& caps = *g.createSurface(brush);
  for (int i = 0; i < segments; ++i) {
    const float theta = float(i) * kTwoPi / float(segments);
    // Cap uv maps x and z from -1..1 onto 0..1, and the seam is not repeated.
    const float x = -std::sin(theta), z = std::cos(theta), u = (x + 1) / 2, v = (z + 1) / 2;
    vertex(caps, {x, 1, z}, {0, 1, 0}, u, v);
    vertex(caps, {x, -1, z}, {0, -1, 0}, u, v);
  }
  // Each cap is a fan from its first vertex (0 on top, 1 below) with opposite winding, giving
  // segments-2 triangles per cap; 8 segments give 6.
  for (int i = 2; i < segments; ++i) {
    caps.addTriangle(0, 2 * i, 2 * i - 2);
    caps.addTriangle(1, 2 * i - 1, 2 * i + 1);
  }
}

void buildCone(MeshGeometry& g, int segments, bool solid) {
  const Brush brush;
  Surface& side = *g.createSurface(brush);
  // The apex is copied once per side triangle, with u at that triangle's middle.
  for (int k = 0; k < segments; ++k) vertex(side, {0, 1, 0}, {0, 1, 0}, (float(k) + 0.5f) / float(segments), 0);
  for (int i = 0; i <= segments; ++i) {
    const float theta = float(i % segments) * kTwoPi / float(segments);
    const float x = -std::sin(theta), z = std::cos(theta);
    vertex(side, {x, -1, z}, {x, 0, z}, float(i) / float(segments), 1);
  }
  // Triangle i joins apex copy i with base vertices i+1 and i; the base ring starts at index
  // segments.
  for (int i = 0; i < segments; ++i) side.addTriangle(i, segments + i + 1, segments + i);
  if (!solid) return;
  Surface& base = *g.createSurface(brush);
  for (int i = 0; i < segments; ++i) {
    const float theta = float(i) * kTwoPi / float(segments);
    const float x = -std::sin(theta), z = std::cos(theta);
    vertex(base, {x, -1, z}, {0, -1, 0}, (x + 1) / 2, (z + 1) / 2);
  }
  // The base is a fan from vertex 0, with segments-2 triangles.
  for (int i = 2; i < segments; ++i) base.addTriangle(0, i - 1, i);
}

}  // namespace e3d
