#pragma once
#include <string>

#include "Tools/DataBuilder/TextValue.h"

class Object;

// Gives a mesh (the object, of class Mesh, its geometry already set) its
// skinning and blend shapes from a source's "skin" member:
//     { "bones": ["Root", "Tip"],            // names, in bind-pose order
//       "rootBone": "Root",
//       "bindPositions": [[x, y, z], ...],   // each bone's position at bind time
//       "influences": [[bone, weight, ...], ...],  // one list a vertex, up to 4 pairs
//       "blendShapes": [{ "name": "Smile",
//                         "frames": [{ "weight": 50, "deltas": [[vertex, dx, dy, dz], ...] }, ...] }] }
// Every member is optional; "influences" needs "bindPositions". Name hashes
// are the CRC-32 of the names. Faults raise BuildError at the value's line.
void ApplySkinSource(Object& object, const TextValue& source, const std::string& sourceFile);
