// Meshes in the render pass. Each surface's device mesh follows its vertices and
// triangles, sending only what changed since the last frame; each surface is drawn with
// its brush combined with the model's, recombined only when either brush changes.
#include <algorithm>

#include "gx/gxscene.h"
#include "mesh.h"
#include "skin.h"
#include "world.h"

namespace e3d {
namespace {

// A surface's device mesh, freed with the surface.
struct SurfaceDevice final : SurfaceDeviceData {
  SurfaceDevice(gxScene& s, int vertices, int triangles) : scene(s), mesh(s.createMesh(vertices, triangles, 0)) {}
  ~SurfaceDevice() override {
    if (mesh) scene.freeMesh(mesh);
  }
  gxScene& scene;
  gxMesh* mesh;
};

// Capacity with room to grow, so that a surface built up over several frames is not
// given a new device mesh every frame.
int roomFor(int count, int limit) { return std::min(limit, std::max(16, count + count / 2)); }

gxMesh* upToDate(gxScene& scene, Surface& surface) {
  const int vertices = surface.countVertices(), triangles = surface.countTriangles();
  Surface::Dirty dirty = surface.takeDirty();
  auto* device = static_cast<SurfaceDevice*>(surface.device.get());
  bool all = false;
  if (!device || device->mesh->maxVertices() < vertices || device->mesh->maxTriangles() < triangles) {
    auto made = std::make_unique<SurfaceDevice>(scene, roomFor(vertices, Surface::kMaxVertices), roomFor(triangles, 1 << 28));
    if (!made->mesh) return nullptr;
    device = made.get();
    surface.device = std::move(made);
    dirty = {0, 0};
    all = true;
  }
  if (dirty.firstVertex < vertices || dirty.firstTriangle < triangles) {
    gxMesh& mesh = *device->mesh;
    mesh.lock(all);
    for (int v = dirty.firstVertex; v < vertices; ++v) mesh.setVertex(v, surface.vertices()[size_t(v)]);
    for (int t = dirty.firstTriangle; t < triangles; ++t) {
      const Triangle& tri = surface.triangles()[size_t(t)];
      mesh.setTriangle(t, tri.v[0], tri.v[1], tri.v[2]);
    }
    mesh.unlock();
  }
  return device->mesh;
}

}  // namespace

const Skin* Mesh::updateSkin() {
  if (!skinned()) return nullptr;
  if (!skin_) skin_ = std::make_unique<Skin>();
  skin_->update(*this);
  return skin_.get();
}

// A skinned mesh's box is the one around its vertices as last deformed.
bool Mesh::localBox(Vector& min, Vector& max) const {
  const Box& box = skin_ && skinned() ? skin_->box() : geometry_->box();
  if (box.empty()) return false;
  min = box.min, max = box.max;
  return true;
}

void Mesh::render(const RenderView& view, RenderQueue& queue) {
  gxScene* scene = world().scene();
  if (!scene) return;
  // A skinned mesh draws its deformed vertices, already in its own space.
  Skin* skin = updateSkin() ? skin_.get() : nullptr;
  Vector min, max;
  if (!localBox(min, max)) return;
  const Vector corners[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {min.x, max.y, min.z}, {max.x, max.y, min.z},
                             {min.x, min.y, max.z}, {max.x, min.y, max.z}, {min.x, max.y, max.z}, {max.x, max.y, max.z}};
  if (!view.frustum.transformed(renderTransform().inverse()).inView(corners, 8)) return;

  const auto& surfaces = geometry_->surfaces();
  const bool modelBrushChanged = brushChanged();
  if (draws_.size() != surfaces.size()) draws_.assign(surfaces.size(), SurfaceDraw{});
  for (size_t i = 0; i < surfaces.size(); ++i) {
    Surface& surface = *surfaces[i];
    if (surface.countTriangles() == 0) continue;
    SurfaceDraw& draw = draws_[i];
    if (modelBrushChanged || !draw.surfaceBrush.sharesWith(surface.brush())) {
      draw.surfaceBrush = surface.brush();
      draw.combined = surface.brush().combine(brush());
    }
    gxMesh* mesh = skin ? skin->device(*scene, i, surface) : upToDate(*scene, surface);
    if (!mesh) continue;
    // The camera's alpha (tweened, faded) takes the place of the model's own.
    draw.state = draw.combined.renderState();
    draw.state.alpha = draw.surfaceBrush.alpha() * view.alpha;
    if (draw.state.alpha < 1 && draw.state.blend == kBlendOpaque) draw.state.blend = kBlendAlpha;
    queue.add({mesh, 0, surface.countVertices(), 0, surface.countTriangles(), &draw.state});
  }
  clearBrushChanged();
}

}  // namespace e3d
