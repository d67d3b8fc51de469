#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"

using gl::GL;

namespace {

// Generated level-300 shaders and programs, per key.
struct FixedFunctionCachesGLES30 {
    std::map<FixedFunctionStateGLES, GLuint, FixedFunctionVertexKeyLess> vertexShaders;
    std::map<FixedFunctionStateGLES, GLuint, FixedFunctionFragmentKeyLess> fragmentShaders;
    std::map<FixedFunctionStateGLES, FixedFunctionProgramGLES*, FixedFunctionProgramKeyLess> programs;
};

FixedFunctionCachesGLES30& Caches() {
    static FixedFunctionCachesGLES30 caches;
    return caches;
}

struct CombinerSetGLES30 {
    int count = 0;
    const TextureCombinerStage* stages = nullptr;
};

constexpr int kImmediateClientLimitBytes = 2048;
constexpr int kQuadBatchQuads = 512;

int64_t HostClock() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Vector4f ToVector(const float c[4]) { return Vector4f(c[0], c[1], c[2], c[3]); }

Matrix4x4f InverseOrIdentity(const Matrix4x4f& m) {
    Matrix4x4f out;
    if (!m.InvertAffine(out)) out.SetIdentity();
    return out;
}

void ScaleUpperColumns(Matrix4x4f& m, float scale) {
    for (int i = 0; i < 12; ++i) m[i] *= scale;
}

void SetMaskBit(uint32_t& mask, int bit, bool on) { mask = on ? (mask | (1u << bit)) : (mask & ~(1u << bit)); }

}  // namespace

void DeleteFixedFunctionProgramCacheGLES30(bool deleteGLObjects) {
    FixedFunctionCachesGLES30& c = Caches();
    for (auto& [key, program] : c.programs) {
        if (!deleteGLObjects) program->ForgetGLObjects();
        ORVAN_DELETE(program, kMemShader);
    }
    for (auto& entry : c.vertexShaders)
        if (deleteGLObjects && entry.second) GL().DeleteShader(entry.second);
    for (auto& entry : c.fragmentShaders)
        if (deleteGLObjects && entry.second) GL().DeleteShader(entry.second);
    c.programs.clear();
    c.vertexShaders.clear();
    c.fragmentShaders.clear();
}

size_t GfxDeviceGLES30::GetFixedFunctionProgramCount() const { return Caches().programs.size(); }

// --- Fixed-function values

void GfxDeviceGLES30::SetFFLighting(bool on, bool separateSpecular, int colorMaterial) {
    SetFFLightingGLES(m_State, on, separateSpecular, colorMaterial);
}

void GfxDeviceGLES30::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess) {
    SetMaterialGLES(m_State, ambient, diffuse, specular, emissive, shininess);
}

void GfxDeviceGLES30::SetColor(const float color[4]) {
    std::copy(color, color + 4, m_State.constantColor);
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES30::DisableLights(int startLight) { DisableLightsGLES(m_State, GetBuiltinParamValues(), startLight); }
void GfxDeviceGLES30::SetLight(int light, const GfxVertexLight& data) {
    SetLightGLES(m_State, GetBuiltinParamValues(), light, data);
}
void GfxDeviceGLES30::SetAmbient(const float ambient[4]) { SetAmbientGLES(m_State, GetBuiltinParamValues(), ambient); }
void GfxDeviceGLES30::EnableFog(const GfxFogParams& fog) { EnableFogGLES(fog); }
void GfxDeviceGLES30::DisableFog() { DisableFogGLES(); }

// --- Combiners and texture transforms

TextureCombinersHandle GfxDeviceGLES30::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                               const ShaderPropertySource*) {
    TextureCombinersHandle handle;
    if (count + 3 >= GetGraphicsCaps().maxVertexAttribs) return handle;
    CombinerSetGLES30* set = ORVAN_NEW(CombinerSetGLES30, kMemGfxDevice);
    set->count = count;
    set->stages = stages;
    handle.object = set;
    return handle;
}

