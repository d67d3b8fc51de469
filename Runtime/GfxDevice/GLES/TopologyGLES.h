#pragma once
#include <cstdint>

// The GL draw mode of a topology (GfxDeviceTypes.h). Quads are drawn as
// triangles from indices made for them. An unknown topology answers
// GL_TRIANGLES, with `known` (when given) set false.
uint32_t GetTopologyModeGLES(int topology, bool* known = nullptr);

// The unindexed draw of immediate mode: n vertices of triangles, a triangle
// strip or lines through glDrawArrays. Answers the primitives drawn, or -1
// (and draws nothing) for any other topology.
int DrawImmediateArraysGLES(int topology, int vertexCount);
