// Meshes: a Model drawn from surfaces. A surface is a vertex list, a triangle list and a
// brush; the surfaces of a mesh form its geometry, shared between copies of the mesh.
// Each surface remembers the lowest vertex and triangle changed since the render pass
// last uploaded it, so uploads into the device mesh are incremental.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "brush.h"
#include "entity.h"
#include "render.h"
#include "gx/gxmesh.h"

namespace e3d {

class MeshCollider;

struct Triangle {
  uint16_t v[3];
};

// Whatever the render pass keeps for a surface (its device mesh); it goes with the surface.
struct SurfaceDeviceData {
  virtual ~SurfaceDeviceData() = default;
};

class Surface {
 public:
  // A surface addresses at most this many vertices (16-bit triangle records).
  static constexpr int kMaxVertices = 65536;

  explicit Surface(Brush brush);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The surface's handle (Surface kind), withdrawn when the surface goes.
  int handle() const { return handle_; }

  const Brush& brush() const { return brush_; }
  void setBrush(const Brush& brush);

  int countVertices() const { return int(vertices_.size()); }
  int countTriangles() const { return int(triangles_.size()); }
  bool validVertex(int index) const { return index >= 0 && index < countVertices(); }
  bool validTriangle(int index) const { return index >= 0 && index < countTriangles(); }
  const std::vector<gxVertex>& vertices() const { return vertices_; }
  const std::vector<Triangle>& triangles() const { return triangles_; }

  // Appends; -1 when the surface is full. The vertex is white and opaque, normal 0.
  int addVertex(const Vector& p, float u, float v);
  int addVertex(const gxVertex& vertex);
  // Appends; the caller has checked the indices.
  int addTriangle(int v0, int v1, int v2);
  void clear(bool vertices, bool triangles);

  // Setters and getters take valid indices (the commands check them).
  void setCoords(int index, const Vector& p);
  void setNormal(int index, const Vector& n);
  void setColor(int index, uint32_t argb);
  void setTexCoords(int index, float u, float v, int set);
  Vector coords(int index) const;
  Vector normal(int index) const;
  uint32_t color(int index) const { return vertices_[size_t(index)].argb; }
  float texCoord(int index, int set, int axis) const { return vertices_[size_t(index)].uv[set][axis]; }
  int triangleVertex(int triangle, int corner) const { return triangles_[size_t(triangle)].v[corner]; }

  // Positions p -> t.m p + t.v, normals n -> cofactor(t.m) n (not renormalised).
  void transform(const Transform& t);
  // Every normal negated, every triangle's winding reversed.
  void flip();
  // Smooth normals: the face normals around each position (within 1e-6) summed and
  // normalised; a vertex on no proper triangle keeps a zero normal.
  void updateNormals();

  // Counts every change; the mesh's bounds and normals follow it.
  uint32_t changes() const { return changes_; }
  // For the render pass: the lowest vertex and triangle changed since the last take
  // (counts when nothing changed), and then the record starts afresh.
  struct Dirty {
    int firstVertex, firstTriangle;
  };
  Dirty takeDirty();
  std::unique_ptr<SurfaceDeviceData> device;

 private:
  void touchVertex(int index);
  void touchTriangle(int index);

  int handle_;
  Brush brush_;
  std::vector<gxVertex> vertices_;
  std::vector<Triangle> triangles_;
  uint32_t changes_ = 0, normalsAt_ = ~0u;
  int dirtyVertex_ = 0, dirtyTriangle_ = 0;
};

struct SkinBinding;
class Skin;

// The surfaces of a mesh, shared by its copies.
class MeshGeometry {
 public:
  // A skinned geometry's binding to its bones (skin.h); null for a plain one. Copies of
  // the mesh share it; CopyMesh, AddMesh and LoadMesh do not carry it over.
  const std::shared_ptr<SkinBinding>& skin() const { return skin_; }
  void setSkin(std::shared_ptr<SkinBinding> skin) { skin_ = std::move(skin); }

  const std::vector<std::unique_ptr<Surface>>& surfaces() const { return surfaces_; }
  int countSurfaces() const { return int(surfaces_.size()); }
  Surface* surface(int index) const { return surfaces_[size_t(index)].get(); }
  Surface* createSurface(const Brush& brush);
  // The box around every vertex, recomputed only after a change.
  const Box& box() const;

  void transform(const Transform& t);
  void flip();
  void updateNormals();
  void paint(const Brush& brush);
  // Each source surface merges into the first surface of equal brush (or a new one).
  void add(const MeshGeometry& source);
  // The collider for collisions and picks (collision_mesh.cpp), built again only after
  // a change.
  const MeshCollider& collider() const;

 private:
  uint32_t changeSum() const;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::shared_ptr<SkinBinding> skin_;
  mutable Box box_;
  mutable uint32_t boxAt_ = ~0u;
  mutable size_t boxSurfaces_ = ~size_t(0);
  mutable std::shared_ptr<const MeshCollider> collider_;
  mutable uint32_t colliderAt_ = 0;
  mutable size_t colliderSurfaces_ = 0;
};

class Mesh : public Model {
 public:
  explicit Mesh(World& world);
  ~Mesh() override;
  Entity* clone() const override { return new Mesh(*this); }
  Mesh* asMesh() override { return this; }

  MeshGeometry& geometry() const { return *geometry_; }

  // Skinned: the geometry has a bone binding and the mesh an animator listing the bones.
  bool skinned() const { return geometry_->skin() && animator(); }
  // Brings this mesh's deformed vertices up to the pose of its bones' render transforms
  // (the render pass calls it; nothing happens when the pose did not change). Null when
  // the mesh is not skinned.
  const Skin* updateSkin();

  // The render hook (mesh_render.cpp): culls against the camera's volume, brings each
  // surface's device mesh up to date and queues the surface with its brush combined
  // with the model's.
  void render(const RenderView& view, RenderQueue& queue) override;
  bool localBox(Vector& min, Vector& max) const override;
  // Against the mesh collider (collision_mesh.cpp).
  bool collide(const Line& line, float radius, Collision& result, const Transform& t) override;

 protected:
  // A copy shares the geometry; it deforms its own vertices and draws its own brushes.
  Mesh(const Mesh& other);

 private:
  // What a surface is drawn with: its brush combined with the model's, kept until
  // either changes, and this frame's device state (the camera's alpha applied).
  struct SurfaceDraw {
    Brush surfaceBrush, combined;
    gxRenderState state;
  };

  std::shared_ptr<MeshGeometry> geometry_;
  std::vector<SurfaceDraw> draws_;
  std::unique_ptr<Skin> skin_;
};

// The primitives: one brush (the default) for all their surfaces, white vertices.
void buildCube(MeshGeometry& g);
void buildSphere(MeshGeometry& g, int segments);
void buildCylinder(MeshGeometry& g, int segments, bool solid);
void buildCone(MeshGeometry& g, int segments, bool solid);

// FitMesh's transform: the mesh scaled into the box (x, y, z)-(x+w, y+h, z+d) and
// centred in it; an axis on which the mesh is flat is not scaled.
Transform fitTransform(const Box& box, Vector corner, Vector size, bool uniform);

// LoadMesh: the geometry of every mesh under root (root included), placed by its
// transform relative to root's parent, added into a new mesh in post order; the tree
// is freed. The new mesh is not registered.
Mesh* flattenTree(Entity* root);

}  // namespace e3d
