// MD2 animation: AnimateMD2's setup and the per-update step, and the pose they give.
// Frame numbers are clamped to the model's frames wherever a time becomes a frame, so a
// time pushed past the range by a large step or a one-shot ending on its last frame never
// reads beyond the data.
#include "md2.h"

#include <algorithm>
#include <cmath>

#include "gx/gxscene.h"
#include "world.h"

namespace e3d {
namespace {

// t of 0 gives a, t of 1 gives b.
Vector lerp(const Vector& a, const Vector& b, float t) { return a + (b - a) * t; }

}  // namespace

MD2Model::MD2Model(World& world, std::shared_ptr<const MD2Data> data) : Model(world), data_(std::move(data)) {}

MD2Model::MD2Model(const MD2Model& other) : Model(other), data_(other.data_) {}

MD2Model::~MD2Model() {
  if (mesh_ && world().scene()) world().scene()->freeMesh(mesh_);
}

void MD2Model::decodeFrame(int frame, int vertex, Pose& out) const {
  const MD2Frame& f = data_->frames[size_t(std::clamp(frame, 0, frameCount() - 1))];
  out.position = f.position(vertex);
  out.normal = md2Normal(f.normal(vertex));
}

// During a transition the pose blends from the snapshot taken when animate began toward the frame
// at the current time, by progress_ from 0 to 1; otherwise it blends frameA_ toward frameB_ by t_.
void MD2Model::interpolated(int vertex, Pose& out) const {
  Pose a, b;
  if (mode_ & kTransition) {
    // trunc of a time that may lie anywhere; clamped before it becomes an integer.
    const float at = std::clamp(time_, 0.0f, float(frameCount() - 1));
    // The int conversion truncates, so a time of 3.6 reads frame 3.
    decodeFrame(int(at), vertex, b);
    out = {lerp(snapshot_[size_t(vertex)].position, b.position, progress_),
           lerp(snapshot_[size_t(vertex)].normal, b.normal, progress_)};
    return;
  }
  decodeFrame(frameA_, vertex, a);
  decodeFrame(frameB_, vertex, b);
  out = {lerp(a.position, b.position, t_), lerp(a.normal, b.normal, t_)};
}

void MD2Model::pose(int vertex, Vector& position, Vector& normal) const {
  Pose p;
  interpolated(vertex, p);
  position = p.position, normal = p.normal;
}

void MD2Model::animate(int mode, float speed, int first, int last, float transition) {
  // A reversed range such as (10, 2) becomes (2, 10).
  if (last < first) std::swap(first, last);
  first = std::clamp(first, 0, frameCount() - 1);
  last = std::clamp(last, 0, frameCount() - 1);
  int flag = 0;
  if (transition > 0) {
    // The snapshot is taken before any field changes, so it holds the pose the previous animation
    // shows now, including a transition still in progress.
    std::vector<Pose> now(size_t(data_->vertexCount));
    for (int v = 0; v < data_->vertexCount; ++v) interpolated(v, now[size_t(v)]);
    snapshot_ = std::move(now);
    progress_ = 0;
    // progress_ gains step_ once per update, so a transition of 4 takes four updates at 0.25 each.
    step_ = 1 / transition;
    flag = kTransition;
  }
  speed_ = speed, first_ = first, last_ = last, length_ = last - first;
  // A kTransition bit passed by the caller is stripped; only a positive transition sets it.
  mode &= ~kTransition;
  // Loops and forward playback start at first; other modes with a negative speed start at last, so
  // a one-shot over 2..10 at speed -1 starts at 10.
  const int start = mode == kLoop || speed >= 0 ? first : last;
  mode_ = mode | flag;
  time_ = float(start);
  // A zero speed or a single-frame range stops the sequence, keeping only the transition bit, and
  // poses the start frame.
  if (speed == 0 || first == last) {
    mode_ &= kTransition;
    t_ = 0;
    frameA_ = frameB_ = start;
  }
}

void MD2Model::animate(float elapsed) {
  Object::animate(elapsed);
  if (mode_ == kStopped) return;
  // While the transition runs, time does not advance; when it ends on a stopped sequence, the pose
  // stays on the start frame.
  if (mode_ & kTransition) {
    progress_ += step_;
    if (progress_ < 1) return;
    mode_ &= ~kTransition;
    if (mode_ == kStopped) return;
  }
  time_ += elapsed * speed_;
  const float first = float(first_), last = float(last_), length = float(length_);
  if (time_ >= first) {
    if (time_ >= last) {
      // With first 2 and last 10 (length 8), a time of 10.5 wraps to 2.5 in a loop, reflects to
      // 9.5 with the speed reversed in ping-pong, or stops on 10 otherwise.
      if (mode_ == kLoop) time_ -= length;
      else if (mode_ == kPingPong) time_ = last - (time_ - last), speed_ = -speed_;
      else time_ = last, mode_ = kStopped;
    }
  } else if (mode_ == kLoop) {
    // A time of 1.5 with first 2 and length 8 wraps to 9.5.
    time_ += length;
  } else if (mode_ == kPingPong) {
    time_ = first + (first - time_), speed_ = -speed_;
  } else {
    time_ = first, mode_ = kStopped;
  }
  // A NaN time (a NaN speed) poses the first frame.
  const float at = std::isnan(time_) ? 0.0f : std::clamp(std::floor(time_), 0.0f, float(frameCount() - 1));
  frameA_ = int(at);
  frameB_ = std::min(frameA_ + 1, frameCount() - 1);
  // In a loop the time wraps on reaching last, so frame 9 of a 2..10 loop blends toward frame 2
  // instead of frame 10.
  if (mode_ == kLoop && frameA_ + 1 == last_) frameB_ = first_;
  t_ = std::isnan(time_) ? 0.0f : time_ - at;
}

bool MD2Model::localBox(Vector& min, Vector& max) const {
  min = data_->boxMin, max = data_->boxMax;
  return true;
}

void MD2Model::render(const RenderView& view, RenderQueue& queue) {
  gxScene* scene = world().scene();
  if (!scene || data_->triangleCount() == 0) return;
  const Vector &mn = data_->boxMin, &mx = data_->boxMax;
  const Vector corners[8] = {{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mn.x, mx.y, mn.z}, {mx.x, mx.y, mn.z},
                             {mn.x, mn.y, mx.z}, {mx.x, mn.y, mx.z}, {mn.x, mx.y, mx.z}, {mx.x, mx.y, mx.z}};
  // The frustum is carried into the model's local space by the inverse render transform and tested
  // against the eight local box corners; a culled model skips the mesh update.
  if (!view.frustum.transformed(renderTransform().inverse()).inView(corners, 8)) return;

  const int vertices = data_->vertexCount, triangles = data_->triangleCount();
  const bool fresh = !mesh_;
  // The mesh is created on the first visible render; if creation fails mesh_ stays null and the
  // next render tries again.
  if (fresh && !(mesh_ = scene->createMesh(vertices, triangles, 0))) return;
  mesh_->lock(true);
  // Triangle indices do not change between frames, so they are written only into a new mesh;
  // vertices are rewritten on every render.
  if (fresh)
    for (int t = 0; t < triangles; ++t) {
      const uint16_t* tri = &data_->triangles[size_t(t) * 3];
      mesh_->setTriangle(t, tri[0], tri[1], tri[2]);
    }
  for (int v = 0; v < vertices; ++v) {
    Pose p;
    interpolated(v, p);
    const float uv[2][2] = {{data_->uv[size_t(v) * 2], data_->uv[size_t(v) * 2 + 1]}, {0, 0}};
    const float position[3] = {p.position.x, p.position.y, p.position.z};
    const float normal[3] = {p.normal.x, p.normal.y, p.normal.z};
    mesh_->setVertex(v, position, normal, 0xFFFFFFFF, uv);
  }
  mesh_->unlock();
  state_ = brush().renderState();
  state_.alpha = view.alpha;
  // state_ is a member, so the pointer queued below stays valid after render returns; an opaque
  // brush drawn with a view alpha below 1 switches to alpha blending.
  if (state_.alpha < 1 && state_.blend == kBlendOpaque) state_.blend = kBlendAlpha;
  queue.add({mesh_, 0, vertices, 0, triangles, &state_});
  clearBrushChanged();
}

}  // namespace e3d
