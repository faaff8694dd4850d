// What no program can see: surfaces' upload records, brush records shared until a change,
// the device render state a brush gives, and the flattening of a tree into one mesh.
#include <gtest/gtest.h>

#include "engine3d/mesh.h"
#include "engine3d/world.h"

namespace e3d {
namespace {

TEST(Surface, DirtyRangeStartsAtTheLowestChange) {
  Surface s{Brush()};
  for (int i = 0; i < 10; ++i) s.addVertex({float(i), 0, 0}, 0, 0);
  s.addTriangle(0, 1, 2);
  EXPECT_EQ(s.takeDirty().firstVertex, 0);
  // With nothing changed since the last take, the range starts at the current counts, 10 vertices
  // and 1 triangle, so it covers nothing.
  Surface::Dirty none = s.takeDirty();
  EXPECT_EQ(none.firstVertex, 10);
  EXPECT_EQ(none.firstTriangle, 1);
  s.setColor(7, 0xFF00FF00);
  s.setCoords(4, {1, 2, 3});
  s.addTriangle(3, 4, 5);
  // Vertex 7 changed before vertex 4, yet the range starts at 4, the lower index; the triangle
  // added here has index 1.
  Surface::Dirty d = s.takeDirty();
  EXPECT_EQ(d.firstVertex, 4);
  EXPECT_EQ(d.firstTriangle, 1);
}

// addVertex returns each new index while there is room, then -1 once kMaxVertices are held, and
// the count stays at the limit.
TEST(Surface, FullSurfaceRefusesVertices) {
  Surface s{Brush()};
  for (int i = 0; i < Surface::kMaxVertices; ++i) ASSERT_EQ(s.addVertex({0, 0, 0}, 0, 0), i);
  EXPECT_EQ(s.addVertex({0, 0, 0}, 0, 0), -1);
  EXPECT_EQ(s.countVertices(), Surface::kMaxVertices);
}

// A copy shares its record until setColor detaches it, so a keeps white (1.0). == compares
// contents, so setting b back to white makes the two equal again.
TEST(Brush, CopiesShareUntilWritten) {
  Brush a;
  Brush b = a;
  EXPECT_TRUE(a.sharesWith(b));
  b.setColor(0.5f, 0.5f, 0.5f);
  EXPECT_FALSE(a.sharesWith(b));
  EXPECT_EQ(a.color()[0], 1.0f);
  EXPECT_EQ(b.color()[0], 0.5f);
  EXPECT_FALSE(a == b);
  b.setColor(1, 1, 1);
  EXPECT_TRUE(a == b);
}

// The blend is derived, never stored as given: alpha below 1 gives alpha blending, fx 32 gives it
// even at alpha 1, and setBlend(3) gives additive.
TEST(Brush, EffectiveBlend) {
  Brush b;
  EXPECT_EQ(b.renderState().blend, kBlendOpaque);
  b.setAlpha(0.5f);
  EXPECT_EQ(b.renderState().blend, kBlendAlpha);
  b.setAlpha(1);
  EXPECT_EQ(b.renderState().blend, kBlendOpaque);
  b.setFX(32);
  EXPECT_EQ(b.renderState().blend, kBlendAlpha);
  b.setBlend(3);
  EXPECT_EQ(b.renderState().blend, kBlendAdd);
}

// Colours multiply channel by channel (0.5 × 0.5 = 0.25, 1 × 0.5 = 0.5) and so does alpha (1 ×
// 0.5). Shininess adds (0.25 + 0.5 = 0.75), and fx comes from the model.
TEST(Brush, CombineMultipliesAndAdds) {
  Brush surface, model;
  surface.setColor(0.5f, 1, 1);
  surface.setShininess(0.25f);
  model.setColor(0.5f, 0.5f, 1);
  model.setAlpha(0.5f);
  model.setShininess(0.5f);
  model.setFX(1);
  Brush c = surface.combine(model);
  EXPECT_FLOAT_EQ(c.color()[0], 0.25f);
  EXPECT_FLOAT_EQ(c.color()[1], 0.5f);
  EXPECT_FLOAT_EQ(c.alpha(), 0.5f);
  EXPECT_FLOAT_EQ(c.shininess(), 0.75f);
  EXPECT_EQ(c.fx(), 1);
  EXPECT_FLOAT_EQ(surface.color()[0], 0.5f);  // the surface's own brush is untouched
}

// Two 24-vertex cubes merge into one 48-vertex surface. The root scale 2 makes the root cube span
// x −2..2. The child's local x 10 scales to 20 and its cube spans 18..22, so the box is −2..22.
TEST(Flatten, PlacesChildrenByTheirTransformsAndFreesTheTree) {
  World w;
  auto* root = new Mesh(w);
  buildCube(root->geometry());
  auto* child = new Mesh(w);
  buildCube(child->geometry());
  child->setParent(root);
  child->setLocalPosition({10, 0, 0});
  root->setLocalScale({2, 2, 2});
  Mesh* flat = flattenTree(root);
  EXPECT_EQ(flat->geometry().countSurfaces(), 1);
  EXPECT_EQ(flat->geometry().surface(0)->countVertices(), 48);
  const Box& box = flat->geometry().box();
  EXPECT_FLOAT_EQ(box.min.x, -2);
  EXPECT_FLOAT_EQ(box.max.x, 22);
  // The flattened mesh is left as the world's only root.
  EXPECT_EQ(w.firstRoot(), flat);
  EXPECT_EQ(flat->nextSibling(), nullptr);
}

}  // namespace
}  // namespace e3d