void GfxDeviceGLES30::DeleteTextureCombiners(TextureCombinersHandle& combiners) {
    ORVAN_DELETE(static_cast<CombinerSetGLES30*>(combiners.object), kMemGfxDevice);
    combiners.object = nullptr;
}

void GfxDeviceGLES30::SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource* props) {
    const auto* set = static_cast<const CombinerSetGLES30*>(combiners.object);
    if (!set) return;
    const int count = std::clamp(set->count, 0, GetGraphicsCaps().combinerUnitLimit);
    DynamicArray<TexEnvData> textures(kMemTempAlloc);
    DynamicArray<Vector4f> colors(kMemTempAlloc);
    ResolveTextureCombinerStagesGLES(count, set->stages, props, textures, colors);
    SetTextureCombinersThreadable(combiners, textures.data(), colors.data());
}

void GfxDeviceGLES30::SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                                    const Vector4f* colors) {
    const auto* set = static_cast<const CombinerSetGLES30*>(combiners.object);
    if (!set) return;
    const int limit = std::min(GetGraphicsCaps().combinerUnitLimit, int(DeviceStateGLES30::kTextureUnitCount));
    const int n = std::clamp(set->count, 0, limit);
    m_State.unitsInUse = n;
    for (int i = 0; i < n; ++i) {
        const TexEnvData& t = textures[i];
        const auto dim = TextureDimension(t.GetDimension());
        SetTexture(kShaderFragment, i, i, t.textureID, dim, t.mipBias);
        if (i < 8) SetTextureTransform(i, dim, t.GetTexGen(), t.IsIdentityMatrix(), t.matrix.GetPtr());
        TextureUnitStateGLES& u = m_State.textures[i];
        std::memcpy(u.color, &colors[i].x, sizeof(u.color));
        u.colorCombiner = set->stages[i].colorCombiner;
        u.alphaCombiner = set->stages[i].alphaCombiner;
    }
    for (int i = n; i < limit; ++i) {
        SetMaskBit(m_State.texGenPositionMask, i, false);
        SetMaskBit(m_State.texGenNormalMask, i, false);
    }
    m_State.program = nullptr;
    ActivateTextureUnit(0);
}

void GfxDeviceGLES30::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                          const float matrix[16]) {
    SetTextureTransformGLES(m_State, unit, dim, texGen, identity, matrix);
}

bool GfxDeviceGLES30::UnitNeedsTextureMatrix(int unit) const {
    return unit >= 0 && unit < m_State.unitsInUse && !m_State.program && m_State.textures[unit].texGenFromPosition;
}
bool GfxDeviceGLES30::UnitNeedsTexGen(int unit) const {
    return unit >= 0 && unit < m_State.unitsInUse && !m_State.program && m_State.textures[unit].texGenFromNormal;
}
bool GfxDeviceGLES30::AnyUnitNeedsTextureMatrix() const { return !m_State.program && m_State.texGenPositionMask; }
bool GfxDeviceGLES30::AnyUnitNeedsTexGen() const { return !m_State.program && m_State.texGenNormalMask; }

// --- Programs

void GfxDeviceGLES30::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                           const GpuProgramParameters* const params[kShaderTypeCount],
                                           const uint8_t* const paramsBuffer[kShaderTypeCount]) {
    const int stage = programs[kShaderVertex] ? kShaderVertex : kShaderFragment;
    GpuProgram* program = programs[stage];
    m_State.program = nullptr;
    m_State.programParams = nullptr;
    m_State.programValues.Clear();
    if (!program || program->GetImplType() != 6 || !params[stage]) return;
    m_State.program = static_cast<GlslGpuProgramGLES*>(program);
    m_State.programParams = params[stage];
    const size_t size = size_t(std::max(params[stage]->GetValuesSize(), 0));
    m_State.programValues.Resize(size);
    if (size && paramsBuffer[stage]) std::memcpy(m_State.programValues.data(), paramsBuffer[stage], size);
}

