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
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/VertexBuffersGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"

using gl::GL;

namespace {

// The generated shaders and programs, per key, for the life of the device.
struct FixedFunctionCaches {
    std::map<FixedFunctionStateGLES, GLuint, FixedFunctionVertexKeyLess> vertexShaders;
    std::map<FixedFunctionStateGLES, GLuint, FixedFunctionFragmentKeyLess> fragmentShaders;
    std::map<FixedFunctionStateGLES, FixedFunctionProgramGLES*, FixedFunctionProgramKeyLess> programs;
};

FixedFunctionCaches& GetFixedFunctionCaches() {
    static FixedFunctionCaches caches;
    return caches;
}

// A combiner set: the stage count and the caller's stage descriptions.
struct TextureCombinersGLES20 {
    int count = 0;
    const TextureCombinerStage* stages = nullptr;
};

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Vector4f ToVector(const float c[4]) { return Vector4f(c[0], c[1], c[2], c[3]); }

void ScaleFirstColumns(Matrix4x4f& m, float scale) {
    for (int i = 0; i < 12; ++i) m[i] *= scale;
}

Matrix4x4f AffineInverse(const Matrix4x4f& m) {
    Matrix4x4f out;
    if (!m.InvertAffine(out)) out.SetIdentity();
    return out;
}

}  // namespace

size_t GfxDeviceGLES20::GetFixedFunctionProgramCount() const { return GetFixedFunctionCaches().programs.size(); }

void GfxDeviceGLES20::ClearFixedFunctionCaches(bool deleteGLObjects) {
    FixedFunctionCaches& c = GetFixedFunctionCaches();
    for (auto& entry : c.programs) {
        // After a context loss the names are dead: nothing to delete.
        if (!deleteGLObjects) entry.second->ForgetGLObjects();
        ORVAN_DELETE(entry.second, kMemShader);
    }
    if (deleteGLObjects) {
        for (auto& entry : c.vertexShaders)
            if (entry.second) GL().DeleteShader(entry.second);
        for (auto& entry : c.fragmentShaders)
            if (entry.second) GL().DeleteShader(entry.second);
    }
    c.programs.clear();
    c.vertexShaders.clear();
    c.fragmentShaders.clear();
}

// --- Fixed-function values

void GfxDeviceGLES20::SetFFLighting(bool on, bool separateSpecular, int colorMaterial) {
    SetFFLightingGLES(m_State, on, separateSpecular, colorMaterial);
}

void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess) {
    SetMaterialGLES(m_State, ambient, diffuse, specular, emissive, shininess);
}

void GfxDeviceGLES20::SetColor(const float color[4]) {
    std::memcpy(m_State.constantColor, color, sizeof(m_State.constantColor));
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::DisableLights(int startLight) { DisableLightsGLES(m_State, GetBuiltinParamValues(), startLight); }
void GfxDeviceGLES20::SetLight(int light, const GfxVertexLight& data) {
    SetLightGLES(m_State, GetBuiltinParamValues(), light, data);
}
void GfxDeviceGLES20::SetAmbient(const float ambient[4]) { SetAmbientGLES(m_State, GetBuiltinParamValues(), ambient); }
void GfxDeviceGLES20::EnableFog(const GfxFogParams& fog) { EnableFogGLES(fog); }
void GfxDeviceGLES20::DisableFog() { DisableFogGLES(); }

// --- Texture combiners and transforms

TextureCombinersHandle GfxDeviceGLES20::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                               const ShaderPropertySource*) {
    TextureCombinersHandle handle;
    if (count + 3 >= GetGraphicsCaps().maxVertexAttribs) return handle;
    TextureCombinersGLES20* set = ORVAN_NEW(TextureCombinersGLES20, kMemGfxDevice);
    set->count = count;
    set->stages = stages;
    handle.object = set;
    return handle;
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombinersHandle& combiners) {
    ORVAN_DELETE(static_cast<TextureCombinersGLES20*>(combiners.object), kMemGfxDevice);
    combiners.object = nullptr;
}

