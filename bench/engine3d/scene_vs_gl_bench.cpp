// RenderWorld against raw GL: the same scene (ten lit, fogged meshes of 2,000 triangles,
// two texture layers, 800x600, the frame read back to memory) drawn through the engine
// and through GL calls written by hand that do what the scene device does for it: the
// same vertex arrays, matrices, lights, fog, texture combiners, draws and read-back.
// Rounds alternate between the two; each reports its best round. Target: RenderWorld
// within 1.2x of raw GL.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_world.h"
#include "engine3d/camera.h"
#include "engine3d/light.h"
#include "engine3d/mesh.h"
#include "engine3d/texture.h"

namespace {

// kCols x kRows quads give 2 * 50 * 20 = 2,000 triangles a mesh; kTexture is each square texture's
// side in texels.
constexpr int kWidth = 800, kHeight = 600, kMeshes = 10, kCols = 50, kRows = 20, kTexture = 64;
// Both sides use these same values for light pitch (degrees), fog limits and ambient, so their
// pictures can be compared.
constexpr float kPitch = 40, kFogNear = 5, kFogFar = 30, kAmbient = 0.2f;

// A wavy grid of kCols x kRows quads (2,000 triangles) of 4 x 3 units.
void buildGrid(e3d::Surface& s) {
  // A 51 x 21 lattice of 1,071 vertices, x from -2 to 2 and y from 1.5 down to -1.5, with uv
  // running 0 to 1 across it.
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kCols; ++c) {
      float x = c * 4.0f / kCols - 2, y = 1.5f - r * 3.0f / kRows;
      s.addVertex({x, y, 0.3f * std::sin(x * 3) * std::cos(y * 2)}, float(c) / kCols, float(r) / kRows);
    }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      // v is the quad's top-left vertex: for r = 1, c = 2 the quad uses 53, 54, 105 and 104.
      int v = r * (kCols + 1) + c;
      s.addTriangle(v, v + 1, v + kCols + 2);
      s.addTriangle(v, v + kCols + 2, v + kCols + 1);
    }
}

// Layer 1 is a grey checker of 4-texel squares at 128 or 255 in all three channels; layer 0 has
// red x*4 and green y*4 (at most 252 for 64 texels) with blue 200; both opaque.
uint32_t texel(int layer, int x, int y) {
  return layer ? 0xFF000000u | uint32_t(128 + 127 * ((x / 4 + y / 4) % 2)) * 0x010101u
               : 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 200u;
}

// Two rows of five, at depth 8, 12 or 16 by i % 3; e.g. i = 7 gives (0, 1.6, 12).
e3d::Vector meshPosition(int i) { return {(i % 5) * 4.2f - 8.4f, (i / 5) * 3.2f - 1.6f, 8.0f + (i % 3) * 4}; }

// RawScene copies each mesh's first surface and world position from these entities.
struct Scene {
  e3d::Camera* camera;
  std::vector<e3d::Mesh*> meshes;
};

// Sets the same fog, clear colour, light pitch, ambient and texels that RawScene::frame sets by
// hand.
Scene buildEngineScene(e3d::World& w) {
  Scene scene;
  scene.camera = new e3d::Camera(w, 0, 0, kWidth, kHeight);
  w.registerEntity(scene.camera, nullptr);
  scene.camera->fog = {{0.3f, 0.4f, 0.6f}, kFogNear, kFogFar, 1};
  scene.camera->clear.rgb[0] = 0.3f, scene.camera->clear.rgb[1] = 0.4f, scene.camera->clear.rgb[2] = 0.6f;
  auto* light = new e3d::Light(w, 1);
  w.registerEntity(light, nullptr);
  light->setLocalRotation(e3d::rotationQuat(kPitch * e3d::kDegToRad, 0, 0));
  const float ambient[3] = {kAmbient, kAmbient, kAmbient};
  w.scene()->setAmbient(ambient);
  e3d::TextureRef textures[2];
  for (int layer = 0; layer < 2; ++layer) {
    textures[layer] = w.textures().create(kTexture, kTexture, 1, 1);
    gxCanvas* c = textures[layer]->frame(0);
    for (int y = 0; y < kTexture; ++y)
      for (int x = 0; x < kTexture; ++x) c->setPixel(x, y, texel(layer, x, y));
  }
  for (int i = 0; i < kMeshes; ++i) {
    auto* mesh = new e3d::Mesh(w);
    buildGrid(*mesh->geometry().createSurface(e3d::Brush()));
    // Normals are needed here because RawScene uploads this vertex array, normals included, as it
    // stands.
    mesh->geometry().updateNormals();
    mesh->setTexture(0, textures[0], 0);
    mesh->setTexture(1, textures[1], 0);
    mesh->setLocalPosition(meshPosition(i));
    w.registerEntity(mesh, nullptr);
    scene.meshes.push_back(mesh);
  }
  return scene;
}