void GfxDeviceGLES30::PrepareProgramFogVariant(GpuProgram& program, int fogMode) {
    if (program.GetImplType() != 6 || !m_State.programParams) return;
    static_cast<GlslGpuProgramGLES&>(program).PrepareProgramFogVariant(
        std::max(fogMode, 0), const_cast<GpuProgramParameters&>(*m_State.programParams));
}

void GfxDeviceGLES30::PrepareFixedFunction() {
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetVectorParam(kShaderVecFFColor, ToVector(m_State.constantColor));
    for (int i = 0; i < std::min(m_State.unitsInUse, 8); ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, ToVector(m_State.textures[i].color));

    const FixedFunctionInputsGLES inputs = GetFixedFunctionInputsGLES(m_State);
    FixedFunctionStateGLES key;
    FillFixedFunctionStateGLES(inputs, GetGLESSharedState().fog.fogMode, key);

    FixedFunctionCachesGLES30& caches = Caches();
    FixedFunctionProgramGLES*& program = caches.programs[key];
    if (!program) {
        GLuint& vs = caches.vertexShaders[key];
        if (!vs) {
            vs = GL().CreateShader(GL_VERTEX_SHADER);
            CompileGLSLShader(vs, kGLSLVertexShader, GenerateFixedFunctionVertexShaderGLES(key, 300));
        }
        GLuint& fs = caches.fragmentShaders[key];
        if (!fs) {
            fs = GL().CreateShader(GL_FRAGMENT_SHADER);
            CompileGLSLShader(fs, kGLSLFragmentShader, GenerateFixedFunctionFragmentShaderGLES(key, 300));
        }
        program = ORVAN_NEW(FixedFunctionProgramGLES, kMemShader, vs, fs);
    }
    program->Apply(values.GetValueTable(), &m_ConstantBuffers);
    UploadBuiltinMatrices(program->GetParams());
}

void GfxDeviceGLES30::UploadBuiltinMatrices(const GpuProgramParameters& params) {
    const BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    const Matrix4x4f& world = m_State.worldMatrix;
    const float inverseScale = values.GetInstanceVectorParam(kShaderInstanceVecScale).w;
    const bool scaleNormals = m_State.normalization == 1;
    // A matrix of a uniform block goes to the block's shadow copy, uploaded
    // with the block; a plain uniform is set at once.
    auto put = [&](int slot, const float* data, int floats) {
        const GpuProgramParameters::BuiltinSlot& s = params.GetBuiltinSlot(slot);
        if (s.location < 0) return;
        if (s.cbID >= 0) {
            for (const GpuProgramParameters::ConstantBuffer& cb : params.GetConstantBuffers()) {
                if (cb.m_Name != s.cbID) continue;
                const int index = m_ConstantBuffers.FindAndBind(cb.m_Name, cb.m_BindIndex, cb.m_Size);
                if (index >= 0) m_ConstantBuffers.SetConstant(index, s.location, data, 4 * floats);
                break;
            }
            return;
        }
        if (floats == 9)
            GL().UniformMatrix3fv(s.location, 1, GL_FALSE, data);
        else
            GL().UniformMatrix4fv(s.location, 1, GL_FALSE, data);
    };
    auto wanted = [&](int slot) { return params.GetBuiltinSlot(slot).location >= 0; };

    put(kShaderInstanceMatMVP, (m_State.projectionMatrix * worldView).GetPtr(), 16);
    put(kShaderInstanceMatMV, worldView.GetPtr(), 16);
    if (wanted(kShaderInstanceMatTransMV)) {
        Matrix4x4f t = worldView;
        put(kShaderInstanceMatTransMV, t.Transpose().GetPtr(), 16);
    }
    if (wanted(kShaderInstanceMatInvTransMV)) {
        Matrix4x4f inverse = InverseOrIdentity(worldView);
        if (scaleNormals) ScaleUpperColumns(inverse, inverseScale);
        put(kShaderInstanceMatInvTransMV, inverse.Transpose().GetPtr(), 16);
    }
    put(kShaderInstanceMatM, world.GetPtr(), 16);
    if (wanted(kShaderInstanceMatInvM)) {
        Matrix4x4f inverse = InverseOrIdentity(world);
        if (scaleNormals) ScaleUpperColumns(inverse, inverseScale);
        put(kShaderInstanceMatInvM, inverse.GetPtr(), 16);
    }
    if (wanted(kShaderInstanceMatNormalMatrix)) {
        float n[9] = {worldView[0], worldView[1], worldView[2], worldView[4], worldView[5],
                      worldView[6], worldView[8], worldView[9], worldView[10]};
        if (scaleNormals)
            for (float& v : n) v *= inverseScale;
        put(kShaderInstanceMatNormalMatrix, n, 9);
    }
    const GpuProgramParameters::BuiltinSlot& scale = params.GetBuiltinSlot(GpuProgramParameters::kBuiltinSlotScale);
    if (scale.location >= 0 && scale.cbID < 0) {
        const Vector4f& v = values.GetInstanceVectorParam(kShaderInstanceVecScale);
        switch (scale.cols) {
            case 1: GL().Uniform1fv(scale.location, 1, &v.x); break;
            case 2: GL().Uniform2fv(scale.location, 1, &v.x); break;
            case 3: GL().Uniform3fv(scale.location, 1, &v.x); break;
            default: GL().Uniform4fv(scale.location, 1, &v.x); break;
        }
    }
    for (int unit = 0; unit < 8; ++unit) {
        if (!wanted(kShaderInstanceMatTexture0 + unit)) continue;
        Matrix4x4f m;
        m.SetIdentity();
        if (unit < m_State.unitsInUse) m = CalculateTextureMatrixGLES(m_State.textures[unit], worldView, world);
        put(kShaderInstanceMatTexture0 + unit, m.GetPtr(), 16);
    }
}

