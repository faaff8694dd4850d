// RenderWorld: the render passes. Per frame: collect the visible objects, tween them,
// sort them into lights, cameras, mirrors and models; then per camera, highest order
// first, once reflected in each mirror (triangles flipped, so that culling keeps the
// front faces) and once directly: ordered models above 0 without depth test, models of
// order 0 (opaque at once, transparent deferred and drawn farthest first without depth
// writes), ordered models below 0 without depth test.
#include <algorithm>

#include "camera.h"
#include "gx/gxscene.h"
#include "light.h"
#include "listener.h"
#include "mirror.h"
#include "world.h"

namespace e3d {

namespace {

void toFloats(const Transform& t, float out[12]) {
  const Vector* rows[4] = {&t.m.i, &t.m.j, &t.m.k, &t.v};
  for (int r = 0; r < 4; ++r) out[r * 3] = rows[r]->x, out[r * 3 + 1] = rows[r]->y, out[r * 3 + 2] = rows[r]->z;
}

template <class T>
void sortByOrder(std::vector<T*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const T* a, const T* b) { return a->order() > b->order(); });
}

}  // namespace

Transform Mirror::reflection() const {
  const Transform& t = renderTransform();
  return t * Transform(Matrix({1, 0, 0}, {0, -1, 0}, {0, 0, 1}), {}) * t.inverse();
}

struct World::Pass {
  std::vector<gxLight*> lights;
  std::vector<Camera*> cameras;
  std::vector<Mirror*> mirrors;
  std::vector<Model*> ordered, plain;
};

void World::render(float tween) {
  trisRendered_ = 0;
  if (!scene_) return;
  collected_.clear();
  for (Entity* root = firstRoot_; root; root = root->nextSibling()) root->collectVisible(collected_);
  Pass pass;
  for (Object* o : collected_) {
    if (!o->beginRender(tween)) continue;
    if (Light* light = o->asLight()) {
      if (light->device()) pass.lights.push_back(light->device());
    } else if (Camera* camera = o->asCamera()) {
      pass.cameras.push_back(camera);
    } else if (Mirror* mirror = o->asMirror()) {
      pass.mirrors.push_back(mirror);
    } else if (Model* model = o->asModel()) {
      (model->order() ? pass.ordered : pass.plain).push_back(model);
    }
  }
  // Equal orders keep the collection's order: cameras and models in order of creation.
  sortByOrder(pass.cameras);
  sortByOrder(pass.ordered);

  scene_->begin(pass.lights);
  for (Camera* camera : pass.cameras)
    if (camera->projection != Camera::kNone) renderCamera(camera, pass);
  scene_->end();
  trisRendered_ = scene_->getTrisRendered();
  // Sound follows what was drawn: emitted channels their objects, then the listener.
  updateEmitted(collected_);
  for (Object* o : collected_)
    if (Listener* listener = o->asListener()) listener->send();
}

void World::renderCamera(Camera* camera, Pass& pass) {
  const int* vp = camera->viewport();
  scene_->setViewport(vp[0], vp[1], vp[2], vp[3]);
  scene_->clear(camera->clear.rgb, 1, 1, camera->clear.color, camera->clear.z);
  if (camera->projection == Camera::kOrthographic)
    scene_->setOrthoProj(camera->nearZ(), camera->farZ(), camera->frustumWidth(), camera->frustumHeight());
  else
    scene_->setPerspProj(camera->nearZ(), camera->farZ(), camera->frustumWidth(), camera->frustumHeight());
  scene_->setFogRange(camera->fog.nearZ, camera->fog.farZ);
  scene_->setFogColor(camera->fog.rgb);
  scene_->setFogMode(camera->fog.mode);

  for (Mirror* mirror : pass.mirrors) {
    scene_->setFlippedTris(true);
    renderView(camera, mirror->reflection() * camera->renderTransform(), pass);
    scene_->setFlippedTris(false);
  }
  renderView(camera, camera->renderTransform(), pass);
}

void World::renderView(Camera* camera, const Transform& eye, Pass& pass) {
  RenderView view;
  view.camera = camera;
  view.transform = eye;
  view.eye = view.transform.v;
  view.frustum = camera->frustum().transformed(view.transform);
  float m[12];
  toFloats(view.transform.inverse(), m);
  scene_->setViewMatrix(m);
  queuesUsed_ = 0;
  deferred_.clear();

  auto drawOrdered = [&](Model* model) {
    size_t queue;
    if (!prepareModel(model, view, queue)) return;
    drawQueue(queues_[queue].opaque(), false);
    drawQueue(queues_[queue].transparent(), false);
  };
  auto firstNegative = std::find_if(pass.ordered.begin(), pass.ordered.end(), [](Model* e) { return e->order() < 0; });

  scene_->setZMode(1);
  std::for_each(pass.ordered.begin(), firstNegative, drawOrdered);

  scene_->setZMode(0);
  for (Model* model : pass.plain) {
    size_t queue;
    if (!prepareModel(model, view, queue)) continue;
    drawQueue(queues_[queue].opaque(), false);
    if (!queues_[queue].transparent().empty())
      deferred_.push_back({model, queue, view.eye.distance(model->renderTransform().v)});
  }

  scene_->setZMode(2);
  std::stable_sort(deferred_.begin(), deferred_.end(),
                   [](const Deferred& a, const Deferred& b) { return a.distance > b.distance; });
  for (const Deferred& d : deferred_) {
    toFloats(d.model->renderTransform(), m);
    scene_->setWorldMatrix(m);
    drawQueue(queues_[d.queue].transparent(), true);
  }

  scene_->setZMode(1);
  std::for_each(firstNegative, pass.ordered.end(), drawOrdered);
}

// Auto fade decides whether the model is drawn for this camera; then it queues its items
// into a queue of the pool, and its transform becomes the world matrix.
bool World::prepareModel(Model* model, RenderView& view, size_t& queue) {
  view.alpha = model->viewAlpha(view.eye);
  if (!(view.alpha > 0)) return false;
  if (queuesUsed_ == queues_.size()) queues_.emplace_back();
  queue = queuesUsed_++;
  queues_[queue].clear();
  model->render(view, queues_[queue]);
  float m[12];
  toFloats(model->renderTransform(), m);
  scene_->setWorldMatrix(m);
  return true;
}

void World::drawQueue(const std::vector<RenderItem>& items, bool reversed) {
  auto draw = [this](const RenderItem& item) {
    if (!item.mesh) return;
    if (item.state) scene_->setRenderState(*item.state);
    scene_->render(item.mesh, item.firstVertex, item.vertexCount, item.firstTriangle, item.triangleCount);
  };
  if (reversed)
    std::for_each(items.rbegin(), items.rend(), draw);
  else
    std::for_each(items.begin(), items.end(), draw);
}

}  // namespace e3d
