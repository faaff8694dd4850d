#!/usr/bin/env python3
"""The game's two models, built procedurally (lathes, bent cards, spheres, a tube along a spiral,
an extruded star) into the JSON form that q3dmake writes as Q3D.
Usage: modelgen.py OUTDIR Q3DMAKE"""
import json
import math
import subprocess

import numpy as np

import assetlib
import q3dinfo

# What the game needs of each model, checked here before q3dmake runs and again on the
# packed file by the manifest's model rules.
TREE_TRIANGLES, CRACKER_TRIANGLES = 10000, 1000


class Mesh:
    """Vertices (position, normal, one UV set) and triangle lists by brush. Each triangle is wound
    so that its front faces the way its vertices' normals point (clockwise seen from the front)."""

    def __init__(self):
        self.vertices = []
        self.triangles = {}

    def vertex(self, position, normal, uv):
        normal = np.asarray(normal, float)
        self.vertices.append((np.asarray(position, float), normal / np.linalg.norm(normal), uv))
        return len(self.vertices) - 1

    def triangle(self, brush, a, b, c):
        pa, pb, pc = (self.vertices[i][0] for i in (a, b, c))
        facing = np.cross(pb - pa, pc - pa)
        if np.linalg.norm(facing) < 1e-9:
            return  # degenerate: nothing to draw
        if np.dot(facing, sum(self.vertices[i][1] for i in (a, b, c))) < 0:
            b, c = c, b
        self.triangles.setdefault(brush, []).append([a, b, c])

    def quad(self, brush, a, b, c, d):
        self.triangle(brush, a, b, c)
        self.triangle(brush, a, c, d)

    def grid(self, brush, rows):
        """Quads between consecutive rows of vertex indices of the same length."""
        for low, high in zip(rows, rows[1:]):
            for k in range(len(low) - 1):
                self.quad(brush, low[k], low[k + 1], high[k + 1], high[k])

    def count(self):
        return sum(len(t) for t in self.triangles.values())

    def json(self):
        def r(values):
            return [round(float(v), 4) + 0.0 for v in values]
        return {
            "brush": -1,
            "vertices": [{"position": r(p), "normal": r(n), "uv": [r(uv)]} for p, n, uv in self.vertices],
            "triangles": [{"brush": b, "indices": t} for b, t in sorted(self.triangles.items())],
        }


def lathe(mesh, brush_of_ring, profile, sides, axis_frame, u_turns=1.0, v_of=None, zigzag=None):
    """A surface of revolution: profile is (along, radius) pairs; axis_frame maps (along, x, z) to
    a 3D point. Ring k's quads take brush_of_ring(k). The seam column is doubled so u runs
    continuously from 0 to u_turns; v_of(along) gives v. zigzag(k, column) shifts a ring along the
    axis, for crimped rims."""
    rows = []
    for k, (along, radius) in enumerate(profile):
        prev_a, prev_r = profile[max(k - 1, 0)]
        next_a, next_r = profile[min(k + 1, len(profile) - 1)]
        da, dr = next_a - prev_a, next_r - prev_r
        row = []
        for column in range(sides + 1):
            angle = 2 * math.pi * column / sides
            c, s = math.cos(angle), math.sin(angle)
            shift = zigzag(k, column) if zigzag else 0.0
            # The outward normal of the profile, (−dr, da) in the (along, radial) plane.
            normal = axis_frame(-dr, da * c, da * s)
            row.append(mesh.vertex(axis_frame(along + shift, radius * c, radius * s), normal,
                                   (u_turns * column / sides, v_of(along) if v_of else along)))
        rows.append(row)
    for k in range(len(rows) - 1):
        mesh.grid(brush_of_ring(k), rows[k:k + 2])


def sphere(mesh, brush, centre, radius, segments=8, rings=5):
    centre = np.asarray(centre, float)
    rows = []
    for i in range(rings + 1):
        theta = math.pi * i / rings
        row = []
        for j in range(segments + 1):
            phi = 2 * math.pi * j / segments
            n = np.array([math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi)])
            row.append(mesh.vertex(centre + radius * n, n, (j / segments, i / rings)))
        rows.append(row)
    mesh.grid(brush, rows)


def tube(mesh, brush, path, radius, sides=6):
    """A tube along a polyline, each ring square to the path's direction."""
    path = np.asarray(path, float)
    rows = []
    for k, point in enumerate(path):
        direction = path[min(k + 1, len(path) - 1)] - path[max(k - 1, 0)]
        direction /= np.linalg.norm(direction)
        side = np.cross(direction, [0.0, 1.0, 0.0])
        side /= np.linalg.norm(side)
        up = np.cross(side, direction)
        row = []
        for column in range(sides + 1):
            angle = 2 * math.pi * column / sides
            n = side * math.cos(angle) + up * math.sin(angle)
            row.append(mesh.vertex(point + radius * n, n, (column / sides, k / 8)))
        rows.append(row)
    mesh.grid(brush, rows)


