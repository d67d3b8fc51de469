#pragma once

// A polygon tessellator: closed 2D contours go in, the solid region (by the
// winding rule) comes out as convex polygons of at most polySize vertices.
// Built over GLU's tessellator, whose triangles are merged into convex
// polygons. One tessellator per thread of use; nothing is shared.

struct TESStesselator;
struct TESSalloc;  // allocator hooks; only the default (null) is taken

enum TessWindingRule {
    TESS_WINDING_ODD = 0,
    TESS_WINDING_NONZERO = 1,
    TESS_WINDING_POSITIVE = 2,
    TESS_WINDING_NEGATIVE = 3,
    TESS_WINDING_ABS_GEQ_TWO = 4,
};

enum TessElementType {
    TESS_POLYGONS = 0,
};

// A value of the element array that names no vertex (unused slots).
inline constexpr int TESS_UNDEF = -1;

// A new tessellator; `alloc` must be null (the C heap is used). Null when
// the underlying tessellator cannot be made.
TESStesselator* tessNewTess(TESSalloc* alloc);
void tessDeleteTess(TESStesselator* tess);

// Adds one closed contour of `count` vertices; `size` coordinates per vertex
// (2 or 3, only x and y are used), `stride` bytes between vertices.
void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count);

// Tessellates the contours added so far. elementType must be TESS_POLYGONS,
// vertexSize 2, polySize 3 or more; `normal` is ignored (the xy plane).
// Returns 1 on success, 0 when the input could not be tessellated (no
// elements then).
int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const float* normal);

// The output: tessGetElementCount polygons of polySize indices each
// (TESS_UNDEF in unused slots) into tessGetVertices (2 floats a vertex),
// counter-clockwise.
int tessGetElementCount(TESStesselator* tess);
const int* tessGetElements(TESStesselator* tess);
const float* tessGetVertices(TESStesselator* tess);
int tessGetVertexCount(TESStesselator* tess);
