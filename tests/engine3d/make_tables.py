#!/usr/bin/env python3
"""Writes transform_tables.bas, the test program that checks the entity commands'
arithmetic against values computed here, in double precision, from the geometry alone:
rotations are products of the three elementary turns (roll about z first, then pitch
about x, then yaw about y; positive yaw turns +z towards -x, positive pitch turns +z
towards -y, positive roll turns +x towards +y), world transforms are parent times local,
and every command is modelled from what it does to the entity, not from the engine's
code. The quaternion formulas (rotationQuat, the matrix of a quaternion) are checked
against the elementary turns here, before anything is written.

The generated program is committed; run this script only to change the tables:
    python3 tests/engine3d/make_tables.py
"""
import math
import pathlib
import random

OUT = pathlib.Path(__file__).with_name("transform_tables.bas")
D2R = math.pi / 180.0

# --- vectors and 3x3 matrices (a matrix is its three columns: the images of x, y, z) ---


def add(a, b): return tuple(x + y for x, y in zip(a, b))
def sub(a, b): return tuple(x - y for x, y in zip(a, b))
def mul(a, s): return tuple(x * s for x in a)
def dot(a, b): return sum(x * y for x, y in zip(a, b))
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def length(a): return math.sqrt(dot(a, a))
def unit(a): return mul(a, 1.0 / length(a))


def mvec(m, v): return add(add(mul(m[0], v[0]), mul(m[1], v[1])), mul(m[2], v[2]))
def mmul(a, b): return tuple(mvec(a, c) for c in b)
def transpose(m): return tuple(tuple(m[c][r] for c in range(3)) for r in range(3))
def det(m): return dot(m[0], cross(m[1], m[2]))
def diag(s): return ((s[0], 0, 0), (0, s[1], 0), (0, 0, s[2]))
def scale_columns(m, s): return tuple(mul(m[c], s[c]) for c in range(3))


def inverse(m):
    # rows of the inverse are (j x k, k x i, i x j) / det
    rows = (cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]))
    return transpose(tuple(mul(r, 1.0 / det(m)) for r in rows))


IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def yaw_m(a):
    c, s = math.cos(a), math.sin(a)
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))  # +z goes to (-sin, 0, cos): towards -x


def pitch_m(a):
    c, s = math.cos(a), math.sin(a)
    return ((1, 0, 0), (0, c, s), (0, -s, c))  # +z goes to (0, -sin, cos): towards -y


def roll_m(a):
    c, s = math.cos(a), math.sin(a)
    return ((c, s, 0), (-s, c, 0), (0, 0, 1))  # +x goes to (cos, sin, 0): towards +y


def euler_m(p, y, r):
    """Degrees: roll first, then pitch, then yaw."""
    return mmul(yaw_m(y * D2R), mmul(pitch_m(p * D2R), roll_m(r * D2R)))


def euler_of(m):
    """Degrees (pitch, yaw, roll) of a rotation matrix, as the engine reads them back."""
    i, k = m[0], m[2]
    j = m[1]
    pitch = -math.atan2(k[1], math.sqrt(k[0] ** 2 + k[2] ** 2))
    yaw = -math.atan2(k[0], k[2])
    roll = math.atan2(i[1], j[1])
    return pitch / D2R, yaw / D2R, roll / D2R


def axis_angle(axis, angle):
    """Right-handed turn by angle (radians) about a unit axis (Rodrigues)."""
    u = unit(axis)
    c, s = math.cos(angle), math.sin(angle)

    def turn(v):
        return add(add(mul(v, c), mul(cross(u, v), s)), mul(u, dot(u, v) * (1 - c)))
    return tuple(turn(e) for e in IDENTITY)


def orthonormal(m):
    """The rotation kept from a matrix: k normalised, i = unit(j x k), j = k x i."""
    k = unit(m[2])
    i = unit(cross(m[1], k))
    return (i, cross(k, i), k)


def close(a, b, tol=1e-9):
    return all(abs(x - y) <= tol for col_a, col_b in zip(a, b) for x, y in zip(col_a, col_b))

# --- the quaternion formulas, checked against the elementary turns ---


def qmul(a, b):
    aw, av, bw, bv = a[0], a[1:], b[0], b[1:]
    return (aw * bw - dot(av, bv),) + add(add(mul(bv, aw), mul(av, bw)), cross(av, bv))