def star(mesh, brush, centre, outer, inner, depth, points=5):
    """A star extruded along z: a front and a back fan and the side walls, each face flat."""
    centre = np.asarray(centre, float)
    outline = [centre + (outer if k % 2 == 0 else inner) * np.array([math.sin(math.pi * k / points),
                                                                    math.cos(math.pi * k / points), 0.0])
               for k in range(2 * points)]
    for face in (-1, 1):
        offset = np.array([0, 0, face * depth / 2])
        middle = mesh.vertex(centre + offset * 1.8, (0, 0, face), (0.5, 0.5))
        ring = [mesh.vertex(p + offset, (0, 0, face), (0.5, 0.5)) for p in outline]
        for k in range(len(ring)):
            mesh.triangle(brush, middle, ring[k], ring[(k + 1) % len(ring)])
    for k in range(len(outline)):
        a, b = outline[k], outline[(k + 1) % len(outline)]
        normal = np.cross(b - a, [0, 0, 1.0])
        if np.dot(normal, (a + b) / 2 - centre) < 0:
            normal = -normal
        corners = [mesh.vertex(p + np.array([0, 0, z]), normal, (0.5, 0.5))
                   for p, z in ((a, -depth / 2), (b, -depth / 2), (b, depth / 2), (a, depth / 2))]
        mesh.quad(brush, *corners)


# The tree, in model units (the game scales it by 0.25): trunk, tiers of drooping branch cards
# under the masked needle texture, baubles at the branch tips, a spiral garland and a star.
TRUNK_TOP, TRUNK_BASE_RADIUS, TRUNK_TOP_RADIUS = 240.0, 6.0, 1.5
TIERS = [(52 + 24.3 * k, 114 - 14.5 * k) for k in range(8)]  # attach height, tip radius
LOWEST_BRANCH = 16.0   # snowballs and delivered parcels stand under the canopy
CANOPY_RADIUS = 120.0

TREE_TEXTURES = [{"name": "xmastree_needles.png", "flags": 5, "blend": 2},  # colour | masked
                 {"name": "xmastree_bark.jpg", "flags": 1, "blend": 2}]
NEEDLES, BARK, RED, GOLD, BLUE, SILVER, GARLAND, STAR = range(8)
TREE_BRUSHES = [
    {"name": "needles", "color": [0.9, 1, 0.9], "fx": 16, "textures": [0]},  # cards seen from both sides
    {"name": "bark", "textures": [1]},
    {"name": "red", "color": [0.85, 0.08, 0.1], "shininess": 0.9},
    {"name": "gold", "color": [1, 0.75, 0.2], "shininess": 1},
    {"name": "blue", "color": [0.15, 0.3, 0.95], "shininess": 0.8},
    {"name": "silver", "color": [0.85, 0.87, 0.95], "shininess": 1},
    {"name": "garland", "color": [0.95, 0.85, 0.45], "shininess": 0.6},
    {"name": "star", "color": [1, 0.88, 0.2], "fx": 1},  # full-bright
]


def trunk_radius(y):
    return TRUNK_BASE_RADIUS + (TRUNK_TOP_RADIUS - TRUNK_BASE_RADIUS) * y / TRUNK_TOP


def branch(mesh, y, reach, yaw, width):
    """Two bent cards crossed along one branch, from the trunk outwards, drooping to the tip.
    Returns a point hanging under the branch near its tip, for a bauble."""
    start = trunk_radius(y)
    droop = 0.22 * reach
    out = np.array([math.cos(yaw), 0.0, math.sin(yaw)])
    across = np.array([-math.sin(yaw), 0.0, math.cos(yaw)])

    def spine(t):  # rises a little off the trunk, then droops
        return out * (start + (reach - start) * t) + np.array([0, y + 6 * t - droop * t * t, 0])
    for tilt in (-0.55, 0.55):
        side = across * math.cos(tilt) + np.array([0, math.sin(tilt), 0])
        normal = np.cross(side, out) if tilt < 0 else np.cross(out, side)
        rows = []
        for step in range(5):
            t = step / 4
            half = width * (0.25 + 0.75 * t) / 2
            rows.append([mesh.vertex(spine(t) + sign * half * side, normal, ((sign + 1) / 2, t)) for sign in (-1, 1)])
        mesh.grid(NEEDLES, rows)
    return spine(0.86) - np.array([0, 5.5, 0])