// The raw side: its own framebuffer, buffers and textures, and every state set by hand.
class RawScene {
 public:
  // Needs the GL context current; mesh positions and vertices are copied once, so later engine
  // changes are not seen.
  explicit RawScene(const Scene& scene) {
    // An offscreen target of 8-bit RGBA colour and 24-bit depth, apart from the default
    // framebuffer.
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(2, rbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo_[1]);
    glGenTextures(2, textures_);
    std::vector<uint32_t> pixels(kTexture * kTexture);
    for (int layer = 0; layer < 2; ++layer) {
      for (int y = 0; y < kTexture; ++y)
        for (int x = 0; x < kTexture; ++x) pixels[size_t(y * kTexture + x)] = texel(layer, x, y);
      glBindTexture(GL_TEXTURE_2D, textures_[layer]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // GL_BGRA byte order matches texel()'s 0xAARRGGBB words on a little-endian machine; the RGB8
      // internal format drops alpha.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kTexture, kTexture, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    }
    for (e3d::Mesh* mesh : scene.meshes) {
      const e3d::Surface& s = *mesh->geometry().surface(0);
      // The whole gxVertex array goes into one buffer, so field offsets serve as attribute
      // pointers below.
      Draw d{0, {}, mesh->getWorldPosition(), s.countVertices()};
      glGenBuffers(1, &d.buffer);
      glBindBuffer(GL_ARRAY_BUFFER, d.buffer);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices().size() * sizeof(gxVertex)), s.vertices().data(),
                   GL_STATIC_DRAW);
      // 16-bit indices suffice: each grid has 1,071 vertices.
      for (const e3d::Triangle& t : s.triangles()) d.indices.insert(d.indices.end(), t.v, t.v + 3);
      draws_.push_back(std::move(d));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    pixels_.resize(size_t(kWidth * kHeight));
  }
  ~RawScene() {
    for (Draw& d : draws_) glDeleteBuffers(1, &d.buffer);
    glDeleteTextures(2, textures_);
    glDeleteRenderbuffers(2, rbo_);
    glDeleteFramebuffers(1, &fbo_);
  }

  // Every fixed-function state is set on each call, since engine renders run between raw frames in
  // the timed rounds.
  void frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_NORMALIZE);
    glClearColor(0.3f, 0.4f, 0.6f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The engine's left-handed frustum (zoom 1, near 1, far 1000) as GL's.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // h = 600 / 800 = 0.75 keeps the aspect with a half-width of 1 at the near plane.
    const float h = float(kHeight) / kWidth;
    glFrustum(-1, 1, -h, h, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Flipping z maps the left-handed engine axes onto GL's right-handed eye space.
    glScalef(1, 1, -1);
    // glLightfv transforms the position by the current modelview, so the z flip applies to it; w =
    // 0 makes it a direction.
    const float rad = kPitch * e3d::kDegToRad, toLight[4] = {0, std::sin(rad), -std::cos(rad), 0};
    const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1}, ambient[4] = {kAmbient, kAmbient, kAmbient, 1};
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_POSITION, toLight);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    // All ambient comes from the light model's kAmbient, not from the light.
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glEnable(GL_LIGHT0);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    const float fog[4] = {0.3f, 0.4f, 0.6f, 1};
    glEnable(GL_FOG);
    // Linear fog from kFogNear to kFogFar in the clear colour.
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, kFogNear);
    glFogf(GL_FOG_END, kFogFar);
    glFogfv(GL_FOG_COLOR, fog);
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(GLenum(GL_TEXTURE0 + unit));
      glBindTexture(GL_TEXTURE_2D, textures_[unit]);
      glEnable(GL_TEXTURE_2D);
      // Each unit multiplies its texture by the previous stage: unit 0 modulates the lit colour,
      // unit 1 modulates that.
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PREVIOUS);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // The modelview is rebuilt per mesh from the z flip and a translation only.
    for (const Draw& d : draws_) {
      glLoadIdentity();
      glScalef(1, 1, -1);
      glTranslatef(d.position.x, d.position.y, d.position.z);
      glBindBuffer(GL_ARRAY_BUFFER, d.buffer);
      const auto stride = GLsizei(sizeof(gxVertex));
      glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(gxVertex, position)));
      glNormalPointer(GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(gxVertex, normal)));
      for (int unit = 0; unit < 2; ++unit) {
        glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // Both units read the same uv field.
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(gxVertex, uv)));
      }
      // The range 0 to vertices - 1 bounds which vertices the indices can reach.
      glDrawRangeElements(GL_TRIANGLES, 0, GLuint(d.vertices - 1), GLsizei(d.indices.size()), GL_UNSIGNED_SHORT,
                          d.indices.data());
    }
    // Reading back into memory waits for drawing to finish, so the timing covers it.
    glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Bottom-up rows, as GL gives them.
  uint32_t pixel(int x, int y) const { return pixels_[size_t((kHeight - 1 - y) * kWidth + x)]; }

 private:
  // One mesh: its vertex buffer, client-side indices, world position at construction and vertex
  // count.
  struct Draw {
    GLuint buffer;
    std::vector<uint16_t> indices;
    e3d::Vector position;
    int vertices;
  };
  GLuint fbo_ = 0, rbo_[2] = {}, textures_[2] = {};
  std::vector<Draw> draws_;
  std::vector<uint32_t> pixels_;
};

}  // namespace