void GfxDeviceGLES20::SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource* props) {
    const TextureCombinersGLES20* set = static_cast<const TextureCombinersGLES20*>(combiners.object);
    if (!set) return;
    const int count = std::clamp(set->count, 0, GetGraphicsCaps().combinerUnitLimit);
    DynamicArray<TexEnvData> textures(kMemTempAlloc);
    DynamicArray<Vector4f> colors(kMemTempAlloc);
    ResolveTextureCombinerStagesGLES(count, set->stages, props, textures, colors);
    SetTextureCombinersThreadable(combiners, textures.data(), colors.data());
}

void GfxDeviceGLES20::SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                                    const Vector4f* colors) {
    const TextureCombinersGLES20* set = static_cast<const TextureCombinersGLES20*>(combiners.object);
    if (!set) return;
    const int limit = std::min(GetGraphicsCaps().combinerUnitLimit, int(DeviceStateGLES20::kTextureUnitCount));
    const int n = std::clamp(set->count, 0, limit);
    m_State.unitsInUse = n;
    for (int i = 0; i < n; ++i) {
        const TexEnvData& t = textures[i];
        SetTexture(kShaderFragment, i, i, t.textureID, TextureDimension(t.GetDimension()), t.mipBias);
        if (i < 8) SetTextureTransform(i, TextureDimension(t.GetDimension()), t.GetTexGen(), t.IsIdentityMatrix(), t.matrix.GetPtr());
        TextureUnitStateGLES& u = m_State.textures[i];
        std::memcpy(u.color, &colors[i].x, sizeof(u.color));
        u.colorCombiner = set->stages[i].colorCombiner;
        u.alphaCombiner = set->stages[i].alphaCombiner;
    }
    for (int i = n; i < limit; ++i) {
        m_State.texGenPositionMask &= ~(1u << i);
        m_State.texGenNormalMask &= ~(1u << i);
    }
    m_State.program = nullptr;
    if (m_State.activeTextureUnit != 0) {
        GL().ActiveTexture(GL_TEXTURE0);
        m_State.activeTextureUnit = 0;
    }
}

void GfxDeviceGLES20::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                          const float matrix[16]) {
    SetTextureTransformGLES(m_State, unit, dim, texGen, identity, matrix);
}

bool GfxDeviceGLES20::UnitNeedsTextureMatrix(int unit) const {
    return unit >= 0 && unit < m_State.unitsInUse && !m_State.program && m_State.textures[unit].texGenFromPosition;
}

bool GfxDeviceGLES20::UnitNeedsTexGen(int unit) const {
    return unit >= 0 && unit < m_State.unitsInUse && !m_State.program && m_State.textures[unit].texGenFromNormal;
}

bool GfxDeviceGLES20::AnyUnitNeedsTextureMatrix() const { return m_State.texGenPositionMask != 0 && !m_State.program; }
bool GfxDeviceGLES20::AnyUnitNeedsTexGen() const { return m_State.texGenNormalMask != 0 && !m_State.program; }

// --- Programs

bool GfxDeviceGLES20::IsShaderActive(ShaderType) const { return m_State.program != nullptr; }

void GfxDeviceGLES20::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                           const GpuProgramParameters* const params[kShaderTypeCount],
                                           const uint8_t* const paramsBuffer[kShaderTypeCount]) {
    int stage = kShaderVertex;
    GpuProgram* program = programs[kShaderVertex];
    if (!program) {
        stage = kShaderFragment;
        program = programs[kShaderFragment];
    }
    if (program && program->GetImplType() == 6 && params[stage]) {
        m_State.program = static_cast<GlslGpuProgramGLES*>(program);
        m_State.programParams = params[stage];
        const size_t size = size_t(std::max(params[stage]->GetValuesSize(), 0));
        m_State.programValues.Resize(size);
        if (size && paramsBuffer[stage]) std::memcpy(m_State.programValues.data(), paramsBuffer[stage], size);
        return;
    }
    m_State.program = nullptr;
    m_State.programParams = nullptr;
    m_State.programValues.Clear();
}

void GfxDeviceGLES20::PrepareProgramFogVariant(GpuProgram& program, int fogMode) {
    if (program.GetImplType() != 6 || !m_State.programParams) return;
    // The variant's own parameter set is the one the caller binds with it.
    static_cast<GlslGpuProgramGLES&>(program).PrepareProgramFogVariant(
        fogMode < 0 ? 0 : fogMode, const_cast<GpuProgramParameters&>(*m_State.programParams));
}

