// Skinning: 20 characters of 5,000 vertices (a tube of 50 rings of 100) on a chain of 30
// bones, every vertex weighted to up to four of them, each bone keyed to bend back and
// forth. The model goes through the Q3D writer and loader, the other 19 are CopyEntity
// copies (shared geometry, their own deformed vertices); all play in a loop at
// different speeds, so every pose changes every frame. Per frame it times UpdateWorld's
// work (World::update: the animation step) plus the CPU deformation of all 20 meshes
// (render transforms, then Mesh::updateSkin), the target being under 2 ms; and, for the picture as a whole,
// RenderWorld at 800x600 (uploads, drawing on llvmpipe, read-back). Best of 5 rounds of
// 30 frames, main thread CPU time. Run with LP_NUM_THREADS=2.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench_world.h"
#include "engine3d/animation.h"
#include "engine3d/camera.h"
#include "engine3d/light.h"
#include "engine3d/mesh.h"
#include "loaders/loader.h"
#include "loaders/q3d_model.h"
#include "os/files.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kCharacters = 20, kBones = 30, kRings = 50, kSegments = 100;

double cpuMillis() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The tube, bone j standing at height j (one unit apart, each the child of the one
// below), every vertex weighted to the bones whose middle is within 2 of it.
q3d::Model character() {
  q3d::Node body;
  body.name = "body";
  q3d::Mesh& mesh = body.mesh.emplace();
  mesh.vertexFlags = q3d::kVertexNormals;
  const float height = float(kBones);
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const float a = float(s) * 6.2831853f / kSegments, y = float(r) * height / (kRings - 1);
      q3d::Vertex v;
      v.position[0] = std::cos(a), v.position[1] = y, v.position[2] = std::sin(a);
      v.normal[0] = std::cos(a), v.normal[2] = std::sin(a);
      mesh.vertices.push_back(v);
    }
  q3d::TriangleList& tris = mesh.triangles.emplace_back();
  for (int r = 0; r + 1 < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const int a = r * kSegments + s, b = r * kSegments + (s + 1) % kSegments;
      tris.indices.push_back({a, a + kSegments, b + kSegments});
      tris.indices.push_back({a, b + kSegments, b});
    }
  body.animation = q3d::Animation{0, 20, 30};
  std::vector<q3d::Node> bones(kBones);
  for (int j = 0; j < kBones; ++j) {
    q3d::Node& bone = bones[size_t(j)];
    bone.name = "bone" + std::to_string(j);
    bone.position[1] = j == 0 ? 0 : 1;
    auto& weights = bone.bone.emplace();
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
      const float w = 2 - std::fabs(mesh.vertices[v].position[1] - (float(j) + 0.5f));
      if (w > 0) weights.push_back({int32_t(v), w});
    }
    q3d::KeyList& keys = bone.keys.emplace_back();
    keys.flags = q3d::kKeyRotation;
    const float bend = 0.08f * std::sin(float(j) * 0.7f);
    for (int frame : {0, 10, 20}) {
      q3d::Key k;
      k.frame = frame;
      const float half = frame == 10 ? bend : -bend;
      k.rotation[0] = std::cos(half), k.rotation[3] = std::sin(half);
      keys.keys.push_back(k);
    }
  }
  for (int j = kBones - 1; j > 0; --j) bones[size_t(j - 1)].children.push_back(std::move(bones[size_t(j)]));
  body.children.push_back(std::move(bones[0]));
  q3d::Model model;
  model.nodes.push_back(std::move(body));
  return model;
}

}  // namespace

int main() {
  qd::bench::BenchWorld bench(kWidth, kHeight);
  e3d::World& w = bench.world();
  std::vector<uint8_t> bytes;
  std::string error;
  if (!q3d::write(character(), bytes, error)) return std::fprintf(stderr, "write: %s\n", error.c_str()), 1;
  const std::string file = "/tmp/skinning_bench_" + std::to_string(getpid()) + ".q3d";
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) return 1;
  e3d::Entity* first = loaders::loadModel(w, file, loaders::LoadMode::Animated);
  std::remove(file.c_str());
  if (!first) return std::fprintf(stderr, "the model did not load\n"), 1;

  auto* camera = new e3d::Camera(w, 0, 0, kWidth, kHeight);
  w.registerEntity(camera, nullptr);
  camera->setLocalPosition({0, 15, -45});
  auto* light = new e3d::Light(w, 1);
  w.registerEntity(light, nullptr);
  light->setLocalRotation(e3d::rotationQuat(0.5f, 0.6f, 0));
  std::vector<e3d::Mesh*> meshes;
  for (int i = 0; i < kCharacters; ++i) {
    e3d::Entity* e = i == 0 ? first : first->copyTree();
    w.registerEntity(e, nullptr);
    e->setLocalPosition({float(i % 10) * 5 - 22.5f, float(i / 10) * -4, float(i / 10) * 10});
    e3d::Mesh* m = e->asModel()->asMesh();
    m->animator()->animate(1, 0.5f + 0.05f * float(i), 0, 0);
    meshes.push_back(m);
  }
  std::vector<e3d::Object*> visible;
  double deformed = 0;
  auto skinning = [&] {
    w.update(1);
    visible.clear();
    for (e3d::Entity* root = w.firstRoot(); root; root = root->nextSibling()) root->collectVisible(visible);
    for (e3d::Object* o : visible) o->beginRender(1);
    const double start = cpuMillis();
    for (e3d::Mesh* m : meshes) m->updateSkin();
    deformed += cpuMillis() - start;
  };
  skinning();
  w.render(1);
  const int frames = 30, rounds = 5;
  double bestSkin = 1e9, bestFrame = 1e9, bestAnimate = 1e9;
  for (int round = 0; round < rounds; ++round) {
    double skin = 0, whole = 0, animate = 0;
    for (int frame = 0; frame < frames; ++frame) {
      const double start = cpuMillis();
      w.update(0);  // a step of 0 costs the walk and the posing alone
      const double posed = cpuMillis();
      skinning();
      const double skinned = cpuMillis();
      w.render(1);
      const double drawn = cpuMillis();
      animate += posed - start, skin += skinned - posed, whole += drawn - posed;
    }
    bestAnimate = std::min(bestAnimate, animate / frames);
    bestSkin = std::min(bestSkin, skin / frames);
    bestFrame = std::min(bestFrame, whole / frames);
  }
  int vertices = 0;
  for (const auto& s : meshes[0]->geometry().surfaces()) vertices += s->countVertices();
  std::printf("skinning: %d characters of %d vertices, %zu bones each, %d triangles drawn\n", kCharacters, vertices,
              meshes[0]->animator()->countObjects() - 1, w.trisRendered());
  std::printf("animation step and deformation: %.2f ms a frame (target under 2 ms; the step alone %.2f ms)\n",
              bestSkin, bestAnimate);
  std::printf("with RenderWorld at %dx%d (uploads, llvmpipe, read-back): %.2f ms a frame, main thread CPU\n", kWidth,
              kHeight, bestFrame);
  std::printf("deformation alone: %.2f ms a frame on average\n", deformed / (rounds * frames + 1));
  std::printf("ratio to the target: %.2f\n", bestSkin / 2);
  return 0;
}
