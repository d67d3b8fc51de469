// The Metal device's render states, pipeline and depth-stencil caches,
// programs and their constants, fog, and the fixed-function state.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalShellServices.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"

namespace {

constexpr int kFogBufferBytes = 32768;
constexpr int kFogEntryBytes = 32;

struct FixedFunctionKeyLess {
    bool operator()(const FixedFunctionStateMetal& a, const FixedFunctionStateMetal& b) const {
        return std::memcmp(&a, &b, sizeof a) < 0;
    }
};
// Generated programs live for the run; a failed one is kept as null so it
// is not generated again.
std::map<FixedFunctionStateMetal, GpuProgramMetal*, FixedFunctionKeyLess>& FixedVertexPrograms() {
    static std::map<FixedFunctionStateMetal, GpuProgramMetal*, FixedFunctionKeyLess> cache;
    return cache;
}
std::map<FixedFunctionStateMetal, GpuProgramMetal*, FixedFunctionKeyLess>& FixedFragmentPrograms() {
    static std::map<FixedFunctionStateMetal, GpuProgramMetal*, FixedFunctionKeyLess> cache;
    return cache;
}

GpuProgramParameters MakeFixedFunctionParams(const FixedFunctionMetalUniform* uniforms, int count, int size) {
    GpuProgramParameters params;
    params.AddConstantBuffer(GetShaderPropertyID(size == kFixedFunctionMetalVertexUniformSize ? "ffpMtlVProgUniform"
                                                                                              : "ffpMtlFShaderUniform"),
                             size, 0);
    for (int i = 0; i < count; ++i) {
        if (uniforms[i].matrix)
            params.AddMatrixParam(uniforms[i].offset, kShaderParamFloat, uniforms[i].builtin, 4, 4, 0, nullptr);
        else
            params.AddVectorParam(uniforms[i].offset, kShaderParamFloat, 4, uniforms[i].builtin, 0, nullptr);
    }
    params.Prepare();
    return params;
}

const GpuProgramParameters& FixedVertexParams() {
    static const GpuProgramParameters params = [] {
        int count = 0;
        const FixedFunctionMetalUniform* u = GetFixedFunctionMetalVertexUniforms(count);
        return MakeFixedFunctionParams(u, count, kFixedFunctionMetalVertexUniformSize);
    }();
    return params;
}

const GpuProgramParameters& FixedFragmentParams() {
    static const GpuProgramParameters params = [] {
        int count = 0;
        const FixedFunctionMetalUniform* u = GetFixedFunctionMetalFragmentUniforms(count);
        return MakeFixedFunctionParams(u, count, 144);
    }();
    return params;
}

Matrix4x4f AffineInverse(const Matrix4x4f& m) {
    Matrix4x4f out;
    if (!m.InvertAffine(out)) out.SetIdentity();
    return out;
}

void ScaleUpper3x3(Matrix4x4f& m, float scale) {
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) m[column * 4 + row] *= scale;
}

void PutMatrix(uint8_t* block, const GpuProgramParameters& params, int slot, const Matrix4x4f& m) {
    const GpuProgramParameters::BuiltinSlot& s = params.GetBuiltinSlot(slot);
    if (s.location < 0 || !block) return;
    std::memcpy(block + s.location, m.GetPtr(), 64);
}

}  // namespace

// --- Render states