def tree(rng):
    mesh = Mesh()
    lathe(mesh, lambda k: BARK, [(y, trunk_radius(y)) for y in np.linspace(0, TRUNK_TOP, 7)], 16,
          lambda a, x, z: np.array([x, a, z]), u_turns=2, v_of=lambda a: a / 40)
    tips = []
    for tier, (y, reach) in enumerate(TIERS):
        count = max(10, int(round(30 * reach / TIERS[0][1])))
        turn = rng.uniform(0, 2 * math.pi)
        for k in range(count):
            yaw = turn + 2 * math.pi * (k + rng.uniform(-0.2, 0.2)) / count
            length = reach * rng.uniform(0.88, 1.04)
            width = 2.6 * math.pi * length / count
            tips.append(branch(mesh, y + rng.uniform(-3, 3), length, yaw, width))
    bauble_brushes = [RED, GOLD, BLUE, SILVER]
    for k, index in enumerate(rng.choice(len(tips), 36, replace=False)):
        sphere(mesh, bauble_brushes[k % 4], tips[index], rng.uniform(5.5, 7.0))
    spiral = []
    for t in np.linspace(0, 1, 170):
        y = 62 + t * 160
        radius = 1.02 * (TIERS[0][1] * (TRUNK_TOP - y) / (TRUNK_TOP - TIERS[0][0])) * 0.78
        angle = t * 2 * math.pi * 3.5
        spiral.append((radius * math.cos(angle), y - 10, radius * math.sin(angle)))
    tube(mesh, GARLAND, spiral, 1.6)
    star(mesh, STAR, (0, TRUNK_TOP + 12, 0), 16, 7, 4)
    return mesh, TREE_TEXTURES, TREE_BRUSHES


# The cracker: a lathe along x, 5 units long: a body, pinched necks, flared ends with crimped
# (zig-zag) rims. u runs around and v along, continuously, for the power-up texture.
CRACKER_BRUSHES = [
    {"name": "wrapper", "color": [0.85, 0.1, 0.15], "shininess": 0.5},
    {"name": "ends", "color": [1, 0.8, 0.25], "shininess": 0.7, "fx": 16},  # open ends: both sides
]
CRACKER_PROFILE = [(2.5, 0.78), (2.3, 0.66), (2.05, 0.5), (1.8, 0.33), (1.62, 0.3), (1.45, 0.45),
                   (1.32, 0.66), (1.2, 0.7), (0.6, 0.72), (0.0, 0.72)]
CRACKER_LENGTH = 5.0


def cracker(rng):
    mesh = Mesh()
    half = CRACKER_PROFILE + [(-a, r) for a, r in reversed(CRACKER_PROFILE[:-1])]
    profile = [(-a, r) for a, r in half]  # from x = −2.5 to 2.5
    last = len(profile) - 1
    body = {k for k, (a, _) in enumerate(profile) if abs(a) <= 1.32}
    lathe(mesh, lambda k: 0 if k in body and k + 1 in body else 1, profile, 16,
          lambda a, x, z: np.array([a, x, z]), v_of=lambda a: (a + CRACKER_LENGTH / 2) / CRACKER_LENGTH,
          zigzag=lambda k, column: (0.14 if column % 2 else 0.0) * (-1 if k == 0 else 1) if k in (0, last) else 0.0)
    return mesh, [], CRACKER_BRUSHES


MODELS = {"xmastree002.q3d": tree, "cracker.q3d": cracker}


def describe(name):
    mesh, textures, brushes = MODELS[name](np.random.default_rng(assetlib.seed(name)))
    limit = TREE_TRIANGLES if name.startswith("xmastree") else CRACKER_TRIANGLES
    if mesh.count() >= limit:
        raise assetlib.AssetError(name, f"{mesh.count()} triangles, the limit is {limit}")
    return {"version": 1, "textures": textures, "brushes": brushes,
            "nodes": [{"name": name.rsplit(".", 1)[0], "mesh": mesh.json()}]}


def generate(out, q3dmake):
    for entry in assetlib.entries_for("models"):
        name = entry["name"]
        if name not in MODELS:
            raise assetlib.AssetError(name, "no builder for this model entry")
        source = out / (name + ".json")
        source.write_text(json.dumps(describe(name), separators=(",", ":")) + "\n")
        result = subprocess.run([q3dmake, str(source), "-o", str(out / name)], capture_output=True, text=True)
        if result.returncode != 0:
            raise assetlib.AssetError(name, f"q3dmake refused it: {result.stderr.strip()}")
        problems = q3dinfo.check(name, (out / name).read_bytes(), entry["rules"])
        if problems:
            raise assetlib.AssetError(name, "; ".join(problems))


if __name__ == "__main__":
    assetlib.main(generate)
