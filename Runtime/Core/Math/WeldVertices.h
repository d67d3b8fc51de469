#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

// Merges the vertices of a triangle list whose positions are identical
// (compared as floats, so -0 equals 0 and NaN equals nothing): positions
// shrink to the kept ones and every index is remapped. True when at least
// one vertex was merged. Refuses (false, nothing changed) more vertices
// than 16-bit indices can name and indices that name no vertex.
bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices, DynamicArray<uint16_t>& remap);
