// Entities and transforms: moving, turning, pointing, aligning, reading
// positions and angles back, the TForm commands, the tree, copying and freeing; and
// CreatePivot, the plainest creating command. Angles are degrees here and
// radians in the engine.
#include <cmath>
#include <string>
#include <utility>

#include "basic/strings.h"
#include "core/errors.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

using e3d::Entity;
using e3d::Matrix;
using e3d::Quat;
using e3d::Vector;

// The transformed-vector register of the TForm commands: one for the three.
struct TFormed : Vector {};
// Each of TFormPoint, TFormVector and TFormNormal overwrites this register, so TFormedX, Y and Z
// must be read before the next TForm call.
Vector& tformed() { return perWorld<TFormed>(); }

// Each angle is converted from degrees to radians before the quaternion is built, e.g. 90 becomes
// pi/2.
Quat eulerQuat(float pitch, float yaw, float roll) {
  return e3d::rotationQuat(pitch * e3d::kDegToRad, yaw * e3d::kDegToRad, roll * e3d::kDegToRad);
}

// Wrapped into [-pi, pi), then degrees.
float wrappedDegrees(float a) {
  // Only one correction is applied: an input of -4 (below -pi) becomes about 2.283 radians, which
  // returns about 130.8 degrees.
  if (a < -e3d::kPi)
    a += e3d::kTwoPi;
  else if (a >= e3d::kPi)
    a -= e3d::kTwoPi;
  return a * e3d::kRadToDeg;
}

// The new pivot is registered under p; the table's default parent of 0 is what a pivot with no
// parent uses.
int CreatePivot(int parent) {
  e3d::World& w = world();
  Entity* p = parentArg(parent);
  return registerEntity(new e3d::Pivot(w), p);
}

// global selects world coordinates when nonzero and the entity's local coordinates otherwise.
void PositionEntity(int entity, float x, float y, float z, int global) {
  Entity* e = entityArg(entity);
  if (global)
    e->setWorldPosition({x, y, z});
  else
    e->setLocalPosition({x, y, z});
}

void MoveEntity(int entity, float x, float y, float z) {
  Entity* e = entityArg(entity);
  // The step is rotated by the local rotation, so the move follows the entity's own facing, e.g.
  // (0, 0, 1) goes along its local z axis, while TranslateEntity adds the raw vector.
  e->setLocalPosition(e->getLocalPosition() + e3d::rotate(e->getLocalRotation(), {x, y, z}));
}

void TranslateEntity(int entity, float x, float y, float z, int global) {
  Entity* e = entityArg(entity);
  if (global)
    e->setWorldPosition(e->getWorldPosition() + Vector(x, y, z));
  else
    e->setLocalPosition(e->getLocalPosition() + Vector(x, y, z));
}

// Replaces the rotation outright, whereas TurnEntity composes the new angles with the current
// rotation.
void RotateEntity(int entity, float pitch, float yaw, float roll, int global) {
  Entity* e = entityArg(entity);
  Quat q = eulerQuat(pitch, yaw, roll);
  if (global)
    e->setWorldRotation(q);
  else
    e->setLocalRotation(q);
}

void TurnEntity(int entity, float pitch, float yaw, float roll, int global) {
  Entity* e = entityArg(entity);
  // The order differs by space: global multiplies the turn on the right of the world rotation,
  // local multiplies it on the left of the local rotation.
  Quat t = eulerQuat(pitch, yaw, roll);
  if (global)
    e->setWorldRotation(e->getWorldRotation() * t);
  else
    e->setLocalRotation(t * e->getLocalRotation());
}

// The scale values are set, not multiplied onto the current scale.
void ScaleEntity(int entity, float x, float y, float z, int global) {
  Entity* e = entityArg(entity);
  if (global)
    e->setWorldScale({x, y, z});
  else
    e->setLocalScale({x, y, z});
}

void PointEntity(int entity, int target, float roll) {
  Entity* e = entityArg(entity);
  Entity* t = entityArg(target);
  // The aim uses the world direction to the target: pitch and yaw come from d, and roll comes from
  // the argument in degrees.
  Vector d = t->getWorldPosition() - e->getWorldPosition();
  e->setWorldRotation(e3d::rotationQuat(e3d::vectorPitch(d), e3d::vectorYaw(d), roll * e3d::kDegToRad));
}

