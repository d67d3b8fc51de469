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
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/VertexBuffersGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {

// The generated level-200 shaders and programs, for the life of the process.
FixedFunctionProgramCacheGLES& GetFixedFunctionCaches() {
    static FixedFunctionProgramCacheGLES caches(200);
    return caches;
}

}  // namespace

size_t GfxDeviceGLES20::GetFixedFunctionProgramCount() const { return GetFixedFunctionCaches().GetProgramCount(); }

void GfxDeviceGLES20::ClearFixedFunctionCaches(bool deleteGLObjects) {
    GetFixedFunctionCaches().Clear(deleteGLObjects);
}

void GfxDeviceGLES20::BeforeDrawCall() {
    ApplyPendingRenderTargets();
    UpdateWorldViewMatrixGLES(m_State, GetBuiltinParamValues());
    SetFixedFunctionDrawValuesGLES(m_State, GetGLESSharedState().fog, GetBuiltinParamValues());

    if (m_State.program) {
        GpuProgramParameters& params = const_cast<GpuProgramParameters&>(*m_State.programParams);
        const int variant = ApplyGpuProgramGLES(*m_State.program, params,
                                                m_State.programValues.empty() ? nullptr : m_State.programValues.data());
        if (!m_MaterialProperties.empty()) {
            ApplyMaterialPropertiesGLES(*m_State.program, variant, params, m_MaterialProperties.data(),
                                        m_MaterialProperties.size(), m_MaterialPropertyValues.data(),
                                        m_MaterialPropertyValues.size());
            ClearMaterialProperties();
        }
        UploadBuiltinMatrices(params);
        return;
    }
    PrepareFixedFunction(GetFixedFunctionCaches());
}

// --- Immediate mode

ImmediateModeGLES20::ImmediateModeGLES20() { FillQuadTriangleIndices(quadIndices, kQuadIndexCount / 6); }

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z) {
    ImmediateModeGLES20& im = m_State.immediate;
    const size_t count = im.vertices.size();
    if (count >= ImmediateModeGLES20::kFlushVertexCount) {
        const bool cut = im.type == kPrimitiveTriangles ? count % 3 == 0 : count % 4 == 0;
        if (cut) {
            const int type = im.type;
            ImmediateEnd();
            ImmediateBegin(GfxPrimitiveType(type));
        }
    }
    im.current.position[0] = x;
    im.current.position[1] = y;
    im.current.position[2] = z;
    im.vertices.push_back(im.current);
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z) {
    for (float* t : m_State.immediate.current.texCoords) {
        t[0] = x;
        t[1] = y;
        t[2] = z;
    }
}

void GfxDeviceGLES20::ImmediateEnd() {
    ImmediateModeGLES20& im = m_State.immediate;
    const int n = int(im.vertices.size());
    if (n == 0) return;
    DisableAllVertexArraysGLES20();
    DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(GetDynamicVBO());
    const size_t bytes = size_t(n) * sizeof(ImmediateVertexGLES20);
    uint8_t* space = static_cast<uint8_t*>(dynamic.AcquireVertexSpace(bytes));
    if (!space) {
        im.vertices.Clear();
        return;
    }
    std::memcpy(space, im.vertices.data(), bytes);
    const bool quads = im.type == kPrimitiveQuads;
    if (quads && !im.quadIndexBuffer) {
        GL().GenBuffers(1, &im.quadIndexBuffer);
        GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.quadIndexBuffer);
        GL().BufferData(GL_ELEMENT_ARRAY_BUFFER, ImmediateModeGLES20::kQuadIndexBufferBytes, im.quadIndices,
                        GL_STATIC_DRAW);
    }
    const GLuint buffer = dynamic.CommitVertexSpace(bytes);
    GL().BindBuffer(GL_ARRAY_BUFFER, buffer);
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads ? im.quadIndexBuffer : 0);
    const uint8_t* base = buffer ? nullptr : space;
    const GLsizei stride = GLsizei(sizeof(ImmediateVertexGLES20));
    GL().EnableVertexAttribArray(0);
    GL().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + 0);
    GL().EnableVertexAttribArray(2);
    GL().VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, base + 12);
    GL().EnableVertexAttribArray(1);
    GL().VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 24);
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int units = std::min(caps.combinerUnitLimit, 8);
    for (int i = 0; i < units; ++i) {
        if (3 + i >= caps.maxVertexAttribs) break;
        GL().EnableVertexAttribArray(GLuint(3 + i));
        GL().VertexAttribPointer(GLuint(3 + i), 3, GL_FLOAT, GL_FALSE, stride, base + 28 + 12 * i);
    }
    SetCurrentPrimitiveType(im.type);
    SetPerVertexColor(true);
    BeforeDrawCall();

    const int64_t start = GetGfxStatsAbsoluteTime();
    int primitives = -1;
    if (im.type == kPrimitiveQuads) {
        GL().DrawElements(GL_TRIANGLES, (n / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
        primitives = n / 2;
    } else {
        primitives = DrawImmediateArraysGLES(im.type, n);
    }
    if (primitives >= 0) {
        GfxDeviceStats& stats = GetFrameStatsCurrent();
        stats.AddDrawTime(GetGfxStatsAbsoluteTime() - start);
        stats.AddDrawCall(primitives, n);
    }
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexArraysGLES20();
    im.vertices.Clear();
}