void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    m_Blend = state;
    m_BuiltinParamValues.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(alphaRef, alphaRef, alphaRef, alphaRef));
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state) {
    if (state == m_Raster) return;
    m_Raster = state;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state) {
    if (state == m_Depth) return;
    m_Depth = state;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    if (state == m_Stencil && stencilRef == m_StencilRef) return;
    m_Stencil = state;
    m_StencilRef = stencilRef;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetRevertBackfacing(bool enable) {
    if (enable == m_ReverseBackfacing) return;
    m_ReverseBackfacing = enable;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetWireframe(bool enable) {
    m_Cache.wireframe = enable;
    if (enable == m_Wireframe) return;
    m_Wireframe = enable;
    m_RasterDirty = true;
}

bool GfxDeviceMetal::GetWireframe() const { return m_Wireframe; }

void GfxDeviceMetal::SetNormalizationAndBackface(int normalization, bool backface) {
    m_Normalization = normalization;
    if (backface == m_OddNegativeScale) return;
    m_OddNegativeScale = backface;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetVertexBuffer(const metal::BufferPtr& buffer, size_t offset, int stream) {
    if (stream < 0 || stream >= 4) return;
    m_StreamBuffers[stream] = buffer;
    m_StreamOffsets[stream] = offset;
}

metal::RenderPipelineStatePtr GfxDeviceMetal::GetPipelineState(const MetalPipelineStateKey& key,
                                                               GpuProgramMetal* vertex, GpuProgramMetal* fragment,
                                                               const MetalVertexDescriptorEntry* entry) {
    auto found = m_Pipelines.find(key);
    if (found != m_Pipelines.end()) return found->second;
    metal::RenderPipelineDescriptor d;
    d.depthAttachmentPixelFormat = uint32_t(key.depthFormat);
    d.stencilAttachmentPixelFormat = uint32_t(key.stencilFormat);
    d.sampleCount = key.sampleCount;
    const MetalRenderPassContext& c = GetMetalRenderPassContext();
    for (int i = 0; i < c.targets.count && i < 4; ++i) {
        metal::RenderPipelineColorAttachmentDescriptor& a = d.colorAttachments[size_t(i)];
        a.pixelFormat = uint32_t(key.colorFormats[i]);
        if (!m_Blend || a.pixelFormat == 0) continue;
        const GfxBlendState& b = m_Blend->sourceState;
        // A write mask other than all four channels needs blending on too.
        a.blendingEnabled = !IsOpaqueBlend(b);
        if (!a.blendingEnabled) continue;
        a.rgbBlendOperation = MetalBlendOperation(b.blendOp);
        a.alphaBlendOperation = MetalBlendOperation(b.blendOpAlpha);
        a.sourceRGBBlendFactor = MetalBlendFactor(b.srcBlend);
        a.destinationRGBBlendFactor = MetalBlendFactor(b.dstBlend);
        a.sourceAlphaBlendFactor = MetalBlendFactor(b.srcBlendAlpha);
        a.destinationAlphaBlendFactor = MetalBlendFactor(b.dstBlendAlpha);
        a.writeMask = uint32_t(b.renderTargetWriteMask) & metal::kColorWriteMaskAll;
    }
    d.vertexFunction = vertex ? vertex->GetFunctionForFog(key.fogMode) : nullptr;
    d.fragmentFunction = fragment ? fragment->GetFunctionForFog(key.fogMode) : nullptr;
    if (fragment && !fragment->GetLabel().empty()) d.label = fragment->GetLabel();
    d.vertexDescriptor = entry ? entry->descriptor : nullptr;
    metal::Error error;
    metal::RenderPipelineStatePtr state = m_MetalDevice ? m_MetalDevice->newRenderPipelineState(d, &error) : nullptr;
    if (!state)
        ConsolePrintf("Metal: Error creating pipeline state: %s\n%s\n", error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
    m_Pipelines.emplace(key, state);
    return state;
}

metal::DepthStencilStatePtr GfxDeviceMetal::GetDepthStencilState(const MetalDepthStencilKey& key) {
    auto found = m_DepthStencilStates.find(key);
    if (found != m_DepthStencilStates.end()) return found->second;
    metal::DepthStencilDescriptor d;
    std::shared_ptr<metal::StencilDescriptor> front, back;
    if (const auto* stencil = static_cast<const DeviceStencilState*>(key.stencilState)) {
        const GfxStencilState& s = stencil->sourceState;
        auto make = [&](int compare, int fail, int depthFail, int pass) {
            auto desc = std::make_shared<metal::StencilDescriptor>();
            desc->stencilCompareFunction = MetalCompareFunction(compare);
            desc->stencilFailureOperation = MetalStencilOperation(fail);
            desc->depthFailureOperation = MetalStencilOperation(depthFail);
            desc->depthStencilPassOperation = MetalStencilOperation(pass);
            desc->readMask = s.readMask;
            desc->writeMask = s.writeMask;
            return desc;
        };
        if (s.stencilFuncFront != 0)
            front = make(s.stencilFuncFront, s.stencilFailOpFront, s.stencilZFailOpFront, s.stencilPassOpFront);
        if (s.stencilFuncBack != 0)
            back = make(s.stencilFuncBack, s.stencilFailOpBack, s.stencilZFailOpBack, s.stencilPassOpBack);
    }
    const auto* depth = static_cast<const DeviceDepthState*>(key.depthState);
    d.depthCompareFunction = MetalCompareFunction(depth ? depth->sourceState.depthFunc : 0);
    d.depthWriteEnabled = depth && depth->sourceState.depthWrite;
    // Systems before 8.1 see the faces swapped under an inverted projection.
    const bool swap = !GetMetalShellServices().IsIOS81OrLater() && key.invertProjection;
    d.frontFaceStencil = swap ? back : front;
    d.backFaceStencil = swap ? front : back;
    d.label = Format("DepthState_#%i", int(m_DepthStencilStates.size()));
    metal::DepthStencilStatePtr state = m_MetalDevice ? m_MetalDevice->newDepthStencilState(d) : nullptr;
    m_DepthStencilStates.emplace(key, state);
    return state;
}

bool GfxDeviceMetal::PrepareDraw(const MetalVertexDescriptorEntry* entry, const ChannelAssigns& channels) {
    if (!entry) return false;
    m_Channels = channels;
    m_VertexColorPresent = channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor;
    const bool programBound = m_BoundPrograms[kShaderVertex] != nullptr;
    const int fogMode = m_Fog.fogMode != kFogUnknown && programBound ? std::max(m_Fog.fogMode, 0) : 0;
    if (!m_BoundPrograms[kShaderVertex] || !m_BoundPrograms[kShaderFragment] || m_FixedFunctionInstalled)
        if (!InstallFixedFunction(channels)) return false;
    GpuProgramMetal* vertex = m_DrawPrograms[kShaderVertex];
    GpuProgramMetal* fragment = m_DrawPrograms[kShaderFragment];
    if (!vertex || !fragment) return false;

    MetalRenderPassContext& c = GetMetalRenderPassContext();
    MetalPipelineStateKey key;
    key.vertexProgram = vertex->GetSerial();
    key.fragmentProgram = fragment->GetSerial();
    key.vertexEntry = entry;
    key.blendState = m_Blend;
    for (int i = 0; i < c.targets.count && i < 4; ++i) {
        const RenderSurfaceMetal* s = c.targets.colors[size_t(i)];
        key.colorFormats[i] = s && s->texture ? s->texture->pixelFormat() : 0;
    }
    const RenderSurfaceMetal* depth = c.targets.depth;
    if (depth && depth->texture) {
        key.depthFormat = depth->texture->pixelFormat();
        key.stencilFormat = depth->secondTexture ? depth->secondTexture->pixelFormat() : 0;
        key.hasStencil = depth->secondTexture ? 1 : 0;
    }
    key.fogMode = fogMode;
    const RenderSurfaceMetal* first = c.targets.colors[0];
    key.sampleCount = first && first->texture ? first->texture->sampleCount()
                      : depth && depth->texture ? depth->texture->sampleCount()
                                                : 1;
    key.depthWrite = m_Depth && m_Depth->sourceState.depthWrite ? 1 : 0;
    metal::RenderPipelineStatePtr pipeline = GetPipelineState(key, vertex, fragment, entry);
    if (!pipeline) return false;

    BeforeDrawCall();
    metal::RenderCommandEncoder* encoder = c.renderEncoder.get();
    if (!encoder) return false;
    if (encoder->renderPipelineState() != pipeline) {
        encoder->setRenderPipelineState(pipeline);
        m_CurrentPipeline = pipeline;
    }
    // A new encoder has none of the depth, stencil and raster settings.
    if ((m_DepthStencilDirty || m_DepthStencilPass != c.passSerial) && m_Depth) {
        // Without a depth state the encoder keeps its default (no test, no
        // writes), and the change waits for one to be set.
        m_DepthStencilDirty = false;
        m_DepthStencilPass = c.passSerial;
        MetalDepthStencilKey dsKey;
        dsKey.depthState = m_Depth;
        dsKey.stencilState = m_Stencil;
        dsKey.invertProjection = GetInvertProjectionMatrix() ? 1 : 0;
        encoder->setDepthStencilState(GetDepthStencilState(dsKey));
        encoder->setStencilReferenceValue(uint32_t(m_StencilRef));
    }
    const bool invert = GetInvertProjectionMatrix();
    if ((m_RasterDirty || m_RasterPass != c.passSerial || invert != m_AppliedInvertProjection) && m_Raster) {
        m_RasterDirty = false;
        m_RasterPass = c.passSerial;
        m_AppliedInvertProjection = invert;
        const GfxRasterState& r = m_Raster->sourceState;
        const uint32_t cull = MetalCullMode(r.cullMode);
        encoder->setCullMode(cull);
        const bool counterClockwise = cull != metal::kCullModeNone &&
                                      ((m_OddNegativeScale == m_ReverseBackfacing) == invert);
        encoder->setFrontFacingWinding(counterClockwise ? metal::kWindingCounterClockwise : metal::kWindingClockwise);
        encoder->setDepthBias(float(int(r.depthBias)), r.slopeScaledDepthBias, 0.f);
        encoder->setTriangleFillMode(m_Wireframe ? metal::kTriangleFillModeLines : metal::kTriangleFillModeFill);
    }
    if (fogMode > 0) {
        const metal::BufferPtr& fog = m_FogSlots[m_FogSlot].buffer;
        encoder->setVertexBuffer(fog, size_t(m_FogOffset), 6, 16);
        encoder->setFragmentBuffer(fog, size_t(m_FogOffset + 16), 1, 8);
    }
    for (int s = 0; s < 4; ++s)
        if (m_StreamBuffers[s] && (encoder->vertexBuffer(s + 1) != m_StreamBuffers[s] ||
                                   encoder->vertexBufferOffset(s + 1) != m_StreamOffsets[s]))
            encoder->setVertexBuffer(m_StreamBuffers[s], m_StreamOffsets[s], s + 1);
    if (entry->needsDefaultBuffer && encoder->vertexBuffer(5) != m_DefaultVertexBuffer)
        encoder->setVertexBuffer(m_DefaultVertexBuffer, 0, 5);
    SyncTextures(*encoder);
    return true;
}

void GfxDeviceMetal::SyncTextures(metal::RenderCommandEncoder& encoder) {
    for (int slot = 0; slot < 16; ++slot) {
        if (!m_SlotTextures[slot].IsValid()) continue;
        MetalTextureRecord* record = m_Textures.Find(m_SlotTextures[slot]);
        // A texture the device cannot hold (a format it lacks) samples as
        // black rather than leaving the slot empty.
        const metal::TexturePtr& texture = record && record->texture ? record->texture : m_MissingTexture;
        if (encoder.fragmentTexture(slot) != texture) encoder.setFragmentTexture(texture, slot);
        const int samplerSlot = std::clamp(m_SlotSamplers[slot], 0, 15);
        metal::SamplerStatePtr sampler = record ? m_Textures.GetSamplerState(record->SamplerKey()) : m_MissingSampler;
        if (encoder.fragmentSamplerState(samplerSlot) != sampler) encoder.setFragmentSamplerState(sampler, samplerSlot);
    }
}

// --- Programs

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                          const GpuProgramParameters* const params[kShaderTypeCount],
                                          const uint8_t* const paramsBuffer[kShaderTypeCount]) {
    MetalEnsureRenderPass();
    MetalConstantBufferRing& ring = GetMetalConstantBufferRing();
    ring.BeginDraw();
    m_FixedFunctionInstalled = false;
    for (int s = kShaderVertex; s < kShaderTypeCount; ++s) {
        GpuProgram* program = programs[s];
        const bool metalProgram = program && program->GetKind() == 3;
        m_BoundPrograms[s] = metalProgram ? program : nullptr;
        m_DrawPrograms[s] = metalProgram ? static_cast<GpuProgramMetal*>(program) : nullptr;
        m_DrawParams[s] = params[s];
        if (metalProgram && params[s] && !params[s]->GetConstantBuffers().empty())
            ring.ReserveStage(m_DrawPrograms[s]->GetStage(), params[s]->GetConstantBuffers()[0].m_Size);
    }
    ring.EndReserve();
    for (int s = kShaderVertex; s < kShaderTypeCount; ++s)
        if (m_DrawPrograms[s] && params[s]) m_DrawPrograms[s]->ApplyGpuProgram(*params[s], paramsBuffer[s]);
    m_Cache.SetActiveStages(m_BoundPrograms);
}

bool GfxDeviceMetal::IsShaderActive(ShaderType stage) const {
    return stage > kShaderNone && stage < kShaderTypeCount && m_BoundPrograms[stage] != nullptr;
}

void GfxDeviceMetal::DeleteGpuProgram(GpuProgram* program) {
    if (!program) return;
    for (int s = 0; s < kShaderTypeCount; ++s) {
        if (m_BoundPrograms[s] == program) m_BoundPrograms[s] = nullptr;
        if (m_DrawPrograms[s] == program) {
            m_DrawPrograms[s] = nullptr;
            m_DrawParams[s] = nullptr;
        }
    }
    GfxDeviceStateBase::DeleteGpuProgram(program);
}

void GfxDeviceMetal::DestroySubProgram(Tintwork::SubProgram*) {}

void GfxDeviceMetal::SetRunsOnWorkerThread(bool) {}

GPUSkinningInfo* GfxDeviceMetal::CreateGPUSkinningInfo() { return nullptr; }
void GfxDeviceMetal::DeleteGPUSkinningInfo(GPUSkinningInfo*) {}
void GfxDeviceMetal::SkinOnGPU(GPUSkinningInfo*, bool) {}
void GfxDeviceMetal::UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence4*, bool) {}
void GfxDeviceMetal::UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) {}

void GfxDeviceMetal::PrepareProgramFogVariant(GpuProgram&, int) {}

void GfxDeviceMetal::BeforeDrawCall() {
    MetalEnsureRenderPass();
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    if (!c.renderEncoder) return;
    WriteBuiltinValues(*c.renderEncoder);
    ApplyMaterialProperties();
    GetMetalConstantBufferRing().CopyForward();
}

void GfxDeviceMetal::WriteBuiltinValues(metal::RenderCommandEncoder& encoder) {
    MetalConstantBufferRing& ring = GetMetalConstantBufferRing();
    Matrix4x4f worldView;
    m_Cache.GetWorldViewMatrix(m_BuiltinParamValues, worldView);
    const Matrix4x4f& world = m_Cache.GetWorldMatrix();
    const Matrix4x4f& projection = m_BuiltinParamValues.GetMatrixParam(kShaderMatProj);
    const Vector4f& scale = m_BuiltinParamValues.GetInstanceVectorParam(kShaderInstanceVecScale);
    const bool uniformScale = m_Normalization == 1;
    for (int s = kShaderVertex; s < kShaderTypeCount; ++s) {
        GpuProgramMetal* program = m_DrawPrograms[s];
        const GpuProgramParameters* params = m_DrawParams[s];
        if (!program || !params) continue;
        uint8_t* block = ring.StageBlock(program->GetStage());
        auto wanted = [&](int slot) { return params->GetBuiltinSlot(slot).location >= 0; };
        PutMatrix(block, *params, kShaderInstanceMatMVP, projection * worldView);
        PutMatrix(block, *params, kShaderInstanceMatMV, worldView);
        PutMatrix(block, *params, kShaderInstanceMatM, world);
        if (wanted(kShaderInstanceMatInvM)) {
            Matrix4x4f scaled = world;
            if (uniformScale) ScaleUpper3x3(scaled, scale.w);
            PutMatrix(block, *params, kShaderInstanceMatInvM, AffineInverse(scaled));
        }
        if (wanted(kShaderInstanceMatTransMV)) {
            Matrix4x4f t = worldView;
            PutMatrix(block, *params, kShaderInstanceMatTransMV, t.Transpose());
        }
        if (wanted(kShaderInstanceMatInvTransMV)) {
            Matrix4x4f scaled = worldView;
            if (uniformScale) ScaleUpper3x3(scaled, scale.w);
            Matrix4x4f inverse = AffineInverse(scaled);
            PutMatrix(block, *params, kShaderInstanceMatInvTransMV, inverse.Transpose());
        }
        if (wanted(kShaderInstanceMatNormalMatrix)) {
            Matrix4x4f n = worldView;
            if (uniformScale) ScaleUpper3x3(n, scale.w);
            n[12] = n[13] = n[14] = 0.f;
            PutMatrix(block, *params, kShaderInstanceMatNormalMatrix, n);
        }
        const GpuProgramParameters::BuiltinSlot& scaleSlot =
            params->GetBuiltinSlot(GpuProgramParameters::kBuiltinSlotScale);
        if (scaleSlot.location >= 0 && block)
            std::memcpy(block + scaleSlot.location, &scale.x, size_t(std::clamp(scaleSlot.cols, 1, 4)) * 4);
        for (int unit = 0; unit < 8; ++unit) {
            if (!wanted(kShaderInstanceMatTexture0 + unit)) continue;
            Matrix4x4f m;
            m.SetIdentity();
            if (unit < m_UnitCount) {
                const TextureUnitMetal& u = m_Units[unit];
                const int mode = u.texGen == 255 ? 0 : u.texGen;
                if (mode == 3) {
                    m = u.matrix * worldView;
                } else if (mode == 4 || mode == 5) {
                    const Vector3f axis = world.GetAxisX();
                    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
                    m = worldView;
                    ScaleUpper3x3(m, length > 0.f ? 1.f / length : 1.f);
                    m[12] = m[13] = m[14] = 0.f;
                } else if (mode <= 2) {
                    if (!u.identity) m = u.matrix;
                } else {
                    ErrorString(Format("Unknown TexGen mode %d", mode));
                }
            }
            PutMatrix(block, *params, kShaderInstanceMatTexture0 + unit, m);
        }
        ring.BindStage(program->GetStage(), encoder);
    }
}

void GfxDeviceMetal::ApplyMaterialProperties() {
    const auto& records = GetMaterialPropertyRecords();
    if (records.empty()) return;
    const auto& values = GetMaterialPropertyValues();
    MetalConstantBufferRing& ring = GetMetalConstantBufferRing();
    for (int s = kShaderVertex; s < kShaderTypeCount; ++s) {
        GpuProgramMetal* program = m_DrawPrograms[s];
        const GpuProgramParameters* params = m_DrawParams[s];
        if (!program || !params || !m_BoundPrograms[s]) continue;
        uint8_t* block = ring.StageBlock(program->GetStage());
        for (const MaterialPropertyBlock::Property& p : records) {
            const float* v = values.data() + p.offset;
            if (p.texDim != 0) {
                const GpuProgramParameters::TextureParameter* t = params->FindTextureParam(p.nameIndex, p.texDim);
                if (!t) continue;
                uint32_t id = 0;
                std::memcpy(&id, v, sizeof id);
                SetTexture(ShaderType(s), t->m_Index, t->m_SamplerIndex, TextureID(int64_t(id)),
                           TextureDimension(p.texDim), 0.f);
                continue;
            }
            int cbIndex = -1;
            const GpuProgramParameters::ValueParameter* param = params->FindParam(p.nameIndex, &cbIndex);
            if (!param || cbIndex != 0 || !block || param->m_Index < 0) continue;
            uint8_t* out = block + param->m_Index;
            if (p.rows == 4) {
                const int type = param->m_Type == kShaderParamFloat ? 0 : 3;
                for (int i = 0; i < 16; ++i) out += WriteMetalConstant(out, type, v[i]);
            } else {
                const int components = std::min<int>(p.cols == 4 ? 4 : 1, param->m_ColCount);
                for (int i = 0; i < components; ++i) out += WriteMetalConstant(out, param->m_Type, v[i]);
            }
        }
    }
    ClearMaterialProperties();
}

// --- Fog

void GfxDeviceMetal::EnableFog(const GfxFogParams& fog) {
    m_Fog = fog;
    m_Cache.fog = fog;
    const float d = fog.density;
    Vector4f params(d * 1.2011224f, d * 1.442695f, 0.f, 0.f);
    if (fog.fogMode == kFogLinear) {
        const float range = fog.end - fog.start;
        if (std::fabs(range) > 0.0001f) {
            params.z = -1.f / range;
            params.w = fog.end / range;
        }
    }
    m_BuiltinParamValues.SetVectorParam(kShaderVecFFFogColor, fog.color);
    m_BuiltinParamValues.SetVectorParam(kShaderVecFFFogParams, params);
    const float now[8] = {params.x, params.y, params.z, params.w, fog.color.x, fog.color.y, fog.color.z, fog.color.w};
    if (std::memcmp(now, m_FogLast, sizeof now) == 0) return;
    std::memcpy(m_FogLast, now, sizeof now);
    m_FogOffset += kFogEntryBytes;
    if (m_FogOffset >= kFogBufferBytes) {
        // A wrapped ring would overwrite entries this frame's draws still
        // read: the slot takes a fresh buffer instead.
        m_FogOffset = 0;
        m_FogSlots[m_FogSlot].buffer = std::make_shared<metal::Buffer>(size_t(kFogBufferBytes));
        m_FogSlots[m_FogSlot].buffer->setLabel("FogConstantBuffer");
    }
    WriteFogEntry();
}

void GfxDeviceMetal::WriteFogEntry() {
    metal::Buffer& buffer = *m_FogSlots[m_FogSlot].buffer;
    buffer.noteWrite(size_t(m_FogOffset), kFogEntryBytes);
    uint8_t* entry = static_cast<uint8_t*>(buffer.contents()) + m_FogOffset;
    std::memcpy(entry, m_FogLast, 16);
    uint16_t halves[4];
    for (int i = 0; i < 4; ++i) halves[i] = FloatToHalf(m_FogLast[4 + i]);
    std::memcpy(entry + 16, halves, sizeof halves);
}

void GfxDeviceMetal::StartFogFrame(int frame) {
    m_FogSlot = ((frame % 3) + 3) % 3;
    FogSlot& slot = m_FogSlots[m_FogSlot];
    if (!slot.buffer || slot.frame - GetMetalCompletedFrame() > 0) {
        slot.buffer = std::make_shared<metal::Buffer>(size_t(kFogBufferBytes));
        slot.buffer->setLabel("FogConstantBuffer");
    }
    slot.frame = frame;
    // The frame's draws read the current entry from this slot's buffer.
    if (m_FogLast[0] != -1.f || m_FogLast[4] != -1.f) WriteFogEntry();
}

void GfxDeviceMetal::DisableFog() {
    m_Fog.fogMode = kFogDisabled;
    m_Fog.density = 0.f;
    m_Cache.fog = m_Fog;
}

// --- Fixed-function state

void GfxDeviceMetal::SetFFLighting(bool on, bool separateSpecular, int colorMaterial) {
    m_Lighting = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceMetal::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                 const float emissive[4], float shininess) {
    m_MatAmbient = Vector4f(ambient[0], ambient[1], ambient[2], 1.f);
    m_MatDiffuse = Vector4f(diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    m_MatSpecular = Vector4f(specular[0], specular[1], specular[2], 1.f);
    m_MatEmission = Vector4f(emissive[0], emissive[1], emissive[2], 1.f);
    m_Shininess = std::clamp(shininess, 0.f, 1.f) * 128.f;
}

void GfxDeviceMetal::SetColor(const float color[4]) {
    m_BuiltinParamValues.SetVectorParam(kShaderVecFFColor, Vector4f(color[0], color[1], color[2], color[3]));
}

void GfxDeviceMetal::SetLight(int light, const GfxVertexLight& data) {
    if (light < 0 || light >= 8) return;
    m_LightTypes[light] = data.type;
    SetupVertexLightParams(m_BuiltinParamValues, light, data);
}

void GfxDeviceMetal::DisableLights(int first) {
    m_LightCount = std::clamp(first, 0, 8);
    for (int i = m_LightCount; i < 8; ++i) {
        m_BuiltinParamValues.SetVectorParam(kShaderVecLight0Diffuse + i, Vector4f(0, 0, 0, 0));
        m_BuiltinParamValues.SetVectorParam(kShaderVecLight0Position + i, Vector4f(0, 0, 1, 0));
    }
}

TextureCombinersHandle GfxDeviceMetal::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                              const ShaderPropertySource* props) {
    CombinerSetMetal* set = ORVAN_NEW(CombinerSetMetal, kMemGfxDevice);
    set->count = std::max(count, 0);
    set->stages = stages;
    for (int i = 0; i < set->count && i < 16; ++i) {
        set->texGens[i] = 15;
        int source = 0;
        const Tintwork::TexEnv* env =
            props && stages ? props->GetTexEnv(stages[i].texturePropertyID, i, source) : nullptr;
        if (env) set->texGens[i] = uint8_t(env->texGen & 0xF);
    }
    TextureCombinersHandle handle;
    handle.object = set;
    return handle;
}

void GfxDeviceMetal::DeleteTextureCombiners(TextureCombinersHandle& combiners) {
    ORVAN_DELETE(static_cast<CombinerSetMetal*>(combiners.object), kMemGfxDevice);
    combiners.object = nullptr;
}

void GfxDeviceMetal::SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource* props) {
    const auto* set = static_cast<const CombinerSetMetal*>(combiners.object);
    if (!set) return;
    const int count = std::min(set->count, 8);
    TexEnvData textures[8];
    Vector4f colors[8];
    for (int i = 0; i < count; ++i) {
        const TextureCombinerStage& stage = set->stages[i];
        TexEnvData& data = textures[i];
        data.matrix.SetIdentity();
        data.flags = TexEnvData::MakeFlags(kTexDim2D, 0, true);
        int source = 0;
        const Tintwork::TexEnv* env = props ? props->GetTexEnv(stage.texturePropertyID, i, source) : nullptr;
        if (env) env->GetData(data);
        if (set->texGens[i] != 15)
            data.flags = uint16_t((data.flags & ~0xF0) | ((set->texGens[i] & 0xF) << 4));
        const ShaderVectorRef& ref = stage.constantColor;
        if (ref.vectorPropertyID != -1 && props) {
            std::memcpy(&colors[i], props->GetVectorValue(ref.vectorPropertyID, source), sizeof(Vector4f));
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            const ShaderFloatRef& f = ref.components[c];
            colors[i][c] = f.propertyID != -1 && props ? props->GetFloatValue(f.propertyID, source)[0] : f.value;
        }
    }
    SetTextureCombinersThreadable(combiners, textures, colors);
}

