#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class DataBufferGLES30;

// One immediate-mode vertex: position, normal, colour and the coordinates of
// 32 units (412 bytes).
struct ImmediateVertexGLES30 {
    enum { kTexCoordCount = 32 };
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[kTexCoordCount][3];
};
static_assert(sizeof(ImmediateVertexGLES30) == 412);

struct ImmediateModeGLES30 {
    DynamicArray<ImmediateVertexGLES30> vertices{kMemImmediateGeometry};
    ImmediateVertexGLES30 current{};
    int type = 0;
};

// The OpenGL ES 3 device's state: the shared caches, the viewport and
// scissor it sets at once, and the immediate-mode data.
struct DeviceStateGLES30 : DeviceStateGLES {
    enum { kQuadIndexBufferBytes = 6144 };

    RectInt viewport;
    RectInt scissor;

    ImmediateModeGLES30 immediate;
    DataBufferGLES30* quadIndexBuffer = nullptr;  // 512 quads, built on first use
};
