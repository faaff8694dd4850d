// Collisions and picking: the collision settings of entities, the rules, UpdateWorld
// and the records it leaves, MeshesIntersect, the picks with their results, and
// EntityVisible. The geometry is engine3d's (collision*.cpp, pick.cpp).
#include "core/errors.h"
#include "core/handles.h"
#include "engine3d/collision_mesh.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

using e3d::Object;
using e3d::Vector;

// Every entity is an object here; the check stands for any that would not be.
Object* objectArg(int handle) {
  Object* o = entityArg(handle)->asObject();
  if (!o) raiseRuntimeError("Entity is not an object");
  return o;
}

// Turns an engine result into a handle, with 0 standing for no entity, which is what the pick
// commands return on a miss.
int handleOf(const e3d::Entity* e) { return e ? e->handle() : 0; }

void EntityType(int entity, int type, int recursive) {
  Object* o = objectArg(entity);
  // The valid range is 0 to kCollisionTypes - 1; anything outside it raises before any node is
  // touched.
  if (type < 0 || type >= e3d::World::kCollisionTypes) raiseRuntimeError("EntityType ID must be in the range 0...999");
  // The callback answers Stop when recursive is 0 and Descend otherwise; each object node it
  // reaches gets the type and a reset collision state, and nodes without an object side are
  // skipped.
  e3d::Entity::walk(static_cast<e3d::Entity*>(o), [&](e3d::Entity* e) {
    if (Object* node = e->asObject()) {
      node->setCollisionType(type);
      node->resetCollisionState();
    }
    return recursive ? e3d::Entity::Walk::Descend : e3d::Entity::Walk::Stop;
  });
}

int GetEntityType(int entity) { return objectArg(entity)->collisionType(); }

// A y radius of 0 makes a sphere.
void EntityRadius(int entity, float x, float y) { objectArg(entity)->setRadii({x, y == 0 ? x : y, x}); }

// The box runs from (x, y, z) to the corner offset by width, height and depth, e.g. x 0 with width
// 2 covers 0..2 on x.
void EntityBox(int entity, float x, float y, float z, float width, float height, float depth) {
  Object* o = objectArg(entity);
  e3d::Box box;
  box.add({x, y, z});
  box.add({x + width, y + height, z + depth});
  o->setCollisionBox(box);
}

// Rules are added as given, with no argument checked here, and they stay until ClearCollisions.
void Collisions(int source, int destination, int method, int response) {
  world().addCollisionRule(source, destination, method, response);
}
void ClearCollisions() { world().clearCollisionRules(); }
// The table defaults elapsed to 1; the records read below are the ones left by the latest update.
void UpdateWorld(float elapsed) { world().update(elapsed); }
// This is the same reset that EntityType and ShowEntity also apply.
void ResetEntity(int entity) { objectArg(entity)->resetCollisionState(); }

int CountCollisions(int entity) { return int(objectArg(entity)->collisions().size()); }

// Records are counted from 1.
const e3d::CollisionRecord& record(int entity, int index) {
  // The index is checked against the current count, e.g. with 3 records, indices 1..3 read
  // records[0..2], while 0 or 4 raises.
  const auto& records = objectArg(entity)->collisions();
  if (index < 1 || index > int(records.size())) raiseRuntimeError("Collision index out of range");
  return records[size_t(index - 1)];
}
// Each accessor checks the entity and the index again through record.
float CollisionX(int entity, int index) { return record(entity, index).point.x; }
float CollisionY(int entity, int index) { return record(entity, index).point.y; }
float CollisionZ(int entity, int index) { return record(entity, index).point.z; }
float CollisionNX(int entity, int index) { return record(entity, index).hit.normal.x; }
float CollisionNY(int entity, int index) { return record(entity, index).hit.normal.y; }
float CollisionNZ(int entity, int index) { return record(entity, index).hit.normal.z; }
float CollisionTime(int entity, int index) { return record(entity, index).hit.time; }
// Returns the handle as it is stored in the record.
int CollisionEntity(int entity, int index) { return record(entity, index).other; }
int CollisionSurface(int entity, int index) { return record(entity, index).hit.surface; }
int CollisionTriangle(int entity, int index) { return record(entity, index).hit.triangle; }

// The first record whose other entity (still live) has the type now.
int EntityCollided(int entity, int type) {
  // Records are scanned in stored order, and the type is read now rather than at collision time,
  // so a type changed since the update is the one compared.
  for (const e3d::CollisionRecord& r : objectArg(entity)->collisions()) {
    // find gives null for a handle that is no longer live, and that record is skipped.
    e3d::Entity* other = handles().find<e3d::Entity>(r.other, HandleKind::Entity);
    Object* o = other ? other->asObject() : nullptr;
    if (o && o->collisionType() == type) return r.other;
  }
  // Returns 0 when no record matches, including when there are no records at all.
  return 0;
}

// Both meshes placed by their world transforms, tested in b's space.
int MeshesIntersect(int meshA, int meshB) {
  e3d::Mesh* a = meshArg(meshA);
  e3d::Mesh* b = meshArg(meshB);
  // t maps a's local space into b's, so a's collider is moved into b's frame while b's stays where
  // it is.
  const e3d::Transform t = b->getWorldTransform().inverse() * a->getWorldTransform();
  return a->geometry().collider().intersects(b->geometry().collider(), t);
}

