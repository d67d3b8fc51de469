#include "Runtime/Shaders/Tintwork/ShaderState.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "Runtime/Camera/Lighting/ShaderKeywords.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/Graphics/FogMode.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/Program.h"

namespace Tintwork {

bool gApplyStencilState = true;

namespace {

ParsedShader* s_ErrorShader = nullptr;
ErrorShaderReplacementFunction s_ScheduleReplacement = nullptr;

constexpr uint32_t kValuesHashSeed = 0x9747B28C;

// An ordinary property: one a sheet stores (not none, not built-in).
bool IsOrdinaryProperty(int id) { return id != -1 && (uint32_t(id) & 0xC0000000u) == 0; }

// Enumerations are stored as floats: truncated toward zero, then clamped.
int ResolveEnum(const ShaderFloatRef& v, const ShaderPropertySource& sheet, int lo, int hi) {
    const float f = ShaderState::Resolve(v, sheet);
    if (!(f == f)) return lo;  // NaN
    const double t = std::trunc(double(f));
    if (t < lo) return lo;
    if (t > hi) return hi;
    return int(t);
}

int ToInt(float f) {
    if (!(f == f)) return 0;
    const double t = std::trunc(double(f));
    if (t < -2147483648.0) return INT32_MIN;
    if (t > 2147483647.0) return INT32_MAX;
    return int(t);
}

// --- Values to the device: recorded as references while the device
// records, resolved against the sheet otherwise.

void SetFog(GfxDevice& device, int mode, const ShaderState& s, const ShaderPropertySource& sheet) {
    if (device.IsRecording()) {
        device.RecordEnableFog(mode, s.fogStart, s.fogEnd, s.fogDensity, s.fogColor, &sheet);
        return;
    }
    GfxFogParams fog;
    fog.fogMode = mode;
    fog.color = ShaderState::Resolve(s.fogColor, sheet);
    fog.start = ShaderState::Resolve(s.fogStart, sheet);
    fog.end = ShaderState::Resolve(s.fogEnd, sheet);
    fog.density = ShaderState::Resolve(s.fogDensity, sheet);
    device.EnableFog(fog);
}

void SetMaterial(GfxDevice& device, const ShaderState& s, const ShaderPropertySource& sheet) {
    if (device.IsRecording()) {
        device.RecordSetMaterial(s.ambient, s.diffuse, s.specular, s.emission, s.shininess, &sheet);
        return;
    }
    const Vector4f ambient = ShaderState::Resolve(s.ambient, sheet);
    const Vector4f diffuse = ShaderState::Resolve(s.diffuse, sheet);
    const Vector4f specular = ShaderState::Resolve(s.specular, sheet);
    const Vector4f emission = ShaderState::Resolve(s.emission, sheet);
    device.SetMaterial(&ambient.x, &diffuse.x, &specular.x, &emission.x, ShaderState::Resolve(s.shininess, sheet));
}

void SetColor(GfxDevice& device, const ShaderVectorRef& color, const ShaderPropertySource& sheet) {
    if (device.IsRecording()) {
        device.RecordSetColor(color, &sheet);
        return;
    }
    const Vector4f c = ShaderState::Resolve(color, sheet);
    device.SetColor(&c.x);
}

void SetBlendState(GfxDevice& device, const DeviceBlendState* state, const ShaderFloatRef& alphaRef,
                   const ShaderPropertySource& sheet) {
    if (device.IsRecording()) {
        device.RecordSetBlendState(state, alphaRef, &sheet);
        return;
    }
    device.SetBlendState(state, ShaderState::Resolve(alphaRef, sheet));
}

// The device as a threadable one, or null. Each thread keeps the answer for
// the class of device it last asked about, so the cast runs once per class
// of device, not once per pass.
GfxThreadableDevice* AsThreadable(GfxDevice& device) {
    thread_local const std::type_info* s_Class = nullptr;
    thread_local bool s_Threadable = false;
    const std::type_info& type = typeid(device);
    if (s_Class != &type) {
        s_Threadable = dynamic_cast<GfxThreadableDevice*>(&device) != nullptr;
        s_Class = &type;
    }
    return s_Threadable ? static_cast<GfxThreadableDevice*>(&device) : nullptr;
}

// Binds the variants with their parameter values for the fog mode. A fog
// variant's own layout is filled by the device the first time it is bound.
void SetShaders(GfxDevice& device, SubProgram* const variants[kShaderTypeCount], const ShaderPropertySource& sheet,
                int fogMode) {
    GpuProgram* programs[kShaderTypeCount] = {};
    for (int i = 0; i < kShaderTypeCount; ++i) programs[i] = variants[i] ? variants[i]->GetGpuProgram() : nullptr;
    auto* threadable = AsThreadable(device);
    if (!threadable) {
        device.SetShadersMainThread(programs, &sheet);
        return;
    }
    if (fogMode < 0 || fogMode >= kFogModeCount) fogMode = 0;
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* buffers[kShaderTypeCount] = {};
    static std::vector<uint8_t> s_Values[kShaderTypeCount];  // main thread only
    for (int i = 0; i < kShaderTypeCount; ++i) {
        SubProgram* variant = variants[i];
        if (!variant || !programs[i]) continue;
        GpuProgramParameters* layout = variant->GetParams(fogMode);
        if (!layout) continue;
        if (fogMode > 0 && layout != variant->GetParams(0) && !variant->IsFogLayoutPrepared(fogMode)) {
            GpuProgram* one[kShaderTypeCount] = {};
            const GpuProgramParameters* oneParams[kShaderTypeCount] = {};
            const uint8_t* none[kShaderTypeCount] = {};
            one[i] = programs[i];
            oneParams[i] = layout;
            threadable->SetShadersThreadable(one, oneParams, none);
            threadable->PrepareProgramFogVariant(*programs[i], fogMode);
            variant->SetFogLayoutPrepared(fogMode);
        }
        // A fog variant that could not be made draws with the plain layout.
        if (layout->GetValueParams().empty() && !variant->GetParams(0)->GetValueParams().empty())
            layout = variant->GetParams(0);
        layout->PrepareIfDirty();
        const int size = std::max(layout->GetValuesSize(), 0);
        s_Values[i].resize(size_t(size));
        if (size) layout->PrepareValues(sheet, s_Values[i].data(), s_Values[i].data(), nullptr, nullptr);
        params[i] = layout;
        buffers[i] = size ? s_Values[i].data() : nullptr;
    }
    threadable->SetShadersThreadable(programs, params, buffers);
}

}  // namespace

// --- Values

bool StencilOpDesc::IsDefault() const {
    return compare.propertyID == -1 && compare.value == 8.f && pass.propertyID == -1 && pass.value == 0.f &&
           fail.propertyID == -1 && fail.value == 0.f && zFail.propertyID == -1 && zFail.value == 0.f;
}

float ShaderState::Resolve(const ShaderFloatRef& value, const ShaderPropertySource& sheet) {
    if (value.propertyID == -1) return value.value;
    int source = 0;
    return *sheet.GetFloatValue(value.propertyID, source);
}

Vector4f ShaderState::Resolve(const ShaderVectorRef& color, const ShaderPropertySource& sheet) {
    if (color.vectorPropertyID != -1) {
        int source = 0;
        const float* v = sheet.GetVectorValue(color.vectorPropertyID, source);
        return Vector4f(v[0], v[1], v[2], v[3]);
    }
    return Vector4f(Resolve(color.components[0], sheet), Resolve(color.components[1], sheet),
                    Resolve(color.components[2], sheet), Resolve(color.components[3], sheet));
}

ShaderState::ShaderState() = default;

ShaderState::~ShaderState() { ReleasePrograms(); }

// --- Device state sets

GfxBlendState ShaderState::ResolveBlendDesc(const ShaderPropertySource& sheet) const {
    GfxBlendState d;
    d.srcBlend = ResolveEnum(blend.srcBlend, sheet, 0, 10);
    d.dstBlend = ResolveEnum(blend.dstBlend, sheet, 0, 10);
    d.srcBlendAlpha = ResolveEnum(blend.srcBlendAlpha, sheet, 0, 10);
    d.dstBlendAlpha = ResolveEnum(blend.dstBlendAlpha, sheet, 0, 10);
    d.blendOp = ResolveEnum(blend.blendOp, sheet, 0, 20);
    d.blendOpAlpha = ResolveEnum(blend.blendOpAlpha, sheet, 0, 20);
    d.renderTargetWriteMask = ResolveEnum(blend.colorMask, sheet, 0, 15);
    d.alphaTest = ResolveEnum(blend.alphaTest, sheet, 0, 8);
    d.alphaToMask = Resolve(blend.alphaToMask, sheet) != 0.f ? 1 : 0;
    return d;
}

GfxDepthState ShaderState::ResolveDepthDesc(const ShaderPropertySource& sheet) const {
    GfxDepthState d;
    d.depthWrite = Resolve(depth.depthWrite, sheet) != 0.f ? 1 : 0;
    d.depthFunc = ResolveEnum(depth.depthFunc, sheet, 0, 8);
    return d;
}

GfxRasterState ShaderState::ResolveRasterDesc(const ShaderPropertySource& sheet) const {
    GfxRasterState d;
    d.cullMode = ResolveEnum(raster.cull, sheet, 0, 2);
    d.depthBias = float(ToInt(Resolve(raster.offsetFactor, sheet)));
    d.slopeScaledDepthBias = Resolve(raster.offsetUnits, sheet);
    return d;
}

GfxStencilState ShaderState::ResolveStencilDesc(const ShaderPropertySource& sheet) const {
    GfxStencilState d;
    d.readMask = uint8_t(ToInt(Resolve(stencil.readMask, sheet)));
    d.writeMask = uint8_t(ToInt(Resolve(stencil.writeMask, sheet)));
    const StencilOpDesc* front = &stencil.front;
    const StencilOpDesc* back = &stencil.back;
    if (!stencil.both.IsDefault()) {
        switch (ResolveEnum(raster.cull, sheet, 0, 2)) {
            case kCullFront: back = &stencil.both; break;
            case kCullBack: front = &stencil.both; break;
            default: front = back = &stencil.both; break;
        }
    }
    if (!front->IsDefault()) {
        d.stencilFuncFront = ResolveEnum(front->compare, sheet, 0, 8);
        d.stencilPassOpFront = ResolveEnum(front->pass, sheet, 0, 7);
        d.stencilFailOpFront = ResolveEnum(front->fail, sheet, 0, 7);
        d.stencilZFailOpFront = ResolveEnum(front->zFail, sheet, 0, 7);
        d.stencilEnable = 1;
    }
    if (!back->IsDefault()) {
        d.stencilFuncBack = ResolveEnum(back->compare, sheet, 0, 8);
        d.stencilPassOpBack = ResolveEnum(back->pass, sheet, 0, 7);
        d.stencilFailOpBack = ResolveEnum(back->fail, sheet, 0, 7);
        d.stencilZFailOpBack = ResolveEnum(back->zFail, sheet, 0, 7);
        d.stencilEnable = 1;
    }
    return d;
}

const DeviceStateSet* ShaderState::FindStateSet(uint32_t key) const {
    for (const DeviceStateSet& set : m_StateSets)
        if (set.key == key) return &set;
    return nullptr;
}

void ShaderState::CreateStatesForHash(uint32_t hash, const ShaderPropertySource& sheet) {
    if (FindStateSet(hash)) return;
    GfxDevice& device = GetGfxDevice();
    DeviceStateSet set;
    set.key = hash;
    set.blend = device.CreateBlendState(ResolveBlendDesc(sheet));
    set.depth = device.CreateDepthState(ResolveDepthDesc(sheet));
    set.raster = device.CreateRasterState(ResolveRasterDesc(sheet));
    set.stencil = device.CreateStencilState(ResolveStencilDesc(sheet));
    m_StateSets.push_back(set);
}

// --- Property references

void ShaderState::CollectPropertyRefs(const ShaderPropertySource& defaults, DynamicArray<int>& shaderProperties) {
    m_StateProperties.Clear();
    m_ReadsNonDefaultProperties = false;
    const ShaderFloatRef* values[] = {
        &blend.alphaTest,     &blend.srcBlend,      &blend.dstBlend,       &blend.srcBlendAlpha,
        &blend.dstBlendAlpha, &blend.colorMask,     &blend.alphaToMask,    &blend.blendOp,
        &blend.blendOpAlpha,  &depth.depthWrite,    &depth.depthFunc,      &raster.cull,
        &raster.offsetFactor, &raster.offsetUnits,  &stencil.readMask,     &stencil.writeMask,
        &stencil.both.compare, &stencil.both.pass,  &stencil.both.fail,    &stencil.both.zFail,
        &stencil.front.compare, &stencil.front.pass, &stencil.front.fail,  &stencil.front.zFail,
        &stencil.back.compare, &stencil.back.pass,  &stencil.back.fail,    &stencil.back.zFail,
    };
    for (const ShaderFloatRef* v : values) {
        const int id = v->propertyID;
        if (!IsOrdinaryProperty(id)) continue;
        if (std::find(m_StateProperties.begin(), m_StateProperties.end(), id) == m_StateProperties.end())
            m_StateProperties.push_back(id);
        int source = 0;
        defaults.GetFloatValue(id, source);
        if (source != kShaderValueFromSheet) m_ReadsNonDefaultProperties = true;
    }
    for (int id : m_StateProperties)
        if (std::find(shaderProperties.begin(), shaderProperties.end(), id) == shaderProperties.end())
            shaderProperties.push_back(id);
}

uint32_t ComputePropertyValuesHash(const DynamicArray<int>& propertyIDs, const ShaderPropertySource& sheet) {
    if (propertyIDs.empty()) return 0;
    float small[496];  // 1984 bytes
    std::vector<float> large;
    float* values = small;
    if (propertyIDs.size() > sizeof(small) / sizeof(float)) {
        large.resize(propertyIDs.size());
        values = large.data();
    }
    for (size_t i = 0; i < propertyIDs.size(); ++i) {
        int source = 0;
        values[i] = *sheet.GetFloatValue(propertyIDs[i], source);
    }
    return MurmurHash2A(values, propertyIDs.size() * sizeof(float), kValuesHashSeed);
}

// --- Programs

uint32_t ShaderState::SetProgram(int slot, Program* program) {
    if (!program || slot <= 0 || slot >= kShaderTypeCount) return 0;
    if (!program->IsSupported()) {
        m_InvalidProgram = true;
        return 0;
    }
    if (m_Programs[slot]) m_Programs[slot]->Release();
    m_Programs[slot] = program;
    program->AddRef();
    return program->GetChannelSourceMask();
}

void ShaderState::ReleasePrograms() {
    for (Program*& program : m_Programs) {
        if (program) program->Release();
        program = nullptr;
    }
}

bool ShaderState::UsesShadowKeywords() const {
    for (const Program* program : m_Programs)
        if (program && program->UsesShadowKeywords()) return true;
    return false;
}

void ShaderState::ChoosePrograms(Shader* shader, SubProgram* out[kShaderTypeCount]) const {
    const uint64_t keywords = GetGlobalShaderKeywords();
    for (int i = 0; i < kShaderTypeCount; ++i) out[i] = m_Programs[i] ? m_Programs[i]->GetMatchingSubProgram(keywords) : nullptr;
    SubProgram* fragment = out[kShaderFragment];
    if (out[kShaderVertex] || !fragment || !fragment->GetGpuProgram() || fragment->GetGpuProgram()->GetImplType() != 6)
        return;
    // The GLES program holds both stages, so it cannot run as a fragment
    // program alone: draw with the error shader and have the shader replaced.
    for (int i = 0; i < kShaderTypeCount; ++i) out[i] = nullptr;
    const ParsedShader* error = s_ErrorShader;
    if (error && !error->GetSubShaders().empty()) {
        const SubShader& sub = *error->GetSubShaders()[size_t(std::clamp(error->GetActiveSubShaderIndex(), 0,
                                                                          int(error->GetSubShaders().size()) - 1))];
        if (sub.GetTotalPassCount() > 0) {
            const ShaderState& state = sub.GetPass(0)->GetState();
            for (int i = 0; i < kShaderTypeCount; ++i) {
                const Program* p = state.GetProgram(i);
                out[i] = p && p->GetVariantCount() > 0 ? p->GetVariant(0) : nullptr;
            }
        }
    }
    if (s_ScheduleReplacement && shader) s_ScheduleReplacement(shader);
}

// --- Checks

bool ShaderState::IsSupported() const {
    if (m_InvalidProgram) return false;
    if (m_StateSets.empty() || !m_StateSets[0].blend) return true;
    const GfxBlendState& b = m_StateSets[0].blend->sourceState;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Any colour factor (source or destination colour, or one minus it) on
    // either side needs the capability.
    auto isColorFactor = [](int f) {
        return f == kBlendDstColor || f == kBlendSrcColor || f == kBlendOneMinusDstColor || f == kBlendOneMinusSrcColor;
    };
    const bool usesColorFactors = isColorFactor(b.srcBlend) || isColorFactor(b.dstBlend);
    if (usesColorFactors && !caps.hasBlendColorFactors) return false;
    if (!caps.hasSeparateAlphaBlend &&
        (b.srcBlendAlpha != b.srcBlend || b.dstBlendAlpha != b.dstBlend || b.blendOpAlpha != b.blendOp))
        return false;
    for (int op : {b.blendOp, b.blendOpAlpha}) {
        if ((op == kBlendOpSub || op == kBlendOpRevSub) && !caps.hasBlendSubtract) return false;
        if ((op == kBlendOpMin || op == kBlendOpMax) && !caps.supportsBlendMinMax) return false;
    }
    if (b.blendOp >= 5 && b.blendOp <= 20) return caps.hasBlendLogicOps;
    return true;
}

// --- Applying

const ChannelAssigns* ShaderState::Apply(uint32_t hash, const ShaderPropertySource& sheet, Shader* shader) {
    GfxDevice& device = GetGfxDevice();
    const int mode = fogMode == -1 ? int(GetCurrentFogMode()) : fogMode;
    if (mode != kFogDisabled)
        SetFog(device, mode, *this, sheet);
    else
        device.DisableFog();

    SubProgram* variants[kShaderTypeCount];
    ChoosePrograms(shader, variants);
    SetShaders(device, variants, sheet, mode);

    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    if (lighting || variants[kShaderVertex]) SetMaterial(device, *this, sheet);
    SetColor(device, color, sheet);

    uint32_t key = hash;
    if (m_ReadsNonDefaultProperties) {
        key = ComputePropertyValuesHash(m_StateProperties, sheet);
        CreateStatesForHash(key, sheet);
    }
    const DeviceStateSet* set = FindStateSet(key);
    if (!set && !m_StateSets.empty()) set = &m_StateSets[0];
    if (set) {
        SetBlendState(device, set->blend, alphaTestRef, sheet);
        device.SetDepthState(set->depth);
        device.SetRasterState(set->raster);
        if (gApplyStencilState) device.SetStencilState(set->stencil, ToInt(Resolve(stencilRef, sheet)));
    }
    return variants[kShaderVertex] ? &variants[kShaderVertex]->GetChannels() : nullptr;
}

// --- Error shader

void SetErrorShader(ParsedShader* errorShader) { s_ErrorShader = errorShader; }
ParsedShader* GetErrorShader() { return s_ErrorShader; }
void SetErrorShaderReplacementFunction(ErrorShaderReplacementFunction function) { s_ScheduleReplacement = function; }

}  // namespace Tintwork
