#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"

class DynamicGLES2VBO;

// One immediate-mode vertex: position, normal, colour and the coordinates of
// eight units.
struct ImmediateVertexGLES20 {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[8][3];
};
static_assert(sizeof(ImmediateVertexGLES20) == 124);

struct ImmediateModeGLES20 {
    enum { kQuadIndexCount = 12288, kQuadIndexBufferBytes = 12288, kFlushVertexCount = 2044 };
    DynamicArray<ImmediateVertexGLES20> vertices{kMemImmediateGeometry};
    ImmediateVertexGLES20 current{};
    int type = 0;
    uint16_t quadIndices[kQuadIndexCount];
    uint32_t quadIndexBuffer = 0;

    ImmediateModeGLES20();
};

// The OpenGL ES 2 device's own state: the shared caches, the immediate-mode
// data and the dynamic buffer.
struct DeviceStateGLES20 : DeviceStateGLES {
    DynamicGLES2VBO* dynamicVBO = nullptr;
    ImmediateModeGLES20 immediate;
};