void GfxDeviceGLES30::BeforeDrawCall() {
    UpdateWorldViewMatrixGLES(m_State, GetBuiltinParamValues());
    SetFixedFunctionDrawValuesGLES(m_State, GetGLESSharedState().fog, GetBuiltinParamValues());

    if (m_State.program) {
        GpuProgramParameters& params = const_cast<GpuProgramParameters&>(*m_State.programParams);
        ApplyGpuProgramGLES(*m_State.program, params,
                            m_State.programValues.empty() ? nullptr : m_State.programValues.data(), &m_ConstantBuffers);
        UploadBuiltinMatrices(params);
    } else {
        PrepareFixedFunction();
    }
    m_ConstantBuffers.Update();
}

// --- Immediate mode

void GfxDeviceGLES30::ImmediateBegin(GfxPrimitiveType type) {
    m_State.immediateType = type;
    m_State.immediateVertices.Clear();
}

void GfxDeviceGLES30::ImmediateVertex(float x, float y, float z) {
    // The shared quad index buffer covers 512 quads: longer quad batches are
    // drawn in parts rather than reading past its end.
    if (m_State.immediateType == kPrimitiveQuads && m_State.immediateVertices.size() >= size_t(4 * kQuadBatchQuads)) {
        ImmediateEnd();
        ImmediateBegin(kPrimitiveQuads);
    }
    ImmediateVertexGLES30& v = m_State.immediateCurrent;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    m_State.immediateVertices.push_back(v);
}

void GfxDeviceGLES30::ImmediateNormal(float x, float y, float z) {
    float* n = m_State.immediateCurrent.normal;
    n[0] = x;
    n[1] = y;
    n[2] = z;
}

void GfxDeviceGLES30::ImmediateColor(float r, float g, float b, float a) {
    auto pack = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f); };
    uint8_t* c = m_State.immediateCurrent.color;
    c[0] = pack(r);
    c[1] = pack(g);
    c[2] = pack(b);
    c[3] = pack(a);
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z) {
    const int units = std::clamp(GetGraphicsCaps().texCoordSetLimit, 0, int(ImmediateVertexGLES30::kTexCoordCount));
    for (int i = 0; i < units; ++i) {
        float* t = m_State.immediateCurrent.texCoords[i];
        t[0] = x;
        t[1] = y;
        t[2] = z;
    }
}

