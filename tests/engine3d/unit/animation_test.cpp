// What no program can see of animation: a vertex's bone list, the skinned vertices
// themselves, and animators left with freed objects.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine3d/animation.h"
#include "engine3d/skin.h"
#include "engine3d/world.h"

namespace e3d {
namespace {

// Bones 1 to 5 get weights 0.1, 0.4, 0.2, 0.05 and 0.25. The four heaviest are kept in falling
// order (2, 5, 3, 1), and bone 4's 0.05 is dropped. Normalising divides by 0.95, so bone 2 ends
// near 0.421.
TEST(VertexBones, KeepsTheFourHeaviestNormalised) {
  VertexBones b;
  const float weights[5] = {0.1f, 0.4f, 0.2f, 0.05f, 0.25f};
  for (int i = 0; i < 5; ++i) b.add(uint8_t(i + 1), weights[i]);
  b.normalize();
  const uint8_t bones[4] = {2, 5, 3, 1};
  const float sum = 0.4f + 0.25f + 0.2f + 0.1f;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(b.bone[k], bones[k]);
    EXPECT_FLOAT_EQ(b.weight[k], weights[bones[k] - 1] / sum);
  }
}

// Equal weights keep the order they were added in, and a slot that was never filled holds kNoBone.
TEST(VertexBones, EqualWeightsKeepTheirOrder) {
  VertexBones b;
  b.add(1, 0.5f), b.add(2, 0.5f), b.add(3, 0.5f);
  EXPECT_EQ(b.bone[0], 1);
  EXPECT_EQ(b.bone[1], 2);
  EXPECT_EQ(b.bone[2], 3);
  EXPECT_EQ(b.bone[3], kNoBone);
}

// The span from INT_MIN to INT_MAX does not fit in an int, yet frame 0 must still fall halfway,
// giving x 0. Frames past either end give that end's key, and an empty map gives the default that
// was passed.
TEST(Keys, LookupAtTheEndsOfTheFrameRange) {
  std::map<int, Vector> keys{{INT_MIN, {-1, 0, 0}}, {INT_MAX, {1, 0, 0}}};
  EXPECT_FLOAT_EQ(keyAt(keys, 0, {}).x, 0);
  EXPECT_FLOAT_EQ(keyAt(keys, 3e9f, {}).x, 1);
  EXPECT_FLOAT_EQ(keyAt(keys, -3e9f, {}).x, -1);
  EXPECT_EQ(keyAt(std::map<int, Vector>{}, 5, {1, 2, 3}), Vector(1, 2, 3));
  // Halfway between no turn and a 90-degree turn about z is 45 degrees: w = cos 22.5° ≈ 0.9238795
  // and z = sin 22.5° ≈ 0.3826834.
  const std::map<int, Quat> turns{{0, Quat()}, {10, Quat(0.70710678f, 0, 0, 0.70710678f)}};
  const Quat half = keyAt(turns, 5);
  EXPECT_NEAR(half.w, 0.9238795f, 1e-6f);
  EXPECT_NEAR(half.z, 0.3826834f, 1e-6f);
}

// A mesh of one surface with vertices at (1, 0, 0) (bone 1, all of it), (0, 1, 0) (bone 1
// and 2, 0.5 each) and (0, 0, 1) (no bone), bound with both bones where the mesh is.
struct Rig {
  // Members are initialised in declaration order, so the world exists before the mesh and pivots
  // are created in it.
  World world;
  Mesh* mesh = new Mesh(world);
  Pivot* first = new Pivot(world);
  Pivot* second = new Pivot(world);
  Rig() {
    first->setParent(mesh), second->setParent(mesh);
    Surface* s = mesh->geometry().createSurface(Brush());
    s->addVertex({1, 0, 0}, 0, 0), s->addVertex({0, 1, 0}, 0, 0), s->addVertex({0, 0, 1}, 0, 0);
    s->addTriangle(0, 1, 2);
    auto skin = std::make_shared<SkinBinding>();
    // Three identity bind transforms, so each expected position follows from the bones' local
    // positions alone.
    skin->bind.assign(3, Transform());
    // One bone list per vertex of surface 0. Vertex 2 gets no add, so it keeps no bone.
    skin->vertices.emplace_back(3);
    skin->vertices[0][0].add(1, 1);
    skin->vertices[0][1].add(1, 0.5f), skin->vertices[0][1].add(2, 0.5f);
    mesh->geometry().setSkin(skin);
    // The object order makes the mesh 0, first 1 and second 2, matching the bone ids added above.
    mesh->setAnimator(std::make_unique<Animator>(std::vector<Object*>{mesh, first, second}));
  }
  // Every object of the hierarchy is prepared for a render before the mesh builds its skin from
  // them.
  const Skin* pose() {
    for (Object* o : Animator::hierarchy(*mesh)) o->beginRender(1);
    return mesh->updateSkin();
  }
};

// Moving the mesh carries the bones with it, so nothing deforms. Vertex 0: (1,0,0)+(0,2,0) =
// (1,2,0). Vertex 1: (0,1,0)+0.5·(0,2,0)+0.5·(0,0,4) = (0,2,2). Vertex 2 has no bone and stays
// put.
TEST(Skin, VerticesFollowTheirBonesRelativeToTheMesh) {
  Rig rig;
  rig.mesh->setLocalPosition({10, 0, 0});  // moves everything, deforms nothing
  rig.first->setLocalPosition({0, 2, 0});
  rig.second->setLocalPosition({0, 0, 4});
  const Skin* skin = rig.pose();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->position(0, 0), Vector(1, 2, 0));
  EXPECT_EQ(skin->position(0, 1), Vector(0, 2, 2));
  EXPECT_EQ(skin->position(0, 2), Vector(0, 0, 1));
}

// Deleting the first pivot empties slot 1 of the animator. Vertex 0 then stays at (1,0,0) rather
// than following the bone's y of 2.
TEST(Skin, AFreedBoneLeavesItsVerticesToTheMesh) {
  Rig rig;
  rig.first->setLocalPosition({0, 2, 0});
  delete rig.first;
  const Skin* skin = rig.pose();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->position(0, 0), Vector(1, 0, 0));
  EXPECT_EQ(rig.mesh->animator()->object(1), nullptr);
  rig.mesh->animator()->update(1);  // nothing to pose, nothing to crash on
}

// The child is keyed at x 0 on frame 0 and x 10 on frame 10. At time 5 the copy's animator must
// move the copied child to 5 and leave the original at 10.
TEST(Animator, CopiesAreBoundToTheCopiedObjects) {
  World world;
  auto* root = new Pivot(world);
  auto* child = new Pivot(world);
  child->setParent(root);
  child->setKey(0, true, false, false);
  child->setLocalPosition({10, 0, 0});
  child->setKey(10, true, false, false);
  root->setAnimator(std::make_unique<Animator>(Animator::hierarchy(*root)));
  root->animator()->addSequence(10, true);
  std::unique_ptr<Entity> copy(root->copyTree());
  Object* copied = copy->asObject();
  ASSERT_TRUE(copied->animator());
  copied->animator()->setTime(5, 0);
  EXPECT_EQ(copied->animator()->object(1), copy->firstChild());
  EXPECT_FLOAT_EQ(copy->firstChild()->getLocalPosition().x, 5);
  EXPECT_FLOAT_EQ(child->getLocalPosition().x, 10);
}

}  // namespace
}  // namespace e3d
