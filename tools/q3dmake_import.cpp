// The assimp front end: assimp reads the file and converts it to a left-handed frame
// (z negated, winding flipped to clockwise, v measured from the top), which is the
// engine's; what is left is to copy the node tree, meshes and materials into chunks.
#include "q3dmake_import.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace q3dimport {
namespace {

struct Refused {
  std::string why;
};

// The most vertices one surface may hold; the loader refuses a file past it.
constexpr size_t kSurfaceVertices = 65536;
// Texture flags for imported textures: colour, mipmapped.
constexpr int32_t kTextureFlags = 1 | 8;
// A brush's shininess runs from 0 to 1; material exponents from 0 to about 128.
constexpr float kShininessScale = 128;
// Key frames count at this rate: assimp's key times are ticks, in the file's own rate.
constexpr double kFramesPerSecond = 30;
// What assimp assumes when a file does not give its tick rate.
constexpr double kDefaultTicksPerSecond = 25;

// Numbers the engine can place and draw: an infinite or undefined coordinate would put
// a vertex nowhere, so a file holding one is refused rather than written.
bool finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

std::string bareName(const std::string& path) {
  const size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string folderOf(const std::string& file) {
  const size_t cut = file.find_last_of('/');
  return cut == std::string::npos ? std::string() : file.substr(0, cut + 1);
}

class Converter {
 public:
  Converter(const aiScene& scene, const std::string& file, Imported& out) : scene_(scene), file_(file), out_(out) {}

  void run() {
    for (unsigned i = 0; i < scene_.mNumMaterials; ++i) out_.model.brushes.push_back(brush(*scene_.mMaterials[i]));
    if (scene_.mNumAnimations > 0) animation(*scene_.mAnimations[0]);
    out_.model.nodes.push_back(node(*scene_.mRootNode, 1));
    if (!channels_.empty()) out_.model.nodes.back().animation = q3d::Animation{0, frames_, float(kFramesPerSecond)};
    if (out_.triangles == 0) throw Refused{"it holds no triangle meshes"};
    out_.materials = int(materialsUsed_.size());
  }

 private:
  q3d::Brush brush(const aiMaterial& m) {
    q3d::Brush b;
    aiString name;
    if (m.Get(AI_MATKEY_NAME, name) == AI_SUCCESS) b.name = name.C_Str();
    aiColor4D colour(1, 1, 1, 1);
    // glTF gives a base colour, the older formats a diffuse one.
    if (m.Get(AI_MATKEY_BASE_COLOR, colour) != AI_SUCCESS) m.Get(AI_MATKEY_COLOR_DIFFUSE, colour);
    b.red = colour.r, b.green = colour.g, b.blue = colour.b, b.alpha = colour.a;
    float opacity = 1;
    if (m.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS && opacity < 1) b.alpha = opacity;
    float shininess = 0;
    if (m.Get(AI_MATKEY_SHININESS, shininess) == AI_SUCCESS)
      b.shininess = std::clamp(shininess / kShininessScale, 0.0f, 1.0f);
    aiString path;
    const bool textured = m.GetTexture(aiTextureType_BASE_COLOR, 0, &path) == AI_SUCCESS ||
                          m.GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS;
    if (textured && path.length > 0) b.textures.push_back(texture(path.C_Str()));
    return b;
  }

  // A texture list index for a material's texture path, each file once.
  int32_t texture(const std::string& path) {
    if (auto found = textureOfPath_.find(path); found != textureOfPath_.end()) return found->second;
    std::string name;
    if (const aiTexture* embedded = scene_.GetEmbeddedTexture(path.c_str())) {
      name = embeddedFile(*embedded, path);
    } else {
      name = bareName(path);
      if (!q3d::bareName(name)) throw Refused{"texture \"" + path + "\" has no file name"};
      // Files written on Windows name their textures with "\".
      std::string source = path;
      std::replace(source.begin(), source.end(), '\\', '/');
      out_.referenced.push_back({name, source.find('/') == 0 ? source : folderOf(file_) + source});
    }
    // Beside the output, two files of one name would overwrite each other.
    if (!pathOfName_.emplace(name, path).second)
      throw Refused{"textures \"" + pathOfName_[name] + "\" and \"" + path + "\" would both be \"" + name + "\""};
    const int32_t index = int32_t(out_.model.textures.size());
    q3d::Texture t;
    t.name = name, t.flags = kTextureFlags;
    out_.model.textures.push_back(t);
    textureOfPath_[path] = index;
    return index;
  }

  // An embedded texture becomes a file beside the model: its own name when it has one,
  // else the model's name and its number, with the format assimp hints at.
  std::string embeddedFile(const aiTexture& t, const std::string& path) {
    if (t.mHeight != 0) throw Refused{"embedded texture \"" + path + "\" is raw pixels, not an image file"};
    std::string name = bareName(t.mFilename.C_Str());
    if (!q3d::bareName(name) || name.find('.') == std::string::npos) {
      std::string stem = bareName(file_);
      stem = stem.substr(0, stem.find_last_of('.'));
      const std::string number = path.size() > 1 && path[0] == '*' ? path.substr(1) : std::to_string(out_.embedded.size());
      name = stem + "_" + number + "." + (t.achFormatHint[0] ? t.achFormatHint : "bin");
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(t.pcData);
    out_.embedded.push_back({name, std::vector<uint8_t>(bytes, bytes + t.mWidth)});
    return name;
  }

  q3d::Node node(const aiNode& n, int depth) {
    if (depth > q3d::kMaxNodeDepth) throw Refused{"its nodes are nested deeper than 100"};
    q3d::Node out;
    out.name = n.mName.C_Str();
    aiVector3D scale, position;
    aiQuaternion rotation;
    n.mTransformation.Decompose(scale, rotation, position);
    out.position[0] = position.x, out.position[1] = position.y, out.position[2] = position.z;
    out.scale[0] = scale.x, out.scale[1] = scale.y, out.scale[2] = scale.z;
    // The engine turns a vector by the conjugate of a node's rotation (v' = q* v q).
    out.rotation[0] = rotation.w, out.rotation[1] = -rotation.x, out.rotation[2] = -rotation.y,
    out.rotation[3] = -rotation.z;
    if (!finite(out.position, 3) || !finite(out.scale, 3) || !finite(out.rotation, 4))
      throw Refused{"node \"" + out.name + "\" has a transform that is not finite"};
    if (n.mNumMeshes > 0) mesh(n, out);
    if (auto found = channels_.find(out.name); found != channels_.end()) out.keys = keys(*found->second);
    for (unsigned i = 0; i < n.mNumChildren; ++i) out.children.push_back(node(*n.mChildren[i], depth + 1));
    return out;
  }

  // The first animation, as key frames on its nodes and a length on the root (a Q3D
  // file holds one sequence); a channel's keys end past the length stretch it.
  void animation(const aiAnimation& a) {
    const double ticks = a.mTicksPerSecond > 0 ? a.mTicksPerSecond : kDefaultTicksPerSecond;
    frameScale_ = kFramesPerSecond / ticks;
    frames_ = frame(a.mDuration);
    for (unsigned i = 0; i < a.mNumChannels; ++i) channels_.emplace(a.mChannels[i]->mNodeName.C_Str(), a.mChannels[i]);
    for (const auto& [name, c] : channels_) {
      if (c->mNumPositionKeys) frames_ = std::max(frames_, frame(c->mPositionKeys[c->mNumPositionKeys - 1].mTime));
      if (c->mNumRotationKeys) frames_ = std::max(frames_, frame(c->mRotationKeys[c->mNumRotationKeys - 1].mTime));
      if (c->mNumScalingKeys) frames_ = std::max(frames_, frame(c->mScalingKeys[c->mNumScalingKeys - 1].mTime));
    }
    out_.droppedAnimations = int(scene_.mNumAnimations) - 1;
  }
  int32_t frame(double ticks) const {
    const double f = std::round(ticks * frameScale_);
    if (!(f >= 0 && f < double(INT32_MAX))) throw Refused{"an animation key lies outside 0 to 2^31 frames"};
    return int32_t(f);
  }

  // One key list per kind, since a channel's kinds have keys at different times.
  std::vector<q3d::KeyList> keys(const aiNodeAnim& c) const {
    std::vector<q3d::KeyList> lists(3);
    lists[0].flags = q3d::kKeyPosition, lists[1].flags = q3d::kKeyScale, lists[2].flags = q3d::kKeyRotation;
    for (unsigned i = 0; i < c.mNumPositionKeys; ++i) {
      q3d::Key k;
      k.frame = frame(c.mPositionKeys[i].mTime);
      const aiVector3D& v = c.mPositionKeys[i].mValue;
      k.position[0] = v.x, k.position[1] = v.y, k.position[2] = v.z;
      lists[0].keys.push_back(k);
    }
    for (unsigned i = 0; i < c.mNumScalingKeys; ++i) {
      q3d::Key k;
      k.frame = frame(c.mScalingKeys[i].mTime);
      const aiVector3D& v = c.mScalingKeys[i].mValue;
      k.scale[0] = v.x, k.scale[1] = v.y, k.scale[2] = v.z;
      lists[1].keys.push_back(k);
    }
    for (unsigned i = 0; i < c.mNumRotationKeys; ++i) {
      q3d::Key k;
      k.frame = frame(c.mRotationKeys[i].mTime);
      const aiQuaternion& q = c.mRotationKeys[i].mValue;
      k.rotation[0] = q.w, k.rotation[1] = -q.x, k.rotation[2] = -q.y, k.rotation[3] = -q.z;
      lists[2].keys.push_back(k);
    }
    for (const q3d::KeyList& l : lists)
      for (const q3d::Key& k : l.keys)
        if (!finite(k.position, 3) || !finite(k.scale, 3) || !finite(k.rotation, 4))
          throw Refused{"an animation key of node \"" + std::string(c.mNodeName.C_Str()) + "\" is not finite"};
    std::erase_if(lists, [](const q3d::KeyList& l) { return l.keys.empty(); });
    return lists;
  }

  // The node's meshes, one MESH: a triangle list per assimp mesh under its material,
  // which the loader gathers into one surface per material.
  void mesh(const aiNode& n, q3d::Node& out) {
    q3d::Mesh m;
    bool normals = true, colours = false;
    int sets = 0;
    for (unsigned i = 0; i < n.mNumMeshes; ++i) {
      const aiMesh& a = *scene_.mMeshes[n.mMeshes[i]];
      normals = normals && a.HasNormals();
      colours = colours || a.HasVertexColors(0);
      sets = std::max(sets, a.HasTextureCoords(1) ? 2 : a.HasTextureCoords(0) ? 1 : 0);
    }
    m.vertexFlags = (normals ? q3d::kVertexNormals : 0) | (colours ? q3d::kVertexColors : 0);
    m.coordSets = sets;
    std::map<unsigned, size_t> surfaceVertices;
    for (unsigned i = 0; i < n.mNumMeshes; ++i) {
      const aiMesh& a = *scene_.mMeshes[n.mMeshes[i]];
      q3d::TriangleList list;
      list.brush = int32_t(a.mMaterialIndex);
      const int32_t base = int32_t(m.vertices.size());
      for (unsigned f = 0; f < a.mNumFaces; ++f) {
        const aiFace& face = a.mFaces[f];
        // Points and lines have no place in a mesh.
        if (face.mNumIndices != 3) continue;
        list.indices.push_back({base + int32_t(face.mIndices[0]), base + int32_t(face.mIndices[1]),
                                base + int32_t(face.mIndices[2])});
      }
      if (list.indices.empty()) continue;
      size_t& count = surfaceVertices[a.mMaterialIndex];
      count += a.mNumVertices;
      if (count > kSurfaceVertices)
        throw Refused{"node \"" + out.name + "\" has more than 65536 vertices under material " +
                      std::to_string(a.mMaterialIndex)};
      for (unsigned v = 0; v < a.mNumVertices; ++v) {
        m.vertices.push_back(vertex(a, v));
        const q3d::Vertex& x = m.vertices.back();
        if (!finite(x.position, 3) || !finite(x.normal, 3) || !finite(x.color, 4) || !finite(&x.uv[0][0], 4))
          throw Refused{"a vertex of node \"" + out.name + "\" has a number that is not finite"};
      }
      out_.triangles += long(list.indices.size());
      out_.meshes += 1;
      out_.bones += int(a.mNumBones);
      materialsUsed_.insert(a.mMaterialIndex);
      m.triangles.push_back(std::move(list));
    }
    if (!m.triangles.empty()) out.mesh = std::move(m);
  }

  static q3d::Vertex vertex(const aiMesh& a, unsigned v) {
    q3d::Vertex x;
    x.position[0] = a.mVertices[v].x, x.position[1] = a.mVertices[v].y, x.position[2] = a.mVertices[v].z;
    if (a.HasNormals())
      x.normal[0] = a.mNormals[v].x, x.normal[1] = a.mNormals[v].y, x.normal[2] = a.mNormals[v].z;
    if (a.HasVertexColors(0)) {
      const aiColor4D& c = a.mColors[0][v];
      x.color[0] = c.r, x.color[1] = c.g, x.color[2] = c.b, x.color[3] = c.a;
    }
    for (int s = 0; s < q3d::kKeptCoordSets; ++s)
      if (a.HasTextureCoords(unsigned(s))) x.uv[s][0] = a.mTextureCoords[s][v].x, x.uv[s][1] = a.mTextureCoords[s][v].y;
    return x;
  }

  const aiScene& scene_;
  const std::string& file_;
  Imported& out_;
  std::map<std::string, int32_t> textureOfPath_;
  std::map<std::string, std::string> pathOfName_;
  std::set<unsigned> materialsUsed_;
  std::map<std::string, const aiNodeAnim*> channels_;
  double frameScale_ = 1;
  int32_t frames_ = 0;
};

}  // namespace

bool importModel(const std::string& file, Imported& out, std::string& error) {
  Assimp::Importer importer;
  // Triangles only, in the engine's handedness; identical corners shared so surfaces
  // stay small.
  const unsigned steps = aiProcess_Triangulate | aiProcess_ConvertToLeftHanded | aiProcess_JoinIdenticalVertices |
                         aiProcess_SortByPType | aiProcess_ValidateDataStructure;
  const aiScene* scene = importer.ReadFile(file, steps);
  if (!scene || !scene->mRootNode) {
    error = importer.GetErrorString();
    if (error.empty()) error = "assimp cannot read it";
    return false;
  }
  if (scene->mNumMeshes == 0) {
    error = "it holds no meshes";
    return false;
  }
  try {
    Converter(*scene, file, out).run();
    return true;
  } catch (const Refused& r) {
    error = r.why;
    return false;
  }
}

}  // namespace q3dimport