void GfxDeviceGLES30::ImmediateTexCoord(int unit, float x, float y, float z) {
    if (unit < 0 || unit > 7) {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    float* t = m_State.immediateCurrent.texCoords[unit];
    t[0] = x;
    t[1] = y;
    t[2] = z;
}

void GfxDeviceGLES30::ImmediateEnd() {
    DeviceStateGLES30& s = m_State;
    const int n = int(s.immediateVertices.size());
    if (n == 0) return;
    const int bytes = n * int(sizeof(ImmediateVertexGLES30));
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    DataBufferGLES30* vertexBuffer = nullptr;
    if (bytes >= kImmediateClientLimitBytes) {
        vertexBuffer = pool.AcquireBuffer(bytes, kDataBufferDynamicVertex);
        vertexBuffer->Upload(0, bytes, s.immediateVertices.data());
    }
    const bool quads = s.immediateType == kPrimitiveQuads;
    if (quads && !s.quadIndexBuffer) {
        uint16_t indices[kQuadBatchQuads * 6];
        for (int q = 0; q < kQuadBatchQuads; ++q) {
            const uint16_t v = uint16_t(4 * q);
            const uint16_t quad[6] = {uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), v};
            std::memcpy(indices + 6 * q, quad, sizeof(quad));
        }
        s.quadIndexBuffer = pool.AcquireBuffer(DeviceStateGLES30::kQuadIndexBufferBytes, kDataBufferStaticIndex);
        s.quadIndexBuffer->Upload(0, DeviceStateGLES30::kQuadIndexBufferBytes, indices);
    }

    const uint8_t* base = vertexBuffer ? nullptr : reinterpret_cast<const uint8_t*>(s.immediateVertices.data());
    const uint32_t name = vertexBuffer ? vertexBuffer->GetName() : 0;
    const int stride = int(sizeof(ImmediateVertexGLES30));
    VertexAttribLayoutGLES30 layout;
    layout.Set(0, VertexAttribLayoutGLES30::kTypeFloat, 3, stride, base + 0, name);
    layout.Set(2, VertexAttribLayoutGLES30::kTypeFloat, 3, stride, base + 12, name);
    layout.Set(1, VertexAttribLayoutGLES30::kTypeUnsignedByte, 4, stride, base + 24, name);
    const int limit = GetGraphicsCaps().maxVertexAttribs;
    for (int k = 0; k < 8 && 3 + k < limit; ++k)
        layout.Set(3 + k, VertexAttribLayoutGLES30::kTypeFloat, 3, stride, base + 28 + 12 * k, name);

    SetCurrentPrimitiveType(s.immediateType);
    SetPerVertexColor(true);
    BeforeDrawCall();
    ApplyAttribLayoutGLES30(layout);

    int primitives = -1;
    const int64_t start = HostClock();
    switch (s.immediateType) {
        case kPrimitiveTriangles:
            GL().DrawArrays(GL_TRIANGLES, 0, n);
            primitives = n / 3;
            break;
        case kPrimitiveTriangleStrip:
            GL().DrawArrays(GL_TRIANGLE_STRIP, 0, n);
            primitives = n - 2;
            break;
        case kPrimitiveQuads:
            GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIndexBuffer->GetName());
            GL().DrawElements(GL_TRIANGLES, GLsizei(n / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
            GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            s.quadIndexBuffer->MarkUsed();
            primitives = n / 2;
            break;
        case kPrimitiveLines:
            GL().DrawArrays(GL_LINES, 0, n);
            primitives = n / 2;
            break;
        default: break;
    }
    if (primitives >= 0) {
        GfxDeviceStats& stats = GetFrameStatsCurrent();
        stats.AddDrawTime(HostClock() - start);
        stats.AddDrawCall(primitives, n);
    }
    if (vertexBuffer) {
        vertexBuffer->MarkUsed();
        vertexBuffer->Release();
    }
    s.immediateVertices.Clear();
}