// Turns the chosen axis (1 x, 2 y, else z) towards v by the fraction rate of the angle.
void AlignToVector(int entity, float vx, float vy, float vz, int axis, float rate) {
  Entity* e = entityArg(entity);
  Vector v(vx, vy, vz);
  float length = v.length();
  // A vector of near-zero length gives no direction, so the rotation is left unchanged.
  if (length <= e3d::kEpsilon) return;
  v = v / length;
  Quat w = e->getWorldRotation();
  Matrix m = e3d::rotationMatrix(w);
  Vector a = axis == 1 ? m.i : axis == 2 ? m.j : m.k;
  float d = v.dot(a);
  // The axis is already aligned within the threshold, so no turn is applied.
  if (d >= 0.999999f) return;
  Quat t;
  // For an opposite direction the cross product vanishes, so the turn uses another basis axis (j
  // for x, k for y, i for z); the half-angle h gives a rotation of rate times 180 degrees.
  if (d <= -0.999999f) {
    float h = rate * e3d::kPi * 0.5f;
    Vector turn = axis == 1 ? m.j : axis == 2 ? m.k : m.i;
    t = Quat(std::cos(h), turn * std::sin(h));
  } else {
    // The half-angle comes from rate times the angle between the axis and v, e.g. d 0 with rate
    // 0.5 turns 45 degrees about v cross a.
    float h = std::acos(d) * rate * 0.5f;
    t = Quat(std::cos(h), v.cross(a).normalized() * std::sin(h));
  }
  // The turn is multiplied on the right of the world rotation.
  e->setWorldRotation(w * t);
}

// Shared by EntityX, EntityY and EntityZ, each of which reads the full position again.
Vector position(int entity, int global) {
  Entity* e = entityArg(entity);
  return global ? e->getWorldPosition() : e->getLocalPosition();
}
float EntityX(int entity, int global) { return position(entity, global).x; }
float EntityY(int entity, int global) { return position(entity, global).y; }
float EntityZ(int entity, int global) { return position(entity, global).z; }

Quat rotation(int entity, int global) {
  Entity* e = entityArg(entity);
  return global ? e->getWorldRotation() : e->getLocalRotation();
}
float EntityPitch(int entity, int global) { return e3d::quatPitch(rotation(entity, global)); }
float EntityYaw(int entity, int global) { return e3d::quatYaw(rotation(entity, global)); }
float EntityRoll(int entity, int global) { return e3d::quatRoll(rotation(entity, global)); }

// Rows 0, 1, 2 are the basis vectors i, j, k, any row above 2 the position; columns are
// x, y, z. Outside those, 0.
float GetMatElement(int entity, int row, int column) {
  const e3d::Transform& t = entityArg(entity)->getWorldTransform();
  // For example, row 3 column 1 is the world y position, while row -1 or column 3 gives 0.
  if (row < 0 || column < 0 || column > 2) return 0;
  const Vector& v = row == 0 ? t.m.i : row == 1 ? t.m.j : row == 2 ? t.m.k : t.v;
  return column == 0 ? v.x : column == 1 ? v.y : v.z;
}

// TForm arguments: 0 is none (that step is skipped); any other value must be live.
Entity* tformArg(int handle) { return handle ? entityArg(handle) : nullptr; }

void TFormPoint(float x, float y, float z, int source, int dest) {
  Entity* s = tformArg(source);
  Entity* d = tformArg(dest);
  Vector p(x, y, z);
  // The source's world transform takes the point to world space, then the destination's inverse
  // takes it into the destination's space; with both handles 0, the point is stored unchanged.
  if (s) p = s->getWorldTransform() * p;
  if (d) p = d->getWorldTransform().inverse() * p;
  tformed() = p;
}

void TFormVector(float x, float y, float z, int source, int dest) {
  Entity* s = tformArg(source);
  Entity* d = tformArg(dest);
  Vector p(x, y, z);
  // Only the matrix part is used, so translation is ignored: (1, 0, 0) from an entity at (5, 0, 0)
  // with no rotation or scale stays (1, 0, 0).
  if (s) p = s->getWorldTransform().m * p;
  if (d) p = d->getWorldTransform().m.inverse() * p;
  tformed() = p;
}

// Normals go through the inverse transposes: the source's cofactor matrix, then the
// cofactor matrix of the destination's inverse; then unit length.
void TFormNormal(float x, float y, float z, int source, int dest) {
  Entity* s = tformArg(source);
  Entity* d = tformArg(dest);
  Vector n(x, y, z);
  if (s) n = s->getWorldTransform().m.cofactor() * n;
  if (d) n = d->getWorldTransform().m.inverse().cofactor() * n;
  // Normalizing last removes the length change that the cofactor matrices bring in, e.g. from a
  // scale of 2 on the source.
  tformed() = n.normalized();
}

