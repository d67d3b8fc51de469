#include "Runtime/GfxDevice/GLES/TopologyGLES.h"

#include "Platform/GL/GLDispatch.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

uint32_t GetTopologyModeGLES(int topology, bool* known) {
    if (known) *known = true;
    switch (topology) {
        case kPrimitiveTriangles:
        case kPrimitiveQuads: return GL_TRIANGLES;
        case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
        case kPrimitiveLines: return GL_LINES;
        case kPrimitiveLineStrip: return GL_LINE_STRIP;
        case kPrimitivePoints: return GL_POINTS;
        default:
            if (known) *known = false;
            return GL_TRIANGLES;
    }
}

int DrawImmediateArraysGLES(int topology, int vertexCount) {
    switch (topology) {
        case kPrimitiveTriangles:
        case kPrimitiveTriangleStrip:
        case kPrimitiveLines: break;
        default: return -1;
    }
    gl::GL().DrawArrays(GetTopologyModeGLES(topology), 0, vertexCount);
    return GetPrimitiveCount(vertexCount, topology);
}
