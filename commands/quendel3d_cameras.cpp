// Cameras: creating them, their viewport, projection, zoom, range, clear and fog
// settings, projecting points to the viewport and the in-view test. Colour components
// are 0..255 here and 0..1 in the engine.
#include "core/errors.h"
#include "gx/gxscene.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

using e3d::Camera;
using e3d::Vector;

// CameraProject's results.
struct Projected : Vector {};
Vector& projected() { return perWorld<Projected>(); }

// The viewport a new camera takes: the target buffer's (the whole display until the
// program sets one on the back buffer).
int CreateCamera(int parent) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  int x = 0, y = 0, width = 0, height = 0;
  if (gxScene* scene = w.scene()) {
    const gxRect& r = scene->target()->viewport();
    x = r.left, y = r.top, width = r.right - r.left, height = r.bottom - r.top;
  }
  return registerEntity(new Camera(w, x, y, width, height), p);
}

void CameraZoom(int camera, float zoom) { cameraArg(camera)->setZoom(zoom); }
void CameraRange(int camera, float nearZ, float farZ) { cameraArg(camera)->setRange(nearZ, farZ); }
void CameraClsColor(int camera, float r, float g, float b) { colorComponents(cameraArg(camera)->clear.rgb, r, g, b); }
void CameraClsMode(int camera, int color, int z) {
  Camera* c = cameraArg(camera);
  c->clear.color = color != 0, c->clear.z = z != 0;
}
void CameraProjMode(int camera, int mode) { cameraArg(camera)->projection = mode; }
void CameraViewport(int camera, int x, int y, int width, int height) {
  cameraArg(camera)->setViewport(x, y, width, height);
}
void CameraFogColor(int camera, float r, float g, float b) { colorComponents(cameraArg(camera)->fog.rgb, r, g, b); }
void CameraFogRange(int camera, float nearZ, float farZ) {
  Camera* c = cameraArg(camera);
  c->fog.nearZ = nearZ, c->fog.farZ = farZ;
}
void CameraFogMode(int camera, int mode) { cameraArg(camera)->fog.mode = mode; }

void CameraProject(int camera, float x, float y, float z) { cameraArg(camera)->project({x, y, z}, projected()); }
float ProjectedX() { return projected().x; }
float ProjectedY() { return projected().y; }
float ProjectedZ() { return projected().z; }

// A model with a box is tested by the box's eight corners, anything else by its position.
int EntityInView(int entity, int camera) {
  e3d::Entity* e = entityArg(entity);
  Camera* c = cameraArg(camera);
  e3d::Transform toCamera = c->getWorldTransform().inverse() * e->getWorldTransform();
  Vector min, max, points[8];
  int count = 1;
  e3d::Model* model = e->asModel();
  if (model && model->localBox(min, max)) {
    for (int i = 0; i < 8; ++i)
      points[i] = toCamera * Vector(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    count = 8;
  } else {
    points[0] = toCamera.v;
  }
  return c->frustum().inView(points, count) ? 1 : 0;
}

const SymbolEntry kSymbols[] = {
    {"%CreateCamera%parent=0", QD_COMMAND(CreateCamera)},
    {"CameraZoom%camera#zoom", QD_COMMAND(CameraZoom)},
    {"CameraRange%camera#near#far", QD_COMMAND(CameraRange)},
    {"CameraClsColor%camera#red#green#blue", QD_COMMAND(CameraClsColor)},
    {"CameraClsMode%camera%cls_color%cls_zbuffer", QD_COMMAND(CameraClsMode)},
    {"CameraProjMode%camera%mode", QD_COMMAND(CameraProjMode)},
    {"CameraViewport%camera%x%y%width%height", QD_COMMAND(CameraViewport)},
    {"CameraFogColor%camera#red#green#blue", QD_COMMAND(CameraFogColor)},
    {"CameraFogRange%camera#near#far", QD_COMMAND(CameraFogRange)},
    {"CameraFogMode%camera%mode", QD_COMMAND(CameraFogMode)},
    {"CameraProject%camera#x#y#z", QD_COMMAND(CameraProject)},
    {"#ProjectedX", QD_COMMAND(ProjectedX)},
    {"#ProjectedY", QD_COMMAND(ProjectedY)},
    {"#ProjectedZ", QD_COMMAND(ProjectedZ)},
    {"%EntityInView%entity%camera", QD_COMMAND(EntityInView)},
};

}  // namespace

std::span<const SymbolEntry> cameraSymbols() { return kSymbols; }

}  // namespace qd::commands::quendel3d
