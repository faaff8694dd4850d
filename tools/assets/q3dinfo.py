"""Reads a Q3D model far enough to check it against the manifest: the chunk order, texture and
brush names, vertices and triangles by brush. The model rules live here (check.py runs them on the
packed file, modelgen.py on the fresh one). A broken file raises Q3DError, never a crash."""
import struct

import numpy as np


class Q3DError(Exception):
    pass


class Reader:
    def __init__(self, data, start=0, end=None):
        self.data, self.pos, self.end = data, start, len(data) if end is None else end

    def take(self, count):
        if count < 0 or self.pos + count > self.end:
            raise Q3DError(f"cut short at byte {self.pos}")
        chunk = self.data[self.pos:self.pos + count]
        self.pos += count
        return chunk

    def ints(self, count=1):
        return struct.unpack(f"<{count}i", self.take(4 * count))

    def floats(self, count):
        return struct.unpack(f"<{count}f", self.take(4 * count))

    def string(self):
        stop = self.data.find(b"\0", self.pos, self.end)
        if stop < 0:
            raise Q3DError(f"a name without its NUL at byte {self.pos}")
        text = self.data[self.pos:stop].decode("latin-1")
        self.pos = stop + 1
        return text

    def chunks(self):
        while self.pos < self.end:
            tag = self.take(4).decode("latin-1")
            (size,) = self.ints()
            body = Reader(self.data, self.pos, self.pos + size)
            if size < 0 or body.end > self.end:
                raise Q3DError(f"chunk {tag} overruns its parent")
            self.pos = body.end
            yield tag, body


class Model:
    def __init__(self):
        self.chunk_order, self.textures, self.brushes = [], [], []
        self.positions = []        # every vertex, in the order read
        self.by_brush = {}         # brush index -> triangle vertex indices (into positions)


def read(data):
    top = Reader(data)
    tag, body = next(top.chunks(), (None, None))
    if tag != "QD3D":
        raise Q3DError("not a Q3D file (no QD3D chunk)")
    model = Model()
    (version,) = body.ints()
    if version >= 2:
        raise Q3DError(f"version {version}")
    for tag, chunk in body.chunks():
        model.chunk_order.append(tag)
        if tag == "TEXS":
            while chunk.pos < chunk.end:
                model.textures.append(chunk.string())
                chunk.ints(2)
                chunk.floats(5)
        elif tag == "BRUS":
            (count,) = chunk.ints()
            while chunk.pos < chunk.end:
                model.brushes.append(chunk.string())
                chunk.floats(5)
                chunk.ints(2 + count)
        elif tag == "NODE":
            # The last top-level node is the model's root, and the loader keeps only it.
            model.positions, model.by_brush = [], {}
            read_node(chunk, model, np.eye(4), root=True)
    return model


def read_node(chunk, model, parent, root=False):
    """Vertices go into the root's space, as LoadMesh flattens the model: the root's own place,
    scale and rotation are not applied, its descendants' are."""
    chunk.string()
    px, py, pz, sx, sy, sz, w, x, y, z = chunk.floats(10)
    length = np.sqrt(w * w + x * x + y * y + z * z)
    if length > 0:  # a zero rotation stands for none
        w, x, y, z = w / length, x / length, y / length, z / length
    else:
        w = 1.0
    # Rows are the engine's rotated axes, so a row vector p goes to p · rotation.
    rotation = np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
                         [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
                         [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]])
    local = np.eye(4)
    if not root:
        local[:3, :3] = np.diag([sx, sy, sz]) @ rotation
        local[3, :3] = (px, py, pz)
    world = local @ parent   # row vectors: a point p goes to p · local · parent
    for tag, sub in chunk.chunks():
        if tag == "MESH":
            (mesh_brush,) = sub.ints()
            base = len(model.positions)
            for part, body in sub.chunks():
                if part == "VRTS":
                    flags, sets, per_set = body.ints(3)
                    stride = 3 + (3 if flags & 1 else 0) + (4 if flags & 2 else 0) + sets * per_set
                    while body.pos < body.end:
                        values = body.floats(stride)
                        model.positions.append((np.array([*values[:3], 1.0]) @ world)[:3])
                elif part == "TRIS":
                    (brush,) = body.ints()
                    brush = brush if brush >= 0 else mesh_brush
                    while body.pos < body.end:
                        indices = [base + i for i in body.ints(3)]
                        if max(indices) >= len(model.positions) or min(indices) < base:
                            raise Q3DError("a triangle names a missing vertex")
                        model.by_brush.setdefault(brush, []).append(indices)
        elif tag == "NODE":
            read_node(sub, model, world)