// The engine renders first, then its context is made current before any raw GL call.
int main() {
  qd::bench::BenchWorld bench(kWidth, kHeight);
  e3d::World& w = bench.world();
  Scene scene = buildEngineScene(w);
  w.render(1);  // the first frame uploads meshes and textures
  bench.gl().makeCurrent();
  RawScene raw(scene);
  raw.frame();

  // The two pictures should agree: count pixels more than 8 levels apart in a channel.
  gxCanvas& back = *bench.graphics().back();
  int differing = 0;
  // Samples every fourth pixel, 200 x 150 = 30,000 points; raw.pixel flips GL's bottom-up rows to
  // match the canvas.
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      uint32_t a = back.getPixel(x, y), b = raw.pixel(x, y);
      // Tests the three low bytes; one channel past 8 counts the pixel once.
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 8) {
          ++differing;
          break;
        }
    }

  const int frames = 10, rounds = 7;
  double engineBest = 1e9, rawBest = 1e9;
  // Rounds alternate so changes in load touch both alike; each keeps its best per-frame average.
  for (int round = 0; round < rounds; ++round) {
    double start = qd::bench::nowMillis();
    for (int f = 0; f < frames; ++f) w.render(1);
    engineBest = std::min(engineBest, (qd::bench::nowMillis() - start) / frames);
    // render(1) ran in between, so the context is made current again before each raw batch.
    bench.gl().makeCurrent();
    start = qd::bench::nowMillis();
    for (int f = 0; f < frames; ++f) raw.frame();
    rawBest = std::min(rawBest, (qd::bench::nowMillis() - start) / frames);
  }
  std::printf("scene: %d meshes x %d triangles, lit, fogged, 2 textures, %dx%d, read back\n", kMeshes,
              2 * kCols * kRows, kWidth, kHeight);
  std::printf("triangles drawn by RenderWorld: %d; sampled pixels differing by more than 8: %d of %d\n",
              w.trisRendered(), differing, (kWidth / 4) * (kHeight / 4));
  std::printf("RenderWorld: %.2f ms a frame (%.1f fps)\n", engineBest, 1000 / engineBest);
  std::printf("raw GL:      %.2f ms a frame (%.1f fps)\n", rawBest, 1000 / rawBest);
  // E.g. 6 ms against 5 ms gives 1.2, just at the target.
  std::printf("ratio RenderWorld / raw GL: %.3f (target at most 1.2)\n", engineBest / rawBest);
  return 0;
}