void GfxDeviceMetal::SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                                   const Vector4f* colors) {
    const auto* set = static_cast<const CombinerSetMetal*>(combiners.object);
    if (!set) return;
    // Eight units exist, whatever the capability record says.
    m_UnitCount = std::clamp(set->count, 0, 8);
    for (int j = 0; j < m_UnitCount; ++j) {
        ApplyTexEnvData(j, j, textures[j]);
        TextureUnitMetal& u = m_Units[j];
        u.color = colors[j];
        u.colorCombiner = set->stages[j].colorCombiner;
        u.alphaCombiner = set->stages[j].alphaCombiner;
        u.dimension = uint8_t(textures[j].GetDimension());
    }
    const uint32_t kept = (1u << m_UnitCount) - 1u;
    m_TexGenPositionMask &= kept | ~0xFFu;
    m_TexGenNormalMask &= kept | ~0xFFu;
}

bool GfxDeviceMetal::IsCombinerSupported(const TextureCombinerStage&) { return true; }

void GfxDeviceMetal::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                         const float matrix[16]) {
    m_Cache.SetTextureUnitGeneration(unit, texGen);
    if (unit < 0 || unit >= 8) return;
    TextureUnitMetal& u = m_Units[unit];
    u.texGen = uint8_t(texGen);
    u.fromPosition = texGen == 2 || texGen == 3;
    u.fromNormal = texGen == 1 || texGen == 4 || texGen == 5;
    if (identity || !matrix)
        u.matrix.SetIdentity();
    else
        u.matrix = Matrix4x4f(matrix);
    u.identity = identity ? 1 : 0;
    u.projected = dim == kTexDim2D && !identity && matrix &&
                  !(matrix[3] == 0.f && matrix[7] == 0.f && matrix[11] == 0.f && matrix[15] == 1.f);
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask = u.fromPosition ? m_TexGenPositionMask | bit : m_TexGenPositionMask & ~bit;
    m_TexGenNormalMask = u.fromNormal ? m_TexGenNormalMask | bit : m_TexGenNormalMask & ~bit;
}

