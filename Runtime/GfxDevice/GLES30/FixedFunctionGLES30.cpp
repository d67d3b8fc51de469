#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramCacheGLES.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/TopologyGLES.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

// Generated level-300 shaders and programs, per key.
FixedFunctionProgramCacheGLES& Caches() {
    static FixedFunctionProgramCacheGLES caches(300);
    return caches;
}

constexpr int kImmediateClientLimitBytes = 2048;
constexpr int kQuadBatchQuads = 512;

}  // namespace

void DeleteFixedFunctionProgramCacheGLES30(bool deleteGLObjects) { Caches().Clear(deleteGLObjects); }

size_t GfxDeviceGLES30::GetFixedFunctionProgramCount() const { return Caches().GetProgramCount(); }

void GfxDeviceGLES30::BeforeDrawCall() {
    UpdateWorldViewMatrixGLES(m_State, GetBuiltinParamValues());
    SetFixedFunctionDrawValuesGLES(m_State, GetGLESSharedState().fog, GetBuiltinParamValues());

    if (m_State.program) {
        GpuProgramParameters& params = const_cast<GpuProgramParameters&>(*m_State.programParams);
        const int variant = ApplyGpuProgramGLES(
            *m_State.program, params, m_State.programValues.empty() ? nullptr : m_State.programValues.data(),
            &m_ConstantBuffers);
        if (!m_MaterialProperties.empty()) {
            ApplyMaterialPropertiesGLES(*m_State.program, variant, params, m_MaterialProperties.data(),
                                        m_MaterialProperties.size(), m_MaterialPropertyValues.data(),
                                        m_MaterialPropertyValues.size());
            ClearMaterialProperties();
        }
        UploadBuiltinMatrices(params);
    } else {
        PrepareFixedFunction(Caches());
    }
    m_ConstantBuffers.Update();
}

// --- Immediate mode

void GfxDeviceGLES30::ImmediateVertex(float x, float y, float z) {
    // The shared quad index buffer covers 512 quads: longer quad batches are
    // drawn in parts rather than reading past its end.
    if (m_State.immediate.type == kPrimitiveQuads && m_State.immediate.vertices.size() >= size_t(4 * kQuadBatchQuads)) {
        ImmediateEnd();
        ImmediateBegin(kPrimitiveQuads);
    }
    ImmediateVertexGLES30& v = m_State.immediate.current;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    m_State.immediate.vertices.push_back(v);
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z) {
    const int units = std::clamp(GetGraphicsCaps().texCoordSetLimit, 0, int(ImmediateVertexGLES30::kTexCoordCount));
    for (int i = 0; i < units; ++i) {
        float* t = m_State.immediate.current.texCoords[i];
        t[0] = x;
        t[1] = y;
        t[2] = z;
    }
}

void GfxDeviceGLES30::ImmediateEnd() {
    DeviceStateGLES30& s = m_State;
    const int n = int(s.immediate.vertices.size());
    if (n == 0) return;
    const int bytes = n * int(sizeof(ImmediateVertexGLES30));
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    DataBufferGLES30* vertexBuffer = nullptr;
    if (bytes >= kImmediateClientLimitBytes) {
        vertexBuffer = pool.AcquireBuffer(bytes, kDataBufferDynamicVertex);
        vertexBuffer->Upload(0, bytes, s.immediate.vertices.data());
    }
    const bool quads = s.immediate.type == kPrimitiveQuads;
    if (quads && !s.quadIndexBuffer) {
        uint16_t indices[kQuadBatchQuads * 6];
        FillQuadTriangleIndices(indices, kQuadBatchQuads);
        s.quadIndexBuffer = pool.AcquireBuffer(DeviceStateGLES30::kQuadIndexBufferBytes, kDataBufferStaticIndex);
        s.quadIndexBuffer->Upload(0, DeviceStateGLES30::kQuadIndexBufferBytes, indices);
    }

    const uint8_t* base = vertexBuffer ? nullptr : reinterpret_cast<const uint8_t*>(s.immediate.vertices.data());
    const uint32_t name = vertexBuffer ? vertexBuffer->GetName() : 0;
    const int stride = int(sizeof(ImmediateVertexGLES30));
    VertexAttribLayoutGLES30 layout;
    layout.Set(0, VertexAttribLayoutGLES30::kTypeFloat, 3, stride, base + 0, name);
    layout.Set(2, VertexAttribLayoutGLES30::kTypeFloat, 3, stride, base + 12, name);
    layout.Set(1, VertexAttribLayoutGLES30::kTypeUnsignedByte, 4, stride, base + 24, name);
    const int limit = GetGraphicsCaps().maxVertexAttribs;
    for (int k = 0; k < 8 && 3 + k < limit; ++k)
        layout.Set(3 + k, VertexAttribLayoutGLES30::kTypeFloat, 3, stride, base + 28 + 12 * k, name);

    SetCurrentPrimitiveType(s.immediate.type);
    SetPerVertexColor(true);
    BeforeDrawCall();
    ApplyAttribLayoutGLES30(layout);

    int primitives = -1;
    const int64_t start = GetGfxStatsAbsoluteTime();
    if (s.immediate.type == kPrimitiveQuads) {
        BindIndexBufferGLES30(s.quadIndexBuffer->GetName());
        GL().DrawElements(GL_TRIANGLES, GLsizei(n / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        s.quadIndexBuffer->MarkUsed();
        primitives = n / 2;
    } else {
        primitives = DrawImmediateArraysGLES(s.immediate.type, n);
    }
    if (primitives >= 0) {
        GfxDeviceStats& stats = GetFrameStatsCurrent();
        stats.AddDrawTime(GetGfxStatsAbsoluteTime() - start);
        stats.AddDrawCall(primitives, n);
    }
    if (vertexBuffer) {
        vertexBuffer->MarkUsed();
        vertexBuffer->Release();
    }
    s.immediate.vertices.Clear();
}