def rotation_quat(p, y, r):
    R = (math.cos(-r / 2), 0, 0, math.sin(-r / 2))
    P = (math.cos(-p / 2), math.sin(-p / 2), 0, 0)
    Y = (math.cos(y / 2), 0, math.sin(y / 2), 0)
    return qmul(qmul(R, P), Y)


def quat_matrix(q):
    w, x, y, z = q
    return ((1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)),
            (2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)),
            (2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)))


def self_check():
    rng = random.Random(7)
    for _ in range(200):
        p, y, r = (rng.uniform(-180, 180) for _ in range(3))
        q = rotation_quat(p * D2R, y * D2R, r * D2R)
        assert close(quat_matrix(q), euler_m(p, y, r)), (p, y, r)
        # the matrix of q is v -> conj(q) (0, v) q
        conj = (q[0], -q[1], -q[2], -q[3])
        v = (rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))
        rotated = qmul(qmul(conj, (0.0,) + v), q)[1:]
        assert all(abs(a - b) < 1e-9 for a, b in zip(rotated, mvec(euler_m(p, y, r), v)))
        # a product of quaternions is the product of the matrices the other way round
        q2 = rotation_quat(*(rng.uniform(-3, 3) for _ in range(3)))
        assert close(quat_matrix(qmul(q, q2)), mmul(quat_matrix(q2), quat_matrix(q)))
        if abs(p) < 89:
            assert close(euler_m(*euler_of(euler_m(p, y, r))), euler_m(p, y, r))
    # the worded conventions
    assert close((mvec(euler_m(0, 90, 0), (0, 0, 1)),) * 3, ((-1, 0, 0),) * 3)
    assert close((mvec(euler_m(30, 0, 0), (0, 0, 1)),) * 3, ((0, -0.5, math.sqrt(0.75)),) * 3)

# --- the entity model ---


class Ent:
    def __init__(self, var, parent=None):
        self.var, self.parent = var, parent
        self.pos, self.rot, self.scl = (0.0, 0.0, 0.0), IDENTITY, (1.0, 1.0, 1.0)

    def world(self):
        """(matrix, position) of the world transform: parent world times local."""
        m, v = scale_columns(self.rot, self.scl), self.pos
        if self.parent:
            pm, pv = self.parent.world()
            return mmul(pm, m), add(mvec(pm, v), pv)
        return m, v

    def world_rot(self):
        """The world rotation: the parents' rotations composed, scale left out."""
        return mmul(self.parent.world_rot(), self.rot) if self.parent else self.rot

    def world_scale(self):
        s = self.scl
        if self.parent:
            ps = self.parent.world_scale()
            s = tuple(a * b for a, b in zip(s, ps))
        return s


def to_local_point(parent, v):
    if not parent:
        return v
    pm, pv = parent.world()
    return mvec(inverse(pm), sub(v, pv))


def parent_rot(e):
    return e.parent.world_rot() if e.parent else IDENTITY


def set_world_rot(e, w):
    e.rot = mmul(transpose(parent_rot(e)), w)


def set_world_transform(e, m, v):
    if e.parent:
        pm, pv = e.parent.world()
        inv = inverse(pm)
        m, v = mmul(inv, m), mvec(inv, sub(v, pv))
    e.pos = v
    e.scl = tuple(length(c) for c in m)
    e.rot = orthonormal(m)

# --- the program writer ---


def num(x):
    text = "%.9g" % x
    if "e" in text or "E" in text:
        mant, exp = text.split("e")
        if "." not in mant:
            mant += ".0"
        text = mant + "e" + exp
    elif "." not in text and "inf" not in text and "nan" not in text:
        text += ".0"
    return text


