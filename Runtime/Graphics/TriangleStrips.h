#pragma once
#include <cstdint>
#include <vector>

// Unrolling of 16-bit triangle strips into triangle lists. A position j
// whose three indices are pairwise different gives (s[j], s[j+1], s[j+2])
// for even j and (s[j+1], s[j], s[j+2]) for odd j; degenerate positions give
// nothing and do not change the parity (it is j's own).

// Non-degenerate triangles of the strip.
int CountStripTriangles(const uint16_t* strip, int count);
// Grows out by 3 x CountStripTriangles and writes the triangles after its old end.
void AppendStripTriangles(const uint16_t* strip, int count, std::vector<uint32_t>& out);
// Writes the triangles to out, which has room for them.
void StripToTriangles(const uint16_t* strip, int count, uint32_t* out);
void StripToTriangles16(const uint16_t* strip, int count, uint16_t* out);
