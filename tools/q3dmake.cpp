// q3dmake: writes a Q3D model from a JSON description whose form mirrors the file's
// chunks, or from any model file assimp reads (docs/q3d.md).
//
//   q3dmake MODEL.json -o MODEL.q3d
//   q3dmake --import FILE -o MODEL.q3d [--info]
#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "json.h"
#ifdef QUENDEL_Q3DMAKE_IMPORT
#include "q3dmake_import.h"
#endif
#include "loaders/q3d_model.h"
#include "os/files.h"

namespace {

using json::Value;

// The one error type every validator below throws; `why` begins with the member's path, such as
// "brushes[0].color", and fromJson catches it to print one message and exit 1.
struct Bad {
  std::string why;
};

// Every member must be one the form knows, so a misspelt name is not silently ignored.
void members(const Value& v, const std::string& what, std::initializer_list<const char*> known) {
  // A non-object is refused before its members are read, and each member name must be in `known`;
  // an extra "colour" beside "color" fails here instead of being dropped.
  if (v.kind != Value::Kind::Object) throw Bad{what + " must be an object"};
  const std::set<std::string> names(known.begin(), known.end());
  for (const auto& [name, value] : v.members)
    if (!names.count(name)) throw Bad{what + " has an unknown member \"" + name + "\""};
}

// An absent member yields the fallback; a present member of another kind throws, so a wrong type
// is never silently replaced by the default.
double number(const Value* v, const std::string& what, double fallback) {
  if (!v) return fallback;
  if (v->kind != Value::Kind::Number) throw Bad{what + " must be a number"};
  return v->number;
}
int32_t integer(const Value* v, const std::string& what, int32_t fallback) {
  const double d = number(v, what, fallback);
  // An integer passes only if converting it to int32 and back changes nothing: 3.0 passes, while
  // 2.5 becomes 2, compares unequal and throws.
  if (d != double(int32_t(d))) throw Bad{what + " must be a 32-bit integer"};
  return int32_t(d);
}
std::string text(const Value* v, const std::string& what, const std::string& fallback) {
  if (!v) return fallback;
  if (v->kind != Value::Kind::String) throw Bad{what + " must be a string"};
  return v->text;
}
const std::vector<Value>& list(const Value* v, const std::string& what) {
  // The static empty vector lets an absent array return a reference that outlives the call, so
  // callers loop over nothing instead of checking for null.
  static const std::vector<Value> none;
  if (!v) return none;
  if (v->kind != Value::Kind::Array) throw Bad{what + " must be an array"};
  return v->items;
}
// n numbers into out, which keeps its defaults when the member is absent.
bool floats(const Value* v, const std::string& what, float* out, size_t n) {
  // Returning false for an absent member lets callers turn presence into flag bits while `out`
  // keeps its defaults.
  if (!v) return false;
  const auto& items = list(v, what);
  // The count must match exactly: a two-number "scale" given as [1] throws instead of filling one
  // slot.
  if (items.size() != n) throw Bad{what + " must hold " + std::to_string(n) + " numbers"};
  for (size_t i = 0; i < n; ++i) out[i] = float(number(&items[i], what, 0));
  return true;
}

// The defaults when members are absent are flags 1, blend 2, position (0,0), scale (1,1) and
// rotation 0.
q3d::Texture texture(const Value& v, const std::string& what) {
  members(v, what, {"name", "flags", "blend", "position", "scale", "rotation"});
  q3d::Texture t;
  t.name = text(v.find("name"), what + ".name", "");
  t.flags = integer(v.find("flags"), what + ".flags", 1);
  t.blend = integer(v.find("blend"), what + ".blend", 2);
  float xy[2] = {0, 0}, scale[2] = {1, 1};
  floats(v.find("position"), what + ".position", xy, 2);
  floats(v.find("scale"), what + ".scale", scale, 2);
  t.x = xy[0], t.y = xy[1], t.scaleX = scale[0], t.scaleY = scale[1];
  t.rotation = float(number(v.find("rotation"), what + ".rotation", 0));
  return t;
}

// A brush defaults to opaque white with blend 1 and fx 0; each entry of "textures" must be an
// integer.
q3d::Brush brush(const Value& v, const std::string& what) {
  members(v, what, {"name", "color", "alpha", "shininess", "blend", "fx", "textures"});
  q3d::Brush b;
  b.name = text(v.find("name"), what + ".name", "");
  float rgb[3] = {1, 1, 1};
  floats(v.find("color"), what + ".color", rgb, 3);
  b.red = rgb[0], b.green = rgb[1], b.blue = rgb[2];
  b.alpha = float(number(v.find("alpha"), what + ".alpha", 1));
  b.shininess = float(number(v.find("shininess"), what + ".shininess", 0));
  b.blend = integer(v.find("blend"), what + ".blend", 1);
  b.fx = integer(v.find("fx"), what + ".fx", 0);
  for (const Value& t : list(v.find("textures"), what + ".textures")) b.textures.push_back(integer(&t, what + ".textures", -1));
  return b;
}

q3d::Mesh mesh(const Value& v, const std::string& what) {
  members(v, what, {"brush", "vertices", "triangles"});
  q3d::Mesh m;
  // A mesh with no "brush" gets -1, as does a triangle list with no "brush".
  m.brush = integer(v.find("brush"), what + ".brush", -1);
  const auto& vertices = list(v.find("vertices"), what + ".vertices");
  for (size_t i = 0; i < vertices.size(); ++i) {
    const std::string at = what + ".vertices[" + std::to_string(i) + "]";
    const Value& x = vertices[i];
    members(x, at, {"position", "normal", "color", "uv"});
    q3d::Vertex out;
    // Position is the only required vertex member; normal, colour and uv are optional.
    if (!floats(x.find("position"), at + ".position", out.position, 3)) throw Bad{at + " has no position"};
    // The first vertex decides what every vertex of the mesh carries.
    const int32_t flags = (floats(x.find("normal"), at + ".normal", out.normal, 3) ? q3d::kVertexNormals : 0) |
                          (floats(x.find("color"), at + ".color", out.color, 4) ? q3d::kVertexColors : 0);
    const auto& sets = list(x.find("uv"), at + ".uv");
    // The limit is q3d::kKeptCoordSets, and each set is a pair of numbers.
    if (sets.size() > size_t(q3d::kKeptCoordSets)) throw Bad{at + ".uv holds more than two sets"};
    for (size_t s = 0; s < sets.size(); ++s) floats(&sets[s], at + ".uv", out.uv[s], 2);
    // The first vertex fixes the mesh's vertexFlags and coordSets, and each later vertex is
    // compared against them: if vertex 0 has a normal and vertex 1 lacks one, the flags differ and
    // the mesh is refused.
    if (i == 0) m.vertexFlags = flags, m.coordSets = int32_t(sets.size());
    if (flags != m.vertexFlags || int32_t(sets.size()) != m.coordSets)
      throw Bad{at + " carries other data than the mesh's first vertex"};
    m.vertices.push_back(out);
  }
  // Each entry is one triangle list with its own brush; "indices" holds triangles written as
  // three-number arrays.
  for (const Value& t : list(v.find("triangles"), what + ".triangles")) {
    members(t, what + ".triangles", {"brush", "indices"});
    q3d::TriangleList tl;
    tl.brush = integer(t.find("brush"), what + ".triangles.brush", -1);
    for (const Value& tri : list(t.find("indices"), what + ".triangles.indices")) {
      const auto& corners = list(&tri, what + ".triangles.indices");
      if (corners.size() != 3) throw Bad{what + ".triangles.indices: a triangle has three corners"};
      // Index errors carry only "an index" as their path.
      tl.indices.push_back({integer(&corners[0], "an index", 0), integer(&corners[1], "an index", 0),
                            integer(&corners[2], "an index", 0)});
    }
    m.triangles.push_back(std::move(tl));
  }
  return m;
}

q3d::KeyList keys(const Value& v, const std::string& what) {
  members(v, what, {"keys"});
  q3d::KeyList out;
  for (const Value& k : list(v.find("keys"), what + ".keys")) {
    members(k, what + ".keys", {"frame", "position", "scale", "rotation"});
    q3d::Key key;
    key.frame = integer(k.find("frame"), what + ".frame", 0);
    // The list's flags are the union over its keys, so one key with a rotation sets kKeyRotation
    // for the whole list.
    out.flags |= (floats(k.find("position"), what + ".position", key.position, 3) ? q3d::kKeyPosition : 0) |
                 (floats(k.find("scale"), what + ".scale", key.scale, 3) ? q3d::kKeyScale : 0) |
                 (floats(k.find("rotation"), what + ".rotation", key.rotation, 4) ? q3d::kKeyRotation : 0);
    out.keys.push_back(key);
  }
  return out;
}

q3d::Node node(const Value& v, const std::string& what, int depth) {
  // The depth is checked before anything else is read, and top-level nodes start at depth 1, so
  // this bounds the recursion below.
  if (depth > q3d::kMaxNodeDepth) throw Bad{what + ": nodes are nested too deeply"};
  members(v, what, {"name", "position", "scale", "rotation", "mesh", "bone", "keys", "anim", "children"});
  q3d::Node n;
  n.name = text(v.find("name"), what + ".name", "");
  floats(v.find("position"), what + ".position", n.position, 3);
  floats(v.find("scale"), what + ".scale", n.scale, 3);
  floats(v.find("rotation"), what + ".rotation", n.rotation, 4);
  if (const Value* m = v.find("mesh")) n.mesh = mesh(*m, what + ".mesh");
  // Any "bone" member, even an empty array, creates a bone list, which keeps it distinct from a
  // node with no bone at all.
  if (const Value* b = v.find("bone")) {
    n.bone.emplace();
    for (const Value& w : list(b, what + ".bone")) {
      const auto& pair = list(&w, what + ".bone");
      if (pair.size() != 2) throw Bad{what + ".bone: each weight is [vertex, weight]"};
      n.bone->push_back({integer(&pair[0], what + ".bone vertex", 0), float(number(&pair[1], what + ".bone weight", 0))});
    }
  }
  for (const Value& k : list(v.find("keys"), what + ".keys")) n.keys.push_back(keys(k, what + ".keys"));
  if (const Value* a = v.find("anim")) {
    members(*a, what + ".anim", {"flags", "frames", "fps"});
    // An absent member of "anim" defaults to flags 0, frames 0 and 60 fps.
    n.animation = q3d::Animation{integer(a->find("flags"), what + ".anim.flags", 0),
                                 integer(a->find("frames"), what + ".anim.frames", 0),
                                 float(number(a->find("fps"), what + ".anim.fps", 60))};
  }
  const auto& children = list(v.find("children"), what + ".children");
  for (size_t i = 0; i < children.size(); ++i)
    n.children.push_back(node(children[i], what + ".children[" + std::to_string(i) + "]", depth + 1));
  return n;
}

q3d::Model model(const Value& v) {
  members(v, "the model", {"version", "textures", "brushes", "nodes"});
  q3d::Model m;
  // A missing version is written as 1; textures, brushes and nodes are converted in that order,
  // and their paths are indexed for messages.
  m.version = integer(v.find("version"), "version", 1);
  const auto& textures = list(v.find("textures"), "textures");
  for (size_t i = 0; i < textures.size(); ++i) m.textures.push_back(texture(textures[i], "textures[" + std::to_string(i) + "]"));
  const auto& brushes = list(v.find("brushes"), "brushes");
  for (size_t i = 0; i < brushes.size(); ++i) m.brushes.push_back(brush(brushes[i], "brushes[" + std::to_string(i) + "]"));
  const auto& nodes = list(v.find("nodes"), "nodes");
  for (size_t i = 0; i < nodes.size(); ++i) m.nodes.push_back(node(nodes[i], "nodes[" + std::to_string(i) + "]", 1));
  return m;
}

// Writes bytes to a file; a file left half written is removed.
bool save(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The file is removed when either the byte count falls short or fclose fails, since fclose can
  // report a failed flush of buffered data; either way the caller only sees false.
  if (std::fclose(out) != 0 || !written) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

// The steps run in order: read the file, parse the JSON, convert and encode, and only then save,
// so a rejected description never creates or replaces the output file.
int fromJson(const char* source_path, const char* output) {
  std::string source, error;
  if (!qd::readWholeFile(source_path, source)) {
    std::fprintf(stderr, "q3dmake: cannot read %s\n", source_path);
    return 1;
  }
  json::Value doc;
  if (!json::parse(source, doc, error)) {
    std::fprintf(stderr, "q3dmake: %s: %s\n", source_path, error.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes;
  try {
    // A failure from q3d::write is rethrown as Bad, so that conversion and encoding errors share
    // one message format.
    if (!q3d::write(model(doc), bytes, error)) throw Bad{error};
  } catch (const Bad& bad) {
    std::fprintf(stderr, "q3dmake: %s: %s\n", source_path, bad.why.c_str());
    return 1;
  }
  if (!save(output, bytes)) {
    std::fprintf(stderr, "q3dmake: cannot write %s\n", output);
    return 1;
  }
  return 0;
}

#ifdef QUENDEL_Q3DMAKE_IMPORT
// The textures an imported model uses go beside the output: embedded ones written out,
// named ones copied from where the model names them (left to the user when missing).
bool placeTextures(const q3dimport::Imported& imported, const std::string& folder) {
  // Embedded textures are written first, and any write failure stops the run; a referenced file
  // that cannot be read only draws a note, and the run goes on.
  for (const auto& file : imported.embedded)
    if (!save(folder + file.name, file.bytes)) {
      std::fprintf(stderr, "q3dmake: cannot write %s%s\n", folder.c_str(), file.name.c_str());
      return false;
    }
  for (const auto& [name, source] : imported.referenced) {
    std::string bytes;
    if (!qd::readWholeFile(source, bytes)) {
      std::fprintf(stderr, "q3dmake: note: texture %s is expected beside the model (%s not found)\n", name.c_str(),
                   source.c_str());
      continue;
    }
    // A texture whose source already is the destination path is not copied onto itself; the paths
    // are compared as strings.
    if (source == folder + name) continue;
    if (!save(folder + name, std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
      std::fprintf(stderr, "q3dmake: cannot write %s%s\n", folder.c_str(), name.c_str());
      return false;
    }
  }
  return true;
}

// The model is imported and encoded before anything is written; notes on bones and dropped
// animations go to stderr, and the summary is printed only after the model and its textures are
// saved.
int importFile(const std::string& file, const std::string& output, bool info) {
  q3dimport::Imported imported;
  std::string error;
  std::vector<uint8_t> bytes;
  if (!q3dimport::importModel(file, imported, error) || !q3d::write(imported.model, bytes, error)) {
    std::fprintf(stderr, "q3dmake: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  if (imported.bones > 0)
    std::fprintf(stderr, "q3dmake: note: %s: its %d bones are not imported\n", file.c_str(), imported.bones);
  if (imported.droppedAnimations > 0)
    std::fprintf(stderr, "q3dmake: note: %s: its %d animations after the first are not imported\n", file.c_str(),
                 imported.droppedAnimations);
  const size_t cut = output.find_last_of('/');
  // For "out/m.q3d" the folder is "out/", while for "m.q3d" it is empty, so the textures go to the
  // current directory.
  const std::string folder = cut == std::string::npos ? std::string() : output.substr(0, cut + 1);
  if (!save(output, bytes)) {
    std::fprintf(stderr, "q3dmake: cannot write %s\n", output.c_str());
    return 1;
  }
  if (!placeTextures(imported, folder)) return 1;
  if (info)
    std::printf("%s: %d meshes, %d materials, %ld triangles\n", file.c_str(), imported.meshes, imported.materials,
                imported.triangles);
  return 0;
}
#else
// Built without import support, every --import run fails with status 1.
int importFile(const std::string& file, const std::string&, bool) {
  std::fprintf(stderr, "q3dmake: %s: this q3dmake was built without assimp and imports nothing\n", file.c_str());
  return 1;
}
#endif

constexpr const char* kUsage =
    "usage: q3dmake MODEL.json -o MODEL.q3d\n"
    "       q3dmake --import FILE -o MODEL.q3d [--info]\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The "--import" test matters: "q3dmake --import -o x" also has three arguments with "-o"
  // second, and without it "--import" would be read as a JSON path.
  if (args.size() == 3 && args[1] == "-o" && args[0] != "--import") return fromJson(argv[1], argv[3]);
  // --info is accepted only as the fifth argument, so an import command has either exactly four
  // arguments or five ending in --info.
  const bool info = args.size() == 5 && args[4] == "--info";
  if ((args.size() == 4 || info) && args[0] == "--import" && args[2] == "-o") return importFile(args[1], args[3], info);
  std::fputs(kUsage, stderr);
  // Any other argument shape prints the usage and exits 2, apart from the status 1 used for failed
  // runs.
  return 2;
}