// Any nonzero obscurer counts as true; the table defaults it to 1.
void EntityPickMode(int entity, int mode, int obscurer) { objectArg(entity)->setPickMode(mode, obscurer != 0); }

int LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
  // The line is built from the start point and the (dx, dy, dz) vector; radius defaults to 0 in
  // the table.
  return handleOf(world().pick({{x, y, z}, {dx, dy, dz}}, radius));
}

// Along the entity's k axis, which carries its world scale.
int EntityPick(int entity, float range) {
  const e3d::Transform& t = entityArg(entity)->getWorldTransform();
  // With range 10 and an unscaled entity, the line runs 10 units along k from its world position;
  // a scale of 2 on that axis doubles it to 20.
  return handleOf(world().pick({t.v, t.m.k * range}, 0));
}

// pickLine turns the viewport coordinates into a world line, and the pick radius is always 0 here.
int CameraPick(int camera, float x, float y) {
  e3d::Camera* c = cameraArg(camera);
  return handleOf(world().pick(c->pickLine(x, y), 0));
}

// All the Picked accessors read the world's stored pick record rather than any argument.
const e3d::World::Picked& picked() { return world().picked(); }
float PickedX() { return picked().point.x; }
float PickedY() { return picked().point.y; }
float PickedZ() { return picked().point.z; }
float PickedNX() { return picked().hit.normal.x; }
float PickedNY() { return picked().hit.normal.y; }
float PickedNZ() { return picked().hit.normal.z; }
float PickedTime() { return picked().hit.time; }
int PickedEntity() { return picked().entity; }
int PickedSurface() { return picked().hit.surface; }
int PickedTriangle() { return picked().hit.triangle; }

// Both handles must be objects; the answer comes from the world's visible test, with the source
// first.
int EntityVisible(int source, int destination) {
  Object* s = objectArg(source);
  Object* d = objectArg(destination);
  return world().visible(*s, *d);
}

// Signatures use the same tagging as the other command tables: a leading %, # or $ marks an int,
// float or string result.
const SymbolEntry kSymbols[] = {
    {"EntityType%entity%collision_type%recursive=0", QD_COMMAND(EntityType)},
    {"%GetEntityType%entity", QD_COMMAND(GetEntityType)},
    {"EntityRadius%entity#x_radius#y_radius=0", QD_COMMAND(EntityRadius)},
    {"EntityBox%entity#x#y#z#width#height#depth", QD_COMMAND(EntityBox)},
    {"Collisions%source_type%destination_type%method%response", QD_COMMAND(Collisions)},
    {"ClearCollisions", QD_COMMAND(ClearCollisions)},
    {"UpdateWorld#elapsed_time=1", QD_COMMAND(UpdateWorld)},
    {"ResetEntity%entity", QD_COMMAND(ResetEntity)},
    {"%CountCollisions%entity", QD_COMMAND(CountCollisions)},
    {"#CollisionX%entity%collision_index", QD_COMMAND(CollisionX)},
    {"#CollisionY%entity%collision_index", QD_COMMAND(CollisionY)},
    {"#CollisionZ%entity%collision_index", QD_COMMAND(CollisionZ)},
    {"#CollisionNX%entity%collision_index", QD_COMMAND(CollisionNX)},
    {"#CollisionNY%entity%collision_index", QD_COMMAND(CollisionNY)},
    {"#CollisionNZ%entity%collision_index", QD_COMMAND(CollisionNZ)},
    {"#CollisionTime%entity%collision_index", QD_COMMAND(CollisionTime)},
    {"%CollisionEntity%entity%collision_index", QD_COMMAND(CollisionEntity)},
    {"%CollisionSurface%entity%collision_index", QD_COMMAND(CollisionSurface)},
    {"%CollisionTriangle%entity%collision_index", QD_COMMAND(CollisionTriangle)},
    {"%EntityCollided%entity%type", QD_COMMAND(EntityCollided)},
    {"%MeshesIntersect%mesh_a%mesh_b", QD_COMMAND(MeshesIntersect)},
    {"EntityPickMode%entity%pick_geometry%obscurer=1", QD_COMMAND(EntityPickMode)},
    {"%LinePick#x#y#z#dx#dy#dz#radius=0", QD_COMMAND(LinePick)},
    {"%EntityPick%entity#range", QD_COMMAND(EntityPick)},
    {"%CameraPick%camera#viewport_x#viewport_y", QD_COMMAND(CameraPick)},
    {"#PickedX", QD_COMMAND(PickedX)},
    {"#PickedY", QD_COMMAND(PickedY)},
    {"#PickedZ", QD_COMMAND(PickedZ)},
    {"#PickedNX", QD_COMMAND(PickedNX)},
    {"#PickedNY", QD_COMMAND(PickedNY)},
    {"#PickedNZ", QD_COMMAND(PickedNZ)},
    {"#PickedTime", QD_COMMAND(PickedTime)},
    {"%PickedEntity", QD_COMMAND(PickedEntity)},
    {"%PickedSurface", QD_COMMAND(PickedSurface)},
    {"%PickedTriangle", QD_COMMAND(PickedTriangle)},
    {"%EntityVisible%src_entity%dest_entity", QD_COMMAND(EntityVisible)},
};

}  // namespace

std::span<const SymbolEntry> collisionSymbols() { return kSymbols; }

}  // namespace qd::commands::quendel3d