bool GfxDeviceMetal::UnitNeedsTextureMatrix(int unit) const {
    return unit >= 0 && unit < m_UnitCount && !m_BoundPrograms[kShaderVertex] && m_Units[unit].fromPosition;
}
bool GfxDeviceMetal::UnitNeedsTexGen(int unit) const {
    return unit >= 0 && unit < m_UnitCount && !m_BoundPrograms[kShaderVertex] && m_Units[unit].fromNormal;
}
bool GfxDeviceMetal::AnyUnitNeedsTextureMatrix() const {
    return m_TexGenPositionMask != 0 && !m_BoundPrograms[kShaderVertex];
}
bool GfxDeviceMetal::AnyUnitNeedsTexGen() const { return m_TexGenNormalMask != 0 && !m_BoundPrograms[kShaderVertex]; }

void GfxDeviceMetal::ResetFixedFunctionUnits() {
    for (TextureUnitMetal& u : m_Units) u = TextureUnitMetal{};
    m_UnitCount = 0;
    m_TexGenPositionMask = 0;
    m_TexGenNormalMask = 0;
}

FixedFunctionStateMetal GfxDeviceMetal::BuildFixedFunctionStateMetal(const ChannelAssigns& channels) {
    FixedFunctionStateMetal s;
    std::memset(static_cast<void*>(&s), 0, sizeof s);  // padding too: the state is a cache key
    if (m_Lighting) {
        s.flags |= FixedFunctionStateMetal::kLighting;
        s.lightCount = uint8_t(m_LightCount);
        bool allDirectional = true;
        for (int i = 0; i < m_LightCount; ++i) {
            s.lightTypes |= uint32_t(m_LightTypes[i] & 0xF) << (4 * i);
            allDirectional = allDirectional && m_LightTypes[i] == kLightTypeDirectional;
        }
        if (allDirectional) s.flags |= FixedFunctionStateMetal::kNoEyePosition;
        if (m_SeparateSpecular) s.flags |= FixedFunctionStateMetal::kSpecular;
        if (m_ColorMaterial == 1)
            s.flags |= FixedFunctionStateMetal::kColorMaterialEmission;
        else if (m_ColorMaterial == 2)
            s.flags |= FixedFunctionStateMetal::kColorMaterialAmbientDiffuse;
        else if (m_ColorMaterial != 0)
            ErrorString("Unsupported color material mode");
    }
    const int units = std::min(m_UnitCount, 8);
    s.stageCount = uint8_t(units);
    for (int u = 0; u < units; ++u) {
        const TextureUnitMetal& unit = m_Units[u];
        if (unit.dimension == kTexDimCUBE) s.cubeBits |= uint8_t(1u << u);
        s.colorCombiners[u] = unit.colorCombiner;
        s.alphaCombiners[u] = unit.alphaCombiner;
        const uint32_t mode = unit.texGen == 255 ? 0 : unit.texGen;
        s.texCoordModes[u] = mode;
        const bool transforms = mode != 0 || !unit.identity;
        s.projectionBits |= (transforms ? 1u : 0u) << (2 * u);
        s.projectionBits |= (unit.projected ? 1u : 0u) << (2 * u + 1);
    }
    s.fogMode = int8_t(std::max(m_Fog.fogMode, 0));
    const int alphaTest = m_Blend ? m_Blend->sourceState.alphaTest : 0;
    s.alphaTest = int8_t(alphaTest >= 1 && alphaTest <= 7 ? alphaTest : 0);
    if (!m_VertexColorPresent) s.flags |= FixedFunctionStateMetal::kConstantColor;
    for (int t = kVertexCompVertex; t <= kVertexCompTexCoord7; ++t)
        if (channels.GetSourceForTarget(t) == kShaderChannelNormal) s.flags |= FixedFunctionStateMetal::kHasNormals;
    return s;
}

