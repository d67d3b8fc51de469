#pragma once
#include <string>

#include "Tools/DataBuilder/TextValue.h"

class Object;

// Gives a mesh (the object, of class Mesh) the geometry a source's "mesh" member describes, through the
// mesh's own setters: either lists
//     { "vertices": [[x, y, z], ...], "normals": [...], "uv": [[u, v], ...],
//       "colors": [[r, g, b, a], ...], "triangles": [i, ...] }
// (every list but "vertices" optional; colours are bytes) or a shape the
// builder makes: { "shape": "quad" | "cube" | "plane" | "sphere" } or a light volume
// (LightingSources.h: "icosahedron" | "icosphere" | "pyramid"). Faults raise
// BuildError at the value's line.
void ApplyMeshSource(Object& object, const TextValue& source, const std::string& sourceFile);