def span(text):
    low, _, high = text.partition("-")
    return float(low), float(high or low)


def rule_textures(model, value, present):
    wanted = [] if value == "none" else value.split(",")
    problems = []
    if model.chunk_order[:1] != ["TEXS"]:
        problems.append(f"the first chunk is {model.chunk_order[:1] or 'missing'}, not TEXS")
    if model.textures != wanted:
        problems.append(f"names the textures {model.textures}, must name {wanted}")
    for name in model.textures:
        if name != name.lower() or not name.isascii() or any(c in name for c in "/\\:") or name in ("", ".", ".."):
            problems.append(f"the texture name '{name}' is not a bare lower-case ASCII file name")
        elif not present(name):
            problems.append(f"the texture '{name}' is not in the archive")
    return "; ".join(problems) or None


def rule_surfaces(model, value, present):
    count = len(model.by_brush)
    return None if count == int(value) else f"has {count} surfaces, must have {value}"


def rule_triangles(model, value, present):
    count = sum(len(t) for t in model.by_brush.values())
    return None if count < int(value) else f"has {count} triangles, must have fewer than {value}"


def rule_vertices(model, value, present):
    count = len(model.positions)
    return None if count <= int(value) else f"has {count} vertices, must have at most {value}"


def extent(axis):
    def rule(model, value, present):
        coordinates = np.array(model.positions)[:, axis]
        size = float(coordinates.max() - coordinates.min())
        low, high = span(value)
        return None if low <= size <= high else f"is {size:.1f} units along {'xyz'[axis]}, must be {low:g}-{high:g}"
    return rule


def rule_radius(model, value, present):
    points = np.array(model.positions)
    reach = float(np.hypot(points[:, 0], points[:, 2]).max())
    return None if reach <= float(value) else f"reaches {reach:.1f} units from the vertical axis, at most {value}"


def rule_above(model, value, present):
    """above=BRUSH:Y: every vertex of the brush's triangles at Y or higher."""
    brush, _, floor = value.partition(":")
    if brush not in model.brushes:
        return f"has no brush named '{brush}'"
    used = sorted({i for tri in model.by_brush.get(model.brushes.index(brush), []) for i in tri})
    if not used:
        return f"draws nothing with the brush '{brush}'"
    lowest = float(min(model.positions[i][1] for i in used))
    return None if lowest >= float(floor) else f"'{brush}' comes down to y {lowest:.1f}, must stay at {floor} or above"


RULES = {"textures": rule_textures, "surfaces": rule_surfaces, "triangles": rule_triangles,
         "vertices": rule_vertices, "width": extent(0), "height": extent(1), "depth": extent(2),
         "radius": rule_radius, "above": rule_above}


def check(name, data, rules, present=lambda texture: True):
    """Problems of one model against its manifest rules, each naming the model and the rule."""
    try:
        model = read(data)
    except (Q3DError, struct.error, UnicodeDecodeError) as error:
        return [f"{name}: q3d: does not read as a model: {error}"]
    problems = []
    for rule, value in rules.items():
        if rule in RULES:
            problem = RULES[rule](model, value, present)
            if problem:
                problems.append(f"{name}: {rule}: {problem}")
    return problems