class Program:
    def __init__(self):
        self.lines, self.checks, self.case, self.roots = [], 0, "", []

    def emit(self, line):
        self.lines.append(line)

    def begin(self, title):
        self.case = title
        self.emit("")
        self.emit("; " + title)
        self.count = 0

    def end(self):
        for e in self.roots:
            self.emit("FreeEntity " + e.var)
        self.roots = []

    def pivot(self, var, parent=None):
        e = Ent(var, parent)
        self.emit("%s = CreatePivot(%s)" % (var, parent.var if parent else ""))
        if not parent:
            self.roots.append(e)
        return e

    def check(self, what, expr, want, angle=False):
        self.count += 1
        self.checks += 1
        label = "%s: %s" % (self.case, what)
        self.emit('%s "%s", %s, %s' % ("CheckAngle" if angle else "Check", label, expr, num(want)))

    # commands, each applied to the model and written to the program

    def position(self, e, v, glob=0):
        e.pos = to_local_point(e.parent, v) if glob else v
        self.emit("PositionEntity %s, %s, %s, %s, %d" % (e.var, *map(num, v), glob))

    def rotate(self, e, a, glob=0):
        m = euler_m(*a)
        if glob:
            set_world_rot(e, m)
        else:
            e.rot = m
        self.emit("RotateEntity %s, %s, %s, %s, %d" % (e.var, *map(num, a), glob))

    def scale(self, e, s, glob=0):
        if glob and e.parent:
            s_local = tuple(a / b for a, b in zip(s, e.parent.world_scale()))
        else:
            s_local = s
        e.scl = s_local
        self.emit("ScaleEntity %s, %s, %s, %s, %d" % (e.var, *map(num, s), glob))

    def turn(self, e, a, glob=0):
        t = euler_m(*a)
        if glob:  # a turn about the world axes
            set_world_rot(e, mmul(t, e.world_rot()))
        else:     # a turn about the entity's own axes
            e.rot = mmul(e.rot, t)
        self.emit("TurnEntity %s, %s, %s, %s, %d" % (e.var, *map(num, a), glob))

    def move(self, e, v):
        e.pos = add(e.pos, mvec(e.rot, v))
        self.emit("MoveEntity %s, %s, %s, %s" % (e.var, *map(num, v)))

    def translate(self, e, v, glob=0):
        if glob:
            e.pos = to_local_point(e.parent, add(e.world()[1], v))
        else:
            e.pos = add(e.pos, v)
        self.emit("TranslateEntity %s, %s, %s, %s, %d" % (e.var, *map(num, v), glob))

    def point(self, e, target, roll=0.0):
        d = sub(target.world()[1], e.world()[1])
        pitch = -math.atan2(d[1], math.hypot(d[0], d[2])) / D2R
        yaw = -math.atan2(d[0], d[2]) / D2R
        m = euler_m(pitch, yaw, roll)
        assert all(abs(a - b) < 1e-9 for a, b in zip(m[2], unit(d)))  # +z looks at the target
        set_world_rot(e, m)
        self.emit("PointEntity %s, %s, %s" % (e.var, target.var, num(roll)))

    def align(self, e, v, axis, rate=1.0):
        w = e.world_rot()
        index = {1: 0, 2: 1}.get(axis, 2)
        a, vu = w[index], unit(v)
        d = dot(vu, a)
        if d <= -0.999999:
            # opposite: a half turn (times rate) about the next axis of the entity
            turn_axis = w[{1: 1, 2: 2}.get(axis, 0)]
            w2 = mmul(axis_angle(turn_axis, -rate * math.pi), w)
        else:
            w2 = mmul(axis_angle(cross(a, vu), rate * math.acos(d)), w)
        if rate == 1.0:
            assert all(abs(x - y) < 1e-6 for x, y in zip(w2[index], vu))
        set_world_rot(e, w2)
        self.emit("AlignToVector %s, %s, %s, %s, %d, %s" % (e.var, *map(num, v), axis, num(rate)))

    def reparent(self, e, p, glob=1):
        if p and e in self.roots:
            self.roots.remove(e)
        elif not p and e not in self.roots:
            self.roots.append(e)
        if glob:
            m, v = e.world()
            e.parent = p
            set_world_transform(e, m, v)
        else:
            e.parent = p
        self.emit("EntityParent %s, %s, %d" % (e.var, p.var if p else "0", glob))

    # checks

    def check_matrix(self, e):
        m, v = e.world()
        for row, vec in enumerate(m + (v,)):
            for col in range(3):
                self.check("%s mat %d,%d" % (e.var, row, col), "GetMatElement(%s, %d, %d)" % (e.var, row, col), vec[col])

    def check_position(self, e, glob):
        v = e.world()[1] if glob else e.pos
        for axis, value in zip("XYZ", v):
            self.check("%s %s%s" % (e.var, axis, " global" if glob else ""), "Entity%s(%s, %d)" % (axis, e.var, glob), value)

    def check_angles(self, e, glob):
        angles = euler_of(e.world_rot() if glob else e.rot)
        for name, value in zip(("Pitch", "Yaw", "Roll"), angles):
            assert abs(abs(value) - 180) > 0.5, "angle too near the wrap"
            self.check("%s %s%s" % (e.var, name, " global" if glob else ""),
                       "Entity%s(%s, %d)" % (name, e.var, glob), value, angle=True)

    def check_tformed(self, what, v):
        for axis, value in zip("XYZ", v):
            self.check("%s %s" % (what, axis), "TFormed%s()" % axis, value)


