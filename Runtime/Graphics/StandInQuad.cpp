#include "Runtime/Graphics/StandInQuad.h"

#include "Runtime/GfxDevice/GfxDevice.h"

void DrawStandInQuad(GfxDevice& device) {
    static const float kCorners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.f, 1.f, 1.f, 1.f);
    device.ImmediateNormal(0.f, 0.f, -1.f);
    for (const auto& corner : kCorners) {
        device.ImmediateTexCoordAll(corner[0] + 0.5f, corner[1] + 0.5f, 0.f);
        device.ImmediateVertex(corner[0], corner[1], 0.f);
    }
    device.ImmediateEnd();
}