float TFormedX() { return tformed().x; }
float TFormedY() { return tformed().y; }
float TFormedZ() { return tformed().z; }

// Both helpers take the engine's radians and convert them to degrees.
float VectorYaw(float x, float y, float z) { return e3d::vectorYaw({x, y, z}) * e3d::kRadToDeg; }
float VectorPitch(float x, float y, float z) { return e3d::vectorPitch({x, y, z}) * e3d::kRadToDeg; }

float DeltaYaw(int source, int dest) {
  Entity* s = entityArg(source);
  Entity* d = entityArg(dest);
  Vector k = s->getWorldTransform().m.k;
  Vector diff = d->getWorldPosition() - s->getWorldPosition();
  // The facing yaw from the k axis minus the yaw towards the target, both as atan2 of x over z,
  // then wrapped; e.g. k (0, 0, 1) with the target along +x gives 0 - pi/2, so -90.
  return wrappedDegrees(std::atan2(k.x, k.z) - std::atan2(diff.x, diff.z));
}

float DeltaPitch(int source, int dest) {
  Entity* s = entityArg(source);
  Entity* d = entityArg(dest);
  Vector k = s->getWorldTransform().m.k;
  Vector diff = d->getWorldPosition() - s->getWorldPosition();
  // The pitch of each direction is atan2 of y over its horizontal length; the target's pitch is
  // taken from the facing pitch, then wrapped.
  return wrappedDegrees(std::atan2(k.y, std::sqrt(k.x * k.x + k.z * k.z)) -
                        std::atan2(diff.y, std::sqrt(diff.z * diff.z + diff.x * diff.x)));
}

float EntityDistance(int source, int dest) {
  Entity* s = entityArg(source);
  Entity* d = entityArg(dest);
  // Straight-line distance between the two world positions, whatever the hierarchy.
  return s->getWorldPosition().distance(d->getWorldPosition());
}

void resetCollisions(Entity* e) {
  // Only objects carry collision state, so other entities are left alone.
  if (e3d::Object* o = e->asObject()) o->resetCollisionState();
}

// global = 1 keeps the world transform (collision state untouched); global = 0 keeps
// the local values and resets the collision state.
void EntityParent(int entity, int parent, int global) {
  Entity* e = entityArg(entity);
  world();
  Entity* p = parentArg(parent);
  // Rejects p when e is an ancestor of it, so reparenting can never make a cycle.
  if (p && e->isAncestorOf(p)) raiseRuntimeError("Entity cannot be parented to itself!");
  // Nothing changes when p is already the parent, so a repeated call also skips the collision
  // reset.
  if (p == e->parent()) return;
  if (global) {
    // The world transform is saved before reparenting and restored afterwards, so the entity stays
    // in place in the world.
    e3d::Transform t = e->getWorldTransform();
    e->setParent(p);
    e->setWorldTransform(t);
  } else {
    e->setParent(p);
    resetCollisions(e);
  }
}

int handleOf(const Entity* e) { return e ? e->handle() : 0; }

// These return 0 for a missing parent or a null child.
int GetParent(int entity) { return handleOf(entityArg(entity)->parent()); }
int CountChildren(int entity) { return entityArg(entity)->countChildren(); }
int GetChild(int entity, int index) { return handleOf(entityArg(entity)->child(index)); }

// Returns 0 when findByName finds nothing.
int FindChild(int entity, qdStr* name) {
  std::string text = strTake(name);
  return handleOf(entityArg(entity)->findByName(text));
}

void NameEntity(int entity, qdStr* name) {
  std::string text = strTake(name);
  entityArg(entity)->setName(std::move(text));
}

// Each call returns a new string from strNew.
qdStr* EntityName(int entity) { return strNew(entityArg(entity)->name()); }
qdStr* EntityClass(int entity) { return strNew(e3d::entityClass(*entityArg(entity))); }

void HideEntity(int entity) {
  Entity* e = entityArg(entity);
  // The entity is disabled and hidden together; ShowEntity turns both back on and also resets the
  // collision state.
  e->setEnabled(false);
  e->setVisible(false);
}

void ShowEntity(int entity) {
  Entity* e = entityArg(entity);
  e->setVisible(true);
  e->setEnabled(true);
  resetCollisions(e);
}