def well_conditioned(a):
    """Angles whose read-back is defined: pitch away from +-90, nothing near the wrap."""
    p, y, r = euler_of(euler_m(*a))
    return abs(abs(p) - 90) > 2 and all(abs(abs(x) - 180) > 2 for x in (p, y, r))


def build():
    rng = random.Random(2024)
    g = Program()

    def rand_angles(limit=175):
        while True:
            a = (rng.uniform(-85, 85), rng.uniform(-limit, limit), rng.uniform(-limit, limit))
            if well_conditioned(a):
                return tuple(round(x, 3) for x in a)

    def rand_vec(lo=-10, hi=10):
        return tuple(round(rng.uniform(lo, hi), 3) for _ in range(3))

    def rand_scale():
        return tuple(round(rng.uniform(0.5, 2.5), 3) for _ in range(3))

    # 1. RotateEntity: the matrix of the angles and the angles read back
    fixed = [(0, 90, 0), (30, 0, 0), (0, 0, 45), (10, 20, 30), (-45, 135, -60), (80, -170, 170),
             (120, 30, 10), (-100, -60, 45), (0, -90, 0), (-30, 0, 0), (0, 0, -120)]
    for n, a in enumerate(fixed + [rand_angles() for _ in range(12)]):
        g.begin("rotate %d (%g, %g, %g)" % (n, *a))
        e = g.pivot("e")
        g.rotate(e, a)
        g.check_matrix(e)
        if well_conditioned(a):
            g.check_angles(e, 0)
        g.end()

    # 2. A grandchild under rotated, scaled parents: world matrix, position and angles
    for n in range(6):
        g.begin("hierarchy %d" % n)
        p = g.pivot("p")
        c = g.pivot("c", p)
        k = g.pivot("k", c)
        for e in (p, c, k):
            g.position(e, rand_vec())
            g.rotate(e, rand_angles())
            g.scale(e, rand_scale() if n % 2 else (1.5, 1.5, 1.5))
        g.check_matrix(k)
        g.check_position(k, 1)
        if well_conditioned(euler_of(k.world_rot())):
            g.check_angles(k, 1)
        g.check("k distance", "EntityDistance(k, p)", length(sub(k.world()[1], p.world()[1])))
        g.end()

    # 3. Global position, rotation and scale under rotated, scaled parents
    for n in range(5):
        g.begin("global setters %d" % n)
        p = g.pivot("p")
        c = g.pivot("c", p)
        e = g.pivot("e", c)
        for q in (p, c):
            g.position(q, rand_vec())
            g.rotate(q, rand_angles())
            g.scale(q, rand_scale())
        g.position(e, rand_vec(), 1)
        g.check_position(e, 0)
        g.check_position(e, 1)
        g.rotate(e, rand_angles(), 1)
        if well_conditioned(euler_of(e.rot)):
            g.check_angles(e, 0)
        g.check_angles(e, 1)
        g.scale(e, rand_scale(), 1)
        g.check_matrix(e)
        g.end()

    # 4. TurnEntity about the entity's own axes and about the world axes
    for n in range(6):
        g.begin("turn %d" % n)
        p = g.pivot("p")
        e = g.pivot("e", p)
        g.rotate(p, rand_angles())
        g.rotate(e, rand_angles())
        g.turn(e, rand_angles(60), n % 2)
        g.turn(e, (round(rng.uniform(-40, 40), 3), 0, 0), (n + 1) % 2)
        g.check_matrix(e)
        if well_conditioned(euler_of(e.world_rot())):
            g.check_angles(e, 1)
        g.end()

    # 5. MoveEntity (along the entity's own axes) and TranslateEntity (parent's or world axes)
    for n in range(6):
        g.begin("move and translate %d" % n)
        p = g.pivot("p")
        e = g.pivot("e", p)
        g.position(p, rand_vec())
        g.rotate(p, rand_angles())
        g.scale(p, rand_scale())
        g.position(e, rand_vec())
        g.rotate(e, rand_angles())
        g.scale(e, rand_scale())
        g.move(e, rand_vec(-3, 3))
        g.check_position(e, 0)
        g.translate(e, rand_vec(-3, 3), n % 2)
        g.check_position(e, 0)
        g.check_position(e, 1)
        g.end()

    # 6. PointEntity at a target in another tree, with and without roll
    for n in range(6):
        g.begin("point %d" % n)
        p = g.pivot("p")
        e = g.pivot("e", p)
        t = g.pivot("t")
        g.position(p, rand_vec())
        g.rotate(p, rand_angles())
        g.scale(p, (2, 2, 2))
        g.position(e, rand_vec(-3, 3))
        g.rotate(e, rand_angles())
        g.position(t, rand_vec(-20, 20))
        g.point(e, t, [0, 30, -75][n % 3])
        if well_conditioned(euler_of(e.world_rot())):
            g.check_angles(e, 1)
        g.check_matrix(e)
        g.end()

    # 7. AlignToVector: each axis, full and partial rates, the opposite direction
    cases = []
    for axis in (1, 2, 3):
        for rate in (1.0, 0.5, 0.25):
            cases.append((axis, rand_vec(), rate, False))
        cases.append((axis, None, 1.0, True))
        cases.append((axis, None, 0.5, True))
    for n, (axis, v, rate, opposite) in enumerate(cases):
        g.begin("align %d axis %d rate %g%s" % (n, axis, rate, " opposite" if opposite else ""))
        p = g.pivot("p")
        e = g.pivot("e", p)
        g.rotate(p, rand_angles())
        g.rotate(e, rand_angles())
        if opposite:
            v = mul(e.world_rot()[{1: 0, 2: 1}.get(axis, 2)], -3)
            v = tuple(round(x, 7) for x in v)
            if dot(unit(v), e.world_rot()[{1: 0, 2: 1}.get(axis, 2)]) > -0.999999:
                raise SystemExit("rounded opposite vector no longer opposite")
        g.align(e, v, axis, rate)
        g.check_matrix(e)
        g.end()

    # 8. EntityParent keeping the world transform (global 1) or the local values (global 0)
    for n in range(6):
        g.begin("entityparent %d global %d" % (n, n % 2))
        a = g.pivot("a")
        b = g.pivot("b")
        e = g.pivot("e", a)
        for q in (a, b, e):
            g.position(q, rand_vec())
            g.rotate(q, rand_angles())
        g.scale(a, rand_scale() if n >= 4 else (2, 2, 2))
        g.scale(b, (0.5, 0.5, 0.5) if n < 4 else rand_scale())
        g.scale(e, (1.25, 1.25, 1.25))
        g.reparent(e, b, 1 - n % 2)
        g.check("parent", "GetParent(e) = b", 1)
        g.check_matrix(e)
        g.check_position(e, 0)
        g.end()

    # 8b. Keeping the world transform of a half-turned entity: the rotation is recovered
    # from a matrix whose trace is negative, through its x, y and z branches
    for n, a in enumerate([(170, 0, 0), (0, 170, 0), (0, 0, 170), (175, 20, -160)]):
        g.begin("entityparent half turn %d (%g, %g, %g)" % (n, *a))
        b = g.pivot("b")
        e = g.pivot("e")
        g.position(b, rand_vec())
        g.scale(b, (0.5, 0.5, 0.5))
        g.rotate(e, a)
        g.position(e, rand_vec())
        g.reparent(e, b, 1)
        g.check_matrix(e)
        g.end()

    # 9. TFormPoint, TFormVector and TFormNormal between two rotated, scaled trees
    for n in range(8):
        g.begin("tform %d" % n)
        sp = g.pivot("sp")
        s = g.pivot("s", sp)
        dp = g.pivot("dp")
        d = g.pivot("d", dp)
        for q in (sp, s, dp, d):
            g.position(q, rand_vec())
            g.rotate(q, rand_angles())
            g.scale(q, rand_scale())
        if n == 4:  # a mirrored source: the cofactor matrix turns the normal round
            g.scale(s, (-1.5, 1.0, 0.75))
        src, dst = [(s, d), (s, None), (None, d), (sp, dp)][n % 4]
        sv, dv = src.var if src else "0", dst.var if dst else "0"
        p = rand_vec()
        sm, svv = src.world() if src else (IDENTITY, (0, 0, 0))
        dm, dvv = dst.world() if dst else (IDENTITY, (0, 0, 0))
        point = mvec(inverse(dm), sub(add(mvec(sm, p), svv), dvv))
        g.emit("TFormPoint %s, %s, %s, %s, %s" % (*map(num, p), sv, dv))
        g.check_tformed("point", point)
        vector = mvec(inverse(dm), mvec(sm, p))
        g.emit("TFormVector %s, %s, %s, %s, %s" % (*map(num, p), sv, dv))
        g.check_tformed("vector", vector)
        # normals: the cofactor matrix of the source (det times its inverse transposed),
        # then the cofactor matrix of the destination's inverse; then unit length
        normal = p
        if src:
            normal = mvec(mul_matrix(transpose(inverse(sm)), det(sm)), normal)
        if dst:
            inv = inverse(dm)
            normal = mvec(mul_matrix(transpose(inverse(inv)), det(inv)), normal)
        g.emit("TFormNormal %s, %s, %s, %s, %s" % (*map(num, p), sv, dv))
        g.check_tformed("normal", unit(normal))
        g.end()

    # 10. DeltaYaw and DeltaPitch: the turn that would face the target, wrapped
    for n in range(10):
        g.begin("delta %d" % n)
        s = g.pivot("s")
        t = g.pivot("t")
        g.position(s, rand_vec())
        g.rotate(s, rand_angles())
        g.position(t, rand_vec(-30, 30))
        k = s.world()[0][2]
        diff = sub(t.world()[1], s.world()[1])

        def wrap(x):
            if x < -math.pi:
                x += 2 * math.pi
            elif x >= math.pi:
                x -= 2 * math.pi
            return x / D2R
        dyaw = wrap(math.atan2(k[0], k[2]) - math.atan2(diff[0], diff[2]))
        dpitch = wrap(math.atan2(k[1], math.hypot(k[0], k[2])) - math.atan2(diff[1], math.hypot(diff[0], diff[2])))
        if abs(abs(dyaw) - 180) > 1:
            g.check("DeltaYaw", "DeltaYaw(s, t)", dyaw, angle=True)
        if abs(abs(dpitch) - 180) > 1:
            g.check("DeltaPitch", "DeltaPitch(s, t)", dpitch, angle=True)
        g.end()

    # 11. VectorYaw and VectorPitch
    g.begin("vector angles")
    for v in [(1, 0, 0), (0, 0, -1), (0, 1, 0), (3, -4, 5), (-2, 7, 1)] + [rand_vec() for _ in range(5)]:
        g.check("VectorYaw%s" % (v,), "VectorYaw(%s, %s, %s)" % tuple(map(num, v)), -math.atan2(v[0], v[2]) / D2R, angle=True)
        g.check("VectorPitch%s" % (v,), "VectorPitch(%s, %s, %s)" % tuple(map(num, v)),
                -math.atan2(v[1], math.hypot(v[0], v[2])) / D2R, angle=True)
    g.end()
    return g


def mul_matrix(m, s):
    return tuple(mul(c, s) for c in m)


def write(g):
    header = [
        "; Generated by make_tables.py from the geometry of rotations and transforms, computed",
        "; there independently of the engine; do not edit, run the script again instead.",
        "; Each Check compares a command's result with the table's value within a tolerance",
        "; (single-precision arithmetic against double) and names any mismatch.",
        "; expect-stdout: %d checks, 0 mismatches" % g.checks,
        "Include \"include/check.bas\"",
        "Graphics3D 320, 240, 0, 2",
    ]
    footer = ["", "DebugLog checks + \" checks, \" + mismatches + \" mismatches\""]
    OUT.write_text("\n".join(header + g.lines + footer) + "\n")


if __name__ == "__main__":
    self_check()
    program = build()
    write(program)
    print("wrote %s: %d checks" % (OUT, program.checks))
