#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

// One vertex of a camera-facing strip: 24 bytes.
struct StripVertex {
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(StripVertex) == 24);

// Channels of the strip vertices: position, colour and first texture coordinate.
inline constexpr uint32_t kStripChannels = 13;

// What the strip builder reads: the caller points it at the output and the
// bounds before each build. Only the widths and colours are stored.
struct LineParameters {
    StripVertex* output = nullptr;
    float* bounds = nullptr;  // min x, y, z then max x, y, z; grown by the build
    const ColorRGBA32* colorTable = nullptr;  // five colours along the strip, or null
    ColorRGBA32 m_StartColor;
    ColorRGBA32 m_EndColor;
    Matrix4x4f matrix;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    LineParameters() { matrix.SetIdentity(); }
    static const char* GetTypeString() { return "LineParameters"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(startWidth, "startWidth", kMetaFlagPlainField);
        transfer.Transfer(endWidth, "endWidth", kMetaFlagPlainField);
        GradientDetail::PackedColor start{GradientDetail::Pack(m_StartColor)};
        GradientDetail::PackedColor end{GradientDetail::Pack(m_EndColor)};
        transfer.Transfer(start, "m_StartColor", kMetaFlagPlainField);
        transfer.Transfer(end, "m_EndColor", kMetaFlagPlainField);
        m_StartColor = GradientDetail::Unpack(start.rgba);
        m_EndColor = GradientDetail::Unpack(end.rgba);
    }
};

// Two vertices per point, spread sideways in the plane facing the camera by
// the width interpolated along the strip; u runs from 0 to 1 along it.
// Points are x, y, z triples; count is at least 2.
void BuildLineStrip(const LineParameters& parameters, const float* points, int count);
// A colour of the five-entry table at a 16.16 position (at most 4.0).
ColorRGBA32 SampleColorTable(const ColorRGBA32* table, uint32_t position);