bool GfxDeviceMetal::InstallFixedFunction(const ChannelAssigns& channels) {
    const FixedFunctionStateMetal key = BuildFixedFunctionStateMetal(channels);
    auto& vertexCache = FixedVertexPrograms();
    auto& fragmentCache = FixedFragmentPrograms();
    auto v = vertexCache.find(key);
    auto f = fragmentCache.find(key);
    if (v == vertexCache.end() && f == fragmentCache.end()) {
        metal::LibraryPtr library = CompileMetalLibrary(GenerateFixedFunctionMetalSource(key));
        v = vertexCache.emplace(key, CreateGpuProgramMetalFromLibrary(1, library, "ffpMtlVProgMain")).first;
        f = fragmentCache.emplace(key, CreateGpuProgramMetalFromLibrary(2, library, "ffpMtlFShaderMain")).first;
    } else if (v == vertexCache.end()) {
        v = vertexCache
                .emplace(key, CreateGpuProgramMetalWithEntry(1, GenerateFixedFunctionMetalVertexSource(key),
                                                             "ffpMtlVProgMain"))
                .first;
    } else if (f == fragmentCache.end()) {
        f = fragmentCache
                .emplace(key, CreateGpuProgramMetalWithEntry(2, GenerateFixedFunctionMetalFragmentSource(key),
                                                             "ffpMtlFShaderMain"))
                .first;
    }
    for (int s = kShaderVertex; s < kShaderTypeCount; ++s) {
        m_DrawPrograms[s] = nullptr;
        m_DrawParams[s] = nullptr;
    }
    m_DrawPrograms[kShaderVertex] = v->second;
    m_DrawPrograms[kShaderFragment] = f->second;
    m_FixedFunctionInstalled = true;
    if (!v->second || !f->second) return false;
    m_DrawParams[kShaderVertex] = &FixedVertexParams();
    m_DrawParams[kShaderFragment] = &FixedFragmentParams();

    MetalConstantBufferRing& ring = GetMetalConstantBufferRing();
    MetalEnsureRenderPass();
    ring.BeginDraw();
    ring.ReserveStage(1, FixedVertexParams().GetConstantBuffers()[0].m_Size);
    ring.ReserveStage(2, FixedFragmentParams().GetConstantBuffers()[0].m_Size);
    ring.EndReserve();
    for (int j = 0; j < m_UnitCount; ++j)
        m_BuiltinParamValues.SetVectorParam(kShaderVecFFTextureEnvColor0 + j, m_Units[j].color);
    if (m_Lighting) {
        m_BuiltinParamValues.SetVectorParam(kShaderVecFFMatEmission, m_MatEmission);
        m_BuiltinParamValues.SetVectorParam(kShaderVecFFMatAmbient, m_MatAmbient);
        m_BuiltinParamValues.SetVectorParam(kShaderVecFFMatDiffuse, m_MatDiffuse);
        m_BuiltinParamValues.SetVectorParam(kShaderVecFFMatSpecular, m_MatSpecular);
        m_BuiltinParamValues.SetVectorParam(kShaderVecFFMatShininess,
                                            Vector4f(m_Shininess, m_Shininess, m_Shininess, m_Shininess));
    }
    WriteFixedFunctionValues(v->second, FixedVertexParams());
    WriteFixedFunctionValues(f->second, FixedFragmentParams());
    return true;
}

void GfxDeviceMetal::WriteFixedFunctionValues(GpuProgramMetal* program, const GpuProgramParameters& params) {
    uint8_t* block = GetMetalConstantBufferRing().StageBlock(program->GetStage());
    if (!block || params.GetConstantBuffers().empty()) return;
    for (const GpuProgramParameters::ValueParameter& p : params.GetConstantBuffers()[0].m_ValueParams) {
        if ((p.m_Name & kShaderPropBuiltinTexEnvTag) != kShaderPropBuiltinVectorTag || p.m_Index < 0) continue;
        const int index = p.m_Name & kShaderPropBuiltinIndexMask;
        if (index >= kBuiltinVectorCount) continue;
        std::memcpy(block + p.m_Index, &m_BuiltinParamValues.GetVectorParam(index).x, 16);
    }
}
