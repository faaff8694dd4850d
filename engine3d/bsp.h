// BSP models: a Model that draws a map read from a BSP file (bsp_data.h). The map's
// textures, lightmaps, surfaces, tree and collider form a rep shared by copies of the
// model; each frame draws only the faces of leaves in the view volume whose cluster can
// be seen from the camera's.
#pragma once

#include <memory>
#include <vector>

#include "brush.h"
#include "bsp_data.h"
#include "collision_mesh.h"
#include "entity.h"
#include "render.h"

class gxMesh;
class gxScene;

namespace e3d {

// The shared part; the last model using it frees its device meshes.
struct BSPRep {
  BSPRep(World& world, BSPData data, float gammaAdjust);
  ~BSPRep();
  BSPRep(const BSPRep&) = delete;
  BSPRep& operator=(const BSPRep&) = delete;

  // Lightmaps in slot 0 under the face texture, or vertex colours alone (BSPLighting).
  void applyLighting(bool useLightmaps);

  BSPData data;
  std::vector<TextureRef> textures;   // per texture entry; null where no image was found
  std::vector<TextureRef> lightmaps;  // per lightmap
  std::vector<Brush> brushes;         // per surface
  std::vector<gxMesh*> meshes;        // per surface, made on first draw
  gxScene* scene = nullptr;           // the scene the meshes were made in
  MeshCollider collider;
  float ambient[3] = {0, 0, 0};
  bool useLightmaps = true;
};

// Lightmap byte i through the gamma adjustment: trunc(255 (i / 255)^(1 - adjust)).
uint8_t bspGamma(int i, float adjust);

class BSPModel : public Model {
 public:
  BSPModel(World& world, std::shared_ptr<BSPRep> rep);
  Entity* clone() const override { return new BSPModel(*this); }
  BSPModel* asBSP() override { return this; }

  BSPRep& rep() { return *rep_; }
  const BSPRep& rep() const { return *rep_; }
  long shareCount() const { return rep_.use_count(); }
  // Faces queued in the last frame drawn, and the drawn faces in all.
  int facesDrawn() const { return facesDrawn_; }
  int faceCount() const { return int(rep_->data.faces.size()); }

  void render(const RenderView& view, RenderQueue& queue) override;
  bool localBox(Vector& min, Vector& max) const override;
  bool collide(const Line& line, float radius, Collision& result, const Transform& t) override;

 protected:
  BSPModel(const BSPModel& other);

 private:
  // The leaf holding p (local space) and the faces of the leaves seen from it.
  int leafAt(const Vector& p) const;
  void collect(int node, const Frustum& f, int planes, int cluster);
  void collectLeaf(int leaf, int cluster);

  std::shared_ptr<BSPRep> rep_;
  int facesDrawn_ = 0;
  uint32_t frame_ = 0;
  std::vector<uint32_t> seen_;                 // per face: the frame it was last collected
  std::vector<std::vector<uint32_t>> picked_;  // per surface: the faces collected
  std::vector<gxRenderState> states_;          // per surface, valid until the frame ends
};

}  // namespace e3d
