// What no command shows yet: the visibility and enabled walks, registration making
// copies visible, handles withdrawn with every freed entity, the world cache after
// partial reads, and a very deep tree.
#include <gtest/gtest.h>

#include <vector>

#include "core/handles.h"
#include "engine3d/world.h"

namespace e3d {
namespace {

// Each test opens the world and TearDown closes it, so entities one test leaves behind are freed
// before the next test.
struct WorldTest : ::testing::Test {
  World& world = World::open();
  void TearDown() override { World::close(); }

  // Registers the pivot under parent, or as a root when parent is null.
  Entity* pivot(Entity* parent = nullptr) {
    Entity* e = new Pivot(world);
    world.registerEntity(e, parent);
    return e;
  }
};

// Returns the objects in the order collectVisible visits them: a parent first, then its subtrees
// in turn.
std::vector<Object*> visibleOf(Entity* e) {
  std::vector<Object*> out;
  e->collectVisible(out);
  return out;
}

// Hiding b removes b1 as well, though b1 keeps its own visible flag. Disabling a removes a and a1
// from the enabled walk, while hidden b still counts as enabled.
TEST_F(WorldTest, WalksSkipHiddenAndDisabledSubtrees) {
  Entity* root = pivot();
  Entity* a = pivot(root);
  Entity* a1 = pivot(a);
  Entity* b = pivot(root);
  Entity* b1 = pivot(b);
  b->setVisible(false);
  EXPECT_EQ(visibleOf(root), (std::vector<Object*>{root->asObject(), a->asObject(), a1->asObject()}));
  a->setEnabled(false);
  std::vector<Object*> enabled;
  root->collectEnabled(enabled);
  EXPECT_EQ(enabled, (std::vector<Object*>{root->asObject(), b->asObject(), b1->asObject()}));
}

TEST_F(WorldTest, ACopyOfAHiddenEntityIsRegisteredVisible) {
  Entity* root = pivot();
  Entity* child = pivot(root);
  root->setVisible(false);
  root->setEnabled(false);
  child->setVisible(false);
  Entity* copy = root->copyTree();
  EXPECT_FALSE(copy->visible());  // the node's own flags are copied...
  world.registerEntity(copy, nullptr);
  EXPECT_TRUE(copy->visible());   // ...and registering shows the whole copy
  EXPECT_TRUE(copy->enabled());
  EXPECT_EQ(visibleOf(copy).size(), 2u);
  EXPECT_STREQ(entityClass(*copy), "Pivot");
}

// The root plus three children, each with one child, gives seven handles. All must vanish, while
// the other root keeps its handle and becomes the only root.
TEST_F(WorldTest, FreeingAParentWithdrawsEveryHandleOnce) {
  Entity* root = pivot();
  std::vector<int> handles{root->handle()};
  for (int i = 0; i < 3; ++i) {
    Entity* c = pivot(root);
    handles.push_back(c->handle());
    handles.push_back(pivot(c)->handle());
  }
  Entity* other = pivot();
  delete root;
  for (int h : handles) EXPECT_EQ(qd::handles().find<Entity>(h, qd::HandleKind::Entity), nullptr);
  EXPECT_EQ(qd::handles().find<Entity>(other->handle(), qd::HandleKind::Entity), other);
  EXPECT_EQ(world.firstRoot(), other);
  EXPECT_EQ(world.lastRoot(), other);
}

// A world is opened again so that TearDown has one to close.
TEST_F(WorldTest, ClosingTheWorldFreesEveryEntity) {
  int h = pivot(pivot())->handle();
  World::close();
  EXPECT_EQ(World::current(), nullptr);
  EXPECT_EQ(qd::handles().find<Entity>(h, qd::HandleKind::Entity), nullptr);
  World::open();
}

// Parenting root under its own grandchild, or under itself, would make a loop. Both calls leave
// root where it was.
TEST_F(WorldTest, SetParentRefusesALoop) {
  Entity* root = pivot();
  Entity* leaf = pivot(pivot(root));
  root->setParent(leaf);
  root->setParent(root);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(world.firstRoot(), root);
}

// Reading some world transforms and not others must never leave a stale cache behind.
TEST_F(WorldTest, WorldTransformsFollowEveryChange) {
  Entity* p = pivot();
  Entity* c = pivot(p);
  Entity* g = pivot(c);
  c->setLocalPosition({0, 0, 2});
  g->setLocalPosition({1, 0, 0});
  EXPECT_FLOAT_EQ(g->getWorldPosition().x, 1);
  p->setLocalPosition({10, 0, 0});
  EXPECT_FLOAT_EQ(c->getWorldPosition().x, 10);  // c clean again, g still out of date
  c->setLocalScale({3, 3, 3});
  p->setLocalPosition({20, 0, 0});
  // p is at 20, c is at z 2 with scale 3, and g is at x 1, so g's world position is (20+3·1, 0,
  // 2).
  EXPECT_FLOAT_EQ(g->getWorldPosition().x, 23);
  EXPECT_FLOAT_EQ(g->getWorldPosition().z, 2);
  Entity* q = pivot();
  q->setLocalPosition({0, 100, 0});
  // c keeps its local transform: g becomes q's (0,100,0) + c's (0,0,2) + 3·(1,0,0) = (3,100,2).
  c->setParent(q);
  EXPECT_FLOAT_EQ(g->getWorldPosition().y, 100);
  EXPECT_FLOAT_EQ(g->getWorldPosition().x, 3);
}

// Each of the 200000 pivots sits 1 above its parent, so the leaf ends at y 200000 and its scale
// stays 1. Copying the chain and freeing it must finish.
TEST_F(WorldTest, AVeryDeepChainIsBuiltReadAndFreed) {
  Entity* root = pivot();
  Entity* e = root;
  for (int i = 0; i < 200000; ++i) {
    e = pivot(e);
    e->setLocalPosition({0, 1, 0});
  }
  root->setLocalPosition({0, 0, 5});
  EXPECT_FLOAT_EQ(e->getWorldPosition().y, 200000);
  EXPECT_FLOAT_EQ(e->getWorldScale().x, 1);
  Entity* copy = root->copyTree();
  EXPECT_EQ(copy->countChildren(), 1);
  delete copy;
  delete root;
  // Once root is deleted with its whole chain, the world has no root left.
  EXPECT_EQ(world.firstRoot(), nullptr);
}

}  // namespace
}  // namespace e3d
