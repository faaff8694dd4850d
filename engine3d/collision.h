// Swept-sphere tests: a sphere of radius r whose centre moves along a line, against a
// sphere, a triangle (face, edges and corners) and a box. UpdateWorld's collisions and
// the picks share them. A test improves the result only with a time not later than the
// best so far, so the last success among many tests is the nearest hit.
#pragma once

#include "geom.h"

namespace e3d {

// The centre's path: from o at time 0 to o + d at time 1.
struct Line {
  Vector o, d;
  Vector at(float t) const { return o + d * t; }
};

// The best hit so far. A hit replaces all four fields: surface and triangle are 0 and -1
// for a hit that is not on a mesh's triangle.
struct Collision {
  float time = 1;
  Vector normal;
  int surface = 0;    // the surface's handle
  int triangle = -1;  // the triangle's index in its surface

  // Each true when it improved the result.
  bool sphere(const Line& line, float radius, const Vector& centre, float centreRadius);
  // The triangle's front face (clockwise seen from the front), then, for a radius above
  // 0, its edges (c, a), (a, b), (b, c), each with the corner it starts from.
  bool triangleHit(const Line& line, float radius, const Vector& a, const Vector& b, const Vector& c);
  // The box's six faces with their edges and corners, in the box's own space.
  bool box(const Line& line, float radius, const Box& box);
  // The plane through p with the unit normal n, hit from the side n points to.
  bool plane(const Line& line, float radius, const Vector& p, const Vector& n);

 private:
  bool edge(const Line& line, float radius, const Vector& p, const Vector& q);
  // A contact at time t with normal n is taken when the sphere moves against n and its
  // start is not more than 0.001 behind the contact plane (t may be a little below 0).
  bool take(const Vector& n, const Line& line, float t);
};

}  // namespace e3d