void GfxDeviceGLES20::PrepareFixedFunction(int& fogVariant) {
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetVectorParam(kShaderVecFFColor, ToVector(m_State.constantColor));
    const int units = std::min(m_State.unitsInUse, 8);
    for (int i = 0; i < units; ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, ToVector(m_State.textures[i].color));

    const int fogMode = GetGLESSharedState().fog.fogMode;
    const FixedFunctionInputsGLES inputs = GetFixedFunctionInputsGLES(m_State);
    FixedFunctionStateGLES key;
    FillFixedFunctionStateGLES(inputs, fogMode, key);
    fogVariant = key.fogMode;

    FixedFunctionCaches& caches = GetFixedFunctionCaches();
    auto found = caches.programs.find(key);
    FixedFunctionProgramGLES* program = found != caches.programs.end() ? found->second : nullptr;
    if (!program) {
        GLuint& vs = caches.vertexShaders[key];
        if (!vs) {
            vs = GL().CreateShader(GL_VERTEX_SHADER);
            CompileGLSLShader(vs, kGLSLVertexShader, GenerateFixedFunctionVertexShaderGLES(key, 200));
        }
        GLuint& fs = caches.fragmentShaders[key];
        if (!fs) {
            fs = GL().CreateShader(GL_FRAGMENT_SHADER);
            CompileGLSLShader(fs, kGLSLFragmentShader, GenerateFixedFunctionFragmentShaderGLES(key, 200));
        }
        program = ORVAN_NEW(FixedFunctionProgramGLES, kMemShader, vs, fs);
        caches.programs[key] = program;
    }
    program->Apply(values.GetValueTable(), &m_ConstantBuffers);
    UploadBuiltinMatrices(program->GetParams());
}

void GfxDeviceGLES20::UploadBuiltinMatrices(const GpuProgramParameters& params) {
    const BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    const Matrix4x4f& world = m_State.worldMatrix;
    const float inverseScale = values.GetInstanceVectorParam(kShaderInstanceVecScale).w;
    const bool scaleNormals = m_State.normalization == 1;
    auto upload = [&](int slot, const Matrix4x4f& m) {
        const int location = params.GetBuiltinSlot(slot).location;
        if (location >= 0) GL().UniformMatrix4fv(location, 1, GL_FALSE, m.GetPtr());
    };
    upload(kShaderInstanceMatMVP, m_State.projectionMatrix * worldView);
    upload(kShaderInstanceMatMV, worldView);
    if (params.GetBuiltinSlot(kShaderInstanceMatTransMV).location >= 0) {
        Matrix4x4f t = worldView;
        upload(kShaderInstanceMatTransMV, t.Transpose());
    }
    if (params.GetBuiltinSlot(kShaderInstanceMatInvTransMV).location >= 0) {
        Matrix4x4f inverse = AffineInverse(worldView);
        if (scaleNormals) ScaleFirstColumns(inverse, inverseScale);
        upload(kShaderInstanceMatInvTransMV, inverse.Transpose());
    }
    upload(kShaderInstanceMatM, world);
    if (params.GetBuiltinSlot(kShaderInstanceMatInvM).location >= 0) {
        Matrix4x4f inverse = AffineInverse(world);
        if (scaleNormals) ScaleFirstColumns(inverse, inverseScale);
        upload(kShaderInstanceMatInvM, inverse);
    }
    const int normalLocation = params.GetBuiltinSlot(kShaderInstanceMatNormalMatrix).location;
    if (normalLocation >= 0) {
        float n[9] = {worldView[0], worldView[1], worldView[2], worldView[4], worldView[5],
                      worldView[6], worldView[8], worldView[9], worldView[10]};
        if (scaleNormals)
            for (float& v : n) v *= inverseScale;
        GL().UniformMatrix3fv(normalLocation, 1, GL_FALSE, n);
    }
    const GpuProgramParameters::BuiltinSlot& scaleSlot = params.GetBuiltinSlot(GpuProgramParameters::kBuiltinSlotScale);
    if (scaleSlot.location >= 0) {
        const Vector4f& s = values.GetInstanceVectorParam(kShaderInstanceVecScale);
        switch (scaleSlot.cols) {
            case 1: GL().Uniform1fv(scaleSlot.location, 1, &s.x); break;
            case 2: GL().Uniform2fv(scaleSlot.location, 1, &s.x); break;
            case 3: GL().Uniform3fv(scaleSlot.location, 1, &s.x); break;
            default: GL().Uniform4fv(scaleSlot.location, 1, &s.x); break;
        }
    }
    for (int unit = 0; unit < 8; ++unit) {
        const int location = params.GetBuiltinSlot(kShaderInstanceMatTexture0 + unit).location;
        if (location < 0) continue;
        Matrix4x4f m;
        m.SetIdentity();
        if (unit < m_State.unitsInUse) m = CalculateTextureMatrixGLES(m_State.textures[unit], worldView, world);
        GL().UniformMatrix4fv(location, 1, GL_FALSE, m.GetPtr());
    }
}