// The copied tree is registered under the given parent, or with no parent for the default 0.
int CopyEntity(int entity, int parent) {
  Entity* e = entityArg(entity);
  world();
  Entity* p = parentArg(parent);
  return registerEntity(e->copyTree(), p);
}

// 0 is ignored. The subtree goes with the entity, children first; every handle in it is
// withdrawn as its entity is destroyed.
void FreeEntity(int entity) {
  if (!entity) return;
  // entityArg checks the handle first, so an unknown nonzero handle raises rather than reaching
  // delete.
  delete entityArg(entity);
}

// EntityParent's global defaults to 1, and every other global flag in this table defaults to 0.
const SymbolEntry kEntitySymbols[] = {
    {"%CreatePivot%parent=0", QD_COMMAND(CreatePivot)},
    {"PositionEntity%entity#x#y#z%global=0", QD_COMMAND(PositionEntity)},
    {"MoveEntity%entity#x#y#z", QD_COMMAND(MoveEntity)},
    {"TranslateEntity%entity#x#y#z%global=0", QD_COMMAND(TranslateEntity)},
    {"RotateEntity%entity#pitch#yaw#roll%global=0", QD_COMMAND(RotateEntity)},
    {"TurnEntity%entity#pitch#yaw#roll%global=0", QD_COMMAND(TurnEntity)},
    {"ScaleEntity%entity#x_scale#y_scale#z_scale%global=0", QD_COMMAND(ScaleEntity)},
    {"PointEntity%entity%target#roll=0", QD_COMMAND(PointEntity)},
    {"AlignToVector%entity#vector_x#vector_y#vector_z%axis#rate=1", QD_COMMAND(AlignToVector)},
    {"#EntityX%entity%global=0", QD_COMMAND(EntityX)},
    {"#EntityY%entity%global=0", QD_COMMAND(EntityY)},
    {"#EntityZ%entity%global=0", QD_COMMAND(EntityZ)},
    {"#EntityPitch%entity%global=0", QD_COMMAND(EntityPitch)},
    {"#EntityYaw%entity%global=0", QD_COMMAND(EntityYaw)},
    {"#EntityRoll%entity%global=0", QD_COMMAND(EntityRoll)},
    {"#GetMatElement%entity%row%column", QD_COMMAND(GetMatElement)},
    {"TFormPoint#x#y#z%source_entity%dest_entity", QD_COMMAND(TFormPoint)},
    {"TFormVector#x#y#z%source_entity%dest_entity", QD_COMMAND(TFormVector)},
    {"TFormNormal#x#y#z%source_entity%dest_entity", QD_COMMAND(TFormNormal)},
    {"#TFormedX", QD_COMMAND(TFormedX)},
    {"#TFormedY", QD_COMMAND(TFormedY)},
    {"#TFormedZ", QD_COMMAND(TFormedZ)},
    {"#VectorYaw#x#y#z", QD_COMMAND(VectorYaw)},
    {"#VectorPitch#x#y#z", QD_COMMAND(VectorPitch)},
    {"#DeltaYaw%src_entity%dest_entity", QD_COMMAND(DeltaYaw)},
    {"#DeltaPitch%src_entity%dest_entity", QD_COMMAND(DeltaPitch)},
    {"#EntityDistance%source_entity%destination_entity", QD_COMMAND(EntityDistance)},
    {"EntityParent%entity%parent%global=1", QD_COMMAND(EntityParent)},
    {"%GetParent%entity", QD_COMMAND(GetParent)},
    {"%CountChildren%entity", QD_COMMAND(CountChildren)},
    {"%GetChild%entity%index", QD_COMMAND(GetChild)},
    {"%FindChild%entity$name", QD_COMMAND(FindChild)},
    {"NameEntity%entity$name", QD_COMMAND(NameEntity)},
    {"$EntityName%entity", QD_COMMAND(EntityName)},
    {"$EntityClass%entity", QD_COMMAND(EntityClass)},
    {"HideEntity%entity", QD_COMMAND(HideEntity)},
    {"ShowEntity%entity", QD_COMMAND(ShowEntity)},
    {"%CopyEntity%entity%parent=0", QD_COMMAND(CopyEntity)},
    {"FreeEntity%entity", QD_COMMAND(FreeEntity)},
};

}  // namespace

std::span<const SymbolEntry> entitySymbols() { return kEntitySymbols; }

}  // namespace qd::commands::quendel3d
