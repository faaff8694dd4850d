#!/usr/bin/env python3
"""Writes the hand-made model files the import tests convert with q3dmake --import:

hand.obj, hand.mtl  one triangle at z = 2 facing +z (right-handed), with UVs, a normal
                    and an orange material whose texture is named with a folder part
tree.gltf           a node moved 5 along z holding a node turned 90 degrees about y
                    that holds a triangle: the conversion of node transforms; the
                    moved node is animated from there to 2 up in one second
lines.obj           lines only: nothing to draw
big.obj             65537 distinct vertices under one material: past a surface's limit
clash.obj           two materials whose textures, in two folders, have one file name
"""
import base64
import math
import struct
import sys
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

(out / "hand.mtl").write_text(
    "newmtl orange\nKd 1 0.5 0\nd 0.75\nNs 64\nmap_Kd textures\\sub/grid.png\n")
(out / "hand.obj").write_text(
    "mtllib hand.mtl\n"
    "v 0 0 2\nv 1 0 2\nv 0 1 2\n"
    "vt 0 0\nvt 1 0\nvt 0 1\n"
    "vn 0 0 1\n"
    "usemtl orange\n"
    "f 1/1/1 2/2/1 3/3/1\n")

(out / "clash.mtl").write_text(
    "newmtl a\nmap_Kd one/grid.png\nnewmtl b\nmap_Kd two/grid.png\n")
(out / "clash.obj").write_text(
    "mtllib clash.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\nusemtl b\nf 3 2 1\n")

(out / "lines.obj").write_text("v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2 3\n")

with open(out / "big.obj", "w") as f:
    triangles = 65537 // 3 + 1
    for i in range(triangles * 3):
        f.write(f"v {i} {i % 7} {i % 11}\n")
    for t in range(triangles):
        f.write(f"f {3 * t + 1} {3 * t + 2} {3 * t + 3}\n")

# Three positions and three indices in one buffer, embedded as a data URI.
positions = struct.pack("<9f", 1, 0, 0, 0, 1, 0, 0, 0, 0)
indices = struct.pack("<3H", 0, 1, 2) + b"\0\0"
times = struct.pack("<2f", 0, 1)
places = struct.pack("<6f", 0, 0, 5, 0, 2, 5)
data = positions + indices + times + places
half = math.sqrt(0.5)
gltf = f"""{{
  "asset": {{"version": "2.0"}},
  "scene": 0,
  "scenes": [{{"nodes": [0]}}],
  "nodes": [
    {{"name": "moved", "translation": [0, 0, 5], "children": [1]}},
    {{"name": "turned", "rotation": [0, {half}, 0, {half}], "mesh": 0}}
  ],
  "animations": [{{
    "channels": [{{"sampler": 0, "target": {{"node": 0, "path": "translation"}}}}],
    "samplers": [{{"input": 2, "output": 3}}]
  }}],
  "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}, "indices": 1}}]}}],
  "buffers": [{{"byteLength": {len(data)},
    "uri": "data:application/octet-stream;base64,{base64.b64encode(data).decode()}"}}],
  "bufferViews": [
    {{"buffer": 0, "byteOffset": 0, "byteLength": 36}},
    {{"buffer": 0, "byteOffset": 36, "byteLength": 6}},
    {{"buffer": 0, "byteOffset": 44, "byteLength": 8}},
    {{"buffer": 0, "byteOffset": 52, "byteLength": 24}}
  ],
  "accessors": [
    {{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
      "min": [0, 0, 0], "max": [1, 1, 0]}},
    {{"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}},
    {{"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]}},
    {{"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC3"}}
  ]
}}
"""
(out / "tree.gltf").write_text(gltf)