void GfxDeviceGLES20::BeforeDrawCall() {
    ApplyPendingRenderTargets();
    if (m_State.matrixDirty & (DeviceStateGLES20::kDirtyWorld | DeviceStateGLES20::kDirtyView)) {
        m_State.worldViewMatrix = GetBuiltinParamValues().GetMatrixParam(kShaderMatView) * m_State.worldMatrix;
        m_State.matrixDirty &= ~(DeviceStateGLES20::kDirtyWorld | DeviceStateGLES20::kDirtyView);
    }
    SetFixedFunctionDrawValuesGLES(m_State, GetGLESSharedState().fog, GetBuiltinParamValues());

    if (m_State.program) {
        GpuProgramParameters& params = const_cast<GpuProgramParameters&>(*m_State.programParams);
        ApplyGpuProgramGLES(*m_State.program, params, m_State.programValues.empty() ? nullptr : m_State.programValues.data());
        UploadBuiltinMatrices(params);
        return;
    }
    int fogVariant = 0;
    PrepareFixedFunction(fogVariant);
}

// --- Immediate mode

ImmediateModeGLES20::ImmediateModeGLES20() {
    for (int q = 0; q < kQuadIndexCount / 6; ++q) {
        uint16_t* out = quadIndices + 6 * q;
        const uint16_t base = uint16_t(4 * q);
        out[0] = uint16_t(base + 1);
        out[1] = uint16_t(base + 2);
        out[2] = base;
        out[3] = uint16_t(base + 2);
        out[4] = uint16_t(base + 3);
        out[5] = base;
    }
}

DeviceStateGLES20::DeviceStateGLES20() {
    worldMatrix.SetIdentity();
    projectionMatrix.SetIdentity();
    worldViewMatrix.SetIdentity();
}

void GfxDeviceGLES20::ImmediateBegin(GfxPrimitiveType type) {
    m_State.immediate.type = type;
    m_State.immediate.vertices.Clear();
}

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

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z) {
    float* n = m_State.immediate.current.normal;
    n[0] = x;
    n[1] = y;
    n[2] = z;
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a) {
    auto pack = [](float v) -> uint8_t { return v < 0.f ? 0 : (v > 1.f ? 255 : uint8_t(v * 255.f)); };
    uint8_t* c = m_State.immediate.current.color;
    c[0] = pack(r);
    c[1] = pack(g);
    c[2] = pack(b);
    c[3] = pack(a);
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z) {
    for (float* t : m_State.immediate.current.texCoords) {
        t[0] = x;
        t[1] = y;
        t[2] = z;
    }
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z) {
    if (unit < 0 || unit > 7) {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    float* t = m_State.immediate.current.texCoords[unit];
    t[0] = x;
    t[1] = y;
    t[2] = z;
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

    const int64_t start = Now();
    int primitives = -1;
    switch (im.type) {
        case kPrimitiveTriangles:
            GL().DrawArrays(GL_TRIANGLES, 0, n);
            primitives = n / 3;
            break;
        case kPrimitiveTriangleStrip:
            GL().DrawArrays(GL_TRIANGLE_STRIP, 0, n);
            primitives = std::max(n - 2, 0);
            break;
        case kPrimitiveQuads:
            GL().DrawElements(GL_TRIANGLES, (n / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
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
        stats.AddDrawTime(Now() - start);
        stats.AddDrawCall(primitives, n);
    }
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
    GL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexArraysGLES20();
    im.vertices.Clear();
}
