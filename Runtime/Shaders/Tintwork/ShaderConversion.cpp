#include "Runtime/Shaders/Tintwork/ShaderConversion.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/Parser/ParserShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/Program.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Shaders/Tintwork/ShaderState.h"

namespace Tintwork {

// --- Property use

void PropertyUseRecord::Record(int propertyID, int bytes) {
    if (propertyID == -1 || IsBuiltinShaderPropertyID(propertyID)) return;
    m_Pass.Insert(propertyID, bytes);
    if (std::find(m_ShaderWide.begin(), m_ShaderWide.end(), propertyID) == m_ShaderWide.end())
        m_ShaderWide.push_back(propertyID);
}

namespace {

// --- Values

ShaderFloatRef ConvertValue(const ParserValue& v) {
    ShaderFloatRef out;
    if (v.property != -1) {
        out.value = 0.f;
        out.propertyID = v.property;
    } else {
        out.value = v.value;
        out.propertyID = -1;
    }
    return out;
}

ShaderVectorRef ConvertColor(const ParserColor& c) {
    ShaderVectorRef out;
    if (c.wholeProperty != -1) {
        out.vectorPropertyID = c.wholeProperty;
        return out;  // components stay (0, -1)
    }
    for (int i = 0; i < 4; ++i) out.components[i] = ConvertValue(c.components[i]);
    return out;
}

void RecordColor(PropertyUseRecord& record, const ParserColor& c) {
    if (c.wholeProperty != -1) {
        record.Record(c.wholeProperty, PropertyUseRecord::kColorBytes);
        return;
    }
    for (const ParserValue& v : c.components) record.Record(v.property, PropertyUseRecord::kFloatBytes);
}

StencilOpDesc ConvertStencilOps(const ParserStencilOps& ops) {
    StencilOpDesc out;
    out.compare = ConvertValue(ops.compare);
    out.pass = ConvertValue(ops.pass);
    out.fail = ConvertValue(ops.fail);
    out.zFail = ConvertValue(ops.zFail);
    return out;
}

// Parser data types: 0 float, 1 int, 2 bool, 3 half, 4 short.
bool HasVertexVariants(const ShaderState& state) {
    const Program* vertex = state.GetProgram(kShaderVertex);
    return vertex && vertex->GetVariantCount() > 0;
}

int ParamTypeOf(int parserDataType) {
    switch (parserDataType) {
        case kParserDataInt:
        case kParserDataShort: return kShaderParamInt;
        case kParserDataBool: return kShaderParamBool;
        default: return kShaderParamFloat;
    }
}

// Constant-buffer sizes are whole multiples of 16 bytes.
int RoundConstantBufferSize(int size) {
    if (size <= 0) return 0;
    const int64_t rounded = (int64_t(size) + 15) & ~int64_t(15);
    return rounded > 0x7FFFFFF0 ? 0x7FFFFFF0 : int(rounded);
}

int ShadowsNativeKeyword() {
    static std::once_flag once;
    static int index = -1;
    std::call_once(once, [] { index = CreateShaderKeyword("SHADOWS_NATIVE"); });
    return index;
}

int ExecutingRenderer() { return IsGfxDevicePresent() ? GetGfxDevice().GetRenderer() : kGfxRendererNone; }

void DestroySubProgram(SubProgram* sub) {
    if (!sub) return;
    if (IsGfxDevicePresent()) GetGfxDevice().DestroySubProgram(sub);
    ORVAN_DELETE(sub, kMemShader);
}

// The first state set of a pass resolves against the global sheet; before
// the shader system started there is none, and literal values stand alone.
void CreateFirstStateSet(ShaderState& state) {
    if (!IsGfxDevicePresent()) return;
    if (const PropertySheet* global = GetGlobalPropertySheet()) {
        state.CreateStatesForHash(0, *global);
        return;
    }
    PropertySheet empty;
    state.CreateStatesForHash(0, empty);
}

}  // namespace

// --- Entry

ParsedShader* ParseShader(const char* text, size_t length, std::vector<int>& dependencies, bool dependenciesOnly,
                          std::unique_ptr<ParserShader>& parseTree, ShaderErrors& errors, int rendererType,
                          Shader* owner) {
    errors.ClearTransient();
    parseTree = ParseShaderText(text ? text : "", text ? length : 0, rendererType, errors);
    if (!parseTree) return nullptr;
    if (errors.HasErrors()) return nullptr;

    ParsedShader* shader = ConvertParserShader(*parseTree, dependencies, dependenciesOnly, errors, owner);
    if (!shader) return nullptr;
    if (!shader->GetSubShaders().empty()) return shader;

    if (!parseTree->fallbackOff) errors.AddError("No subshaders can run on this graphics card", -1, true);
    ORVAN_DELETE(shader, kMemShader);
    return nullptr;
}

// --- Shader

ParsedShader* ConvertParserShader(const ParserShader& tree, std::vector<int>& dependencies, bool dependenciesOnly,
                                  ShaderErrors& errors, Shader* owner) {
    if (!dependenciesOnly) dependencies.clear();
    ParsedShader* shader = ORVAN_NEW(ParsedShader, kMemShader);

    if (!tree.fallback.empty() && tree.fallback == tree.name)
        errors.AddError("can't fallback to the same shader name '" + tree.fallback + "'", 0, true);
    else
        shader->fallbackName = tree.fallback;
    shader->customEditorName = tree.customEditor;
    shader->dependencies = tree.dependencies;

    PropertySheet* sheet = ORVAN_NEW(PropertySheet, kMemShader);
    for (const ParserProperty& property : tree.properties) {
        const int id = FastPropertyName(property.name.c_str()).index;
        switch (property.kind) {
            case kParserPropColor:
                sheet->AddGammaColor(id);
                sheet->SetVector(id, property.value);
                break;
            case kParserPropVector: sheet->SetVector(id, property.value); break;
            case kParserPropFloat:
            case kParserPropRange: sheet->SetFloat(id, property.value[0]); break;
            case kParserPropTexture: {
                TexEnv entry;
                entry.InitFromParser(property.textureDefault.c_str(), property.textureDimension,
                                     property.textureTexGen, property.textureMatrix.c_str());
                sheet->AddTexEnv(id, entry);
                break;
            }
            default: break;
        }
    }
    shader->SetDefaultProperties(sheet);

    shader->ReserveSubShaders(tree.subShaders.size());
    for (const auto& parsed : tree.subShaders)
        if (SubShader* sub = ConvertParserSubShader(*parsed, dependencies, dependenciesOnly, errors, owner))
            shader->AddSubShader(sub);

    shader->AddFallbackSubShaders(dependencies, dependenciesOnly);
    shader->ValidateSubShaders(dependencies, dependenciesOnly, *sheet);
    return shader;
}

// --- Subshaders and passes

SubShader* ConvertParserSubShader(const ParserSubShader& parsed, std::vector<int>& dependencies,
                                  bool dependenciesOnly, ShaderErrors& errors, Shader* owner) {
    SubShader* sub = ORVAN_NEW(SubShader, kMemShader);
    for (const auto& basePass : parsed.passes) {
        switch (basePass->kind) {
            case kParserPassNormal:
                sub->AppendPass(ConvertParserPass(static_cast<const ParserPass&>(*basePass), errors,
                                                  sub->usedProperties, owner));
                break;
            case kParserPassGrab:
                sub->AppendPass(ConvertParserGrabPass(static_cast<const ParserGrabPass&>(*basePass)));
                break;
            case kParserPassUse: {
                const std::string& reference = static_cast<const ParserUsePass&>(*basePass).reference;
                const size_t slash = reference.rfind('/');
                std::vector<Pass*> found;
                if (slash == std::string::npos || slash == 0) {
                    errors.AddError("UsePass: unable to separate shader/passname part in '" + reference + "'", -1,
                                    false);
                } else {
                    const std::string shaderName = reference.substr(0, slash);
                    const std::string passName = reference.substr(slash + 1);
                    // The lookup may parse the other shader, which renames
                    // the shader of the messages.
                    const std::string current = CurrentShaderName();
                    const ParsedShader* other = FindShaderForDependency(shaderName, dependencies, dependenciesOnly);
                    CurrentShaderName() = current;
                    if (other && !other->GetSubShaders().empty())
                        other->GetSubShaders().front()->FindPassesByName(passName, found);
                }
                if (found.empty()) {
                    ORVAN_DELETE(sub, kMemShader);
                    return nullptr;
                }
                for (Pass* pass : found) sub->AppendPass(pass);  // each retained by the lookup
                break;
            }
            default: break;
        }
    }
    sub->tags = parsed.tags;
    sub->lod = parsed.lod;
    return sub;
}

// Attaching a program needs no shader on this system, so the owner is only
// carried along.
Pass* ConvertParserPass(const ParserPass& parsed, ShaderErrors& errors, DynamicArray<int>& usedProperties,
                        Shader* /*owner*/) {
    Pass* pass = ORVAN_NEW(Pass, kMemShader, Pass::kNormal);
    pass->usedProperties = PropertyNamesSet();
    PropertyUseRecord record(pass->usedProperties, usedProperties);

    const ParserState& state = parsed.state;
    ConvertParserState(pass->GetState(), state, record);

    // The channels of the BindChannels block: bound targets, then the
    // sources used without a target.
    ChannelAssigns& channels = pass->GetChannels();
    channels.Clear();
    for (int target = 1; target < ParserBindChannels::kTargetCount; ++target)
        if (state.channels.targets[target] != -1) channels.Bind(state.channels.targets[target], target);
    for (int source = 0; source < kShaderChannelCount; ++source)
        if (state.channels.sourceMask & (1u << source)) channels.Bind(source, kVertexCompNone);
    channels.RecalculateIdentity();

    pass->tags = state.tags;
    pass->name = state.name;

    for (int slot = 0; slot < kParserProgramSlotCount; ++slot) {
        if (!parsed.programs[slot]) continue;
        Program* program = ConvertParserProgram(*parsed.programs[slot], slot, state.gpuProgramID, errors,
                                                pass->usedProperties);
        // A fragment program only other devices can run is no part of a pass
        // this device runs by its vertex program alone (the GLES program
        // carries both stages).
        if (slot == kShaderFragment && program->GetVariantCount() == 0 && HasVertexVariants(pass->GetState())) {
            program->Release();
            continue;
        }
        pass->programChannelMask |= pass->GetState().SetProgram(slot, program);
        program->Release();
    }

    pass->stages.assign(parsed.stages.size(), TextureStage());
    for (size_t i = 0; i < parsed.stages.size(); ++i) {
        const ParserTextureStage& from = parsed.stages[i];
        TextureStage& to = pass->stages[i];
        to.textureProperty = from.textureProperty;
        record.Record(from.textureProperty, PropertyUseRecord::kTextureBytes);
        to.matrixProperty = from.matrixProperty;
        record.Record(from.matrixProperty, PropertyUseRecord::kMatrixBytes);
        to.colorCombiner = from.colorCombiner;
        to.alphaCombiner = from.alphaCombiner;
        if (from.hasConstantColor) {
            to.constantColor = ConvertColor(from.constantColor);
            RecordColor(record, from.constantColor);
            to.hasConstantColor = true;
        }
    }
    return pass;
}

Pass* ConvertParserGrabPass(const ParserGrabPass& parsed) {
    Pass* pass = ORVAN_NEW(Pass, kMemShader, Pass::kGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    if (!parsed.textureName.empty()) pass->grabTexture = FastPropertyName(parsed.textureName.c_str()).index;
    return pass;
}

void ConvertParserState(ShaderState& state, const ParserState& parsed, PropertyUseRecord& record) {
    BlendDesc& blend = state.blend;
    blend.srcBlend = ConvertValue(parsed.srcBlend);
    blend.dstBlend = ConvertValue(parsed.dstBlend);
    blend.srcBlendAlpha = ConvertValue(parsed.srcBlendAlpha);
    blend.dstBlendAlpha = ConvertValue(parsed.dstBlendAlpha);
    blend.blendOp = ConvertValue(parsed.blendOp);
    blend.blendOpAlpha = ConvertValue(parsed.blendOpAlpha);
    blend.colorMask = ConvertValue(parsed.colorMask);
    blend.alphaTest = ConvertValue(parsed.alphaTest);
    blend.alphaToMask = ConvertValue(parsed.alphaToMask);

    state.depth.depthWrite = ConvertValue(parsed.zWrite);
    state.depth.depthFunc = ConvertValue(parsed.zTest);

    state.raster.cull = ConvertValue(parsed.cull);
    state.raster.offsetFactor = ConvertValue(parsed.offsetFactor);
    state.raster.offsetUnits = ConvertValue(parsed.offsetUnits);

    state.stencil.readMask = ConvertValue(parsed.stencilReadMask);
    state.stencil.writeMask = ConvertValue(parsed.stencilWriteMask);
    state.stencil.both = ConvertStencilOps(parsed.stencilBoth);
    state.stencil.front = ConvertStencilOps(parsed.stencilFront);
    state.stencil.back = ConvertStencilOps(parsed.stencilBack);
    state.stencilRef = ConvertValue(parsed.stencilRef);

    state.alphaTestRef = ConvertValue(parsed.alphaTestRef);
    state.shininess = ConvertValue(parsed.shininess);
    state.color = ConvertColor(parsed.color);
    state.diffuse = ConvertColor(parsed.matDiffuse);
    state.ambient = ConvertColor(parsed.matAmbient);
    state.specular = ConvertColor(parsed.matSpecular);
    state.emission = ConvertColor(parsed.matEmission);
    state.lighting = parsed.lighting;
    state.separateSpecular = parsed.separateSpecular;

    state.fogStart = ConvertValue(parsed.fogStart);
    state.fogEnd = ConvertValue(parsed.fogEnd);
    state.fogDensity = ConvertValue(parsed.fogDensity);
    state.fogColor = ConvertColor(parsed.fogColor);
    state.fogMode = parsed.fogMode;
    state.colorMaterial = parsed.colorMaterial;

    for (const ParserValue* v : {&parsed.shininess, &parsed.alphaTestRef, &parsed.stencilRef, &parsed.fogStart,
                                 &parsed.fogEnd, &parsed.fogDensity})
        record.Record(v->property, PropertyUseRecord::kFloatBytes);
    for (const ParserColor* c : {&parsed.color, &parsed.matDiffuse, &parsed.matAmbient, &parsed.matSpecular,
                                 &parsed.matEmission, &parsed.fogColor})
        RecordColor(record, *c);

    CreateFirstStateSet(state);
}

// --- Programs

Program* ConvertParserProgram(const ParserProgram& parsed, int kind, int gpuProgramID, ShaderErrors& errors,
                              PropertyNamesSet& passProperties) {
    const int nativeShadows = ShadowsNativeKeyword();
    const uint64_t nativeShadowsBit = nativeShadows >= 0 && nativeShadows < 64 ? uint64_t(1) << nativeShadows : 0;
    const bool keepNativeShadows = ExecutingRenderer() == kGfxRendererNone || GetGraphicsCaps().supportsShadowSamplers;

    struct Group {
        std::vector<SubProgram*> supported, unsupported;
    };
    std::vector<uint64_t> masks;     // by ordinal, in order of first appearance
    std::map<int, Group> groups;     // by ordinal
    for (const auto& subProgram : parsed.subPrograms) {
        const ParserSubProgram& sp = *subProgram;
        auto known = std::find(masks.begin(), masks.end(), sp.keywords);
        const int ordinal = int(known - masks.begin());
        if (known == masks.end()) masks.push_back(sp.keywords);

        if (!CheckGpuProgramUsable(sp.programText.c_str())) continue;
        if (!keepNativeShadows && (sp.keywords & nativeShadowsBit)) continue;

        SubProgram* variant = ConvertParserSubProgram(sp, errors, passProperties);
        const GpuProgram* gpu = variant->GetGpuProgram();
        Group& group = groups[ordinal];
        (gpu && gpu->IsSupported() ? group.supported : group.unsupported).push_back(variant);
    }

    std::vector<std::pair<SubProgram*, uint64_t>> variants;
    for (auto& [ordinal, group] : groups) {
        const bool useSupported = !group.supported.empty();
        for (SubProgram* sub : useSupported ? group.supported : group.unsupported)
            variants.emplace_back(sub, masks[size_t(ordinal)]);
        if (useSupported)
            for (SubProgram* sub : group.unsupported) DestroySubProgram(sub);
    }

    Program* program = ORVAN_NEW(Program, kMemShader, int(variants.size()), kind);
    program->SetGpuProgramID(gpuProgramID);
    for (const auto& [sub, mask] : variants) program->AddSubProgram(sub, mask);
    return program;
}

SubProgram* ConvertParserSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors,
                                    PropertyNamesSet& passProperties) {
    SubProgram* sub = ORVAN_NEW(SubProgram, kMemShader, parsed, errors, &passProperties);

    ChannelAssigns& channels = sub->GetChannels();
    if (channels.IsEmpty()) {
        for (int target = 1; target < ParserBindChannels::kTargetCount; ++target)
            if (parsed.channels.targets[target] != -1) channels.Bind(parsed.channels.targets[target], target);
        if (channels.IsEmpty()) channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }

    GpuProgramParameters& params = *sub->GetParams(0);
    for (const ParserVectorParam& v : parsed.vectorParams)
        params.AddVectorParam(v.index, ParamTypeOf(v.dataType), v.dimension, v.name.c_str(), -1, &passProperties);
    for (const ParserMatrixParam& m : parsed.matrixParams)
        params.AddMatrixParam(m.index, ParamTypeOf(m.dataType), m.name.c_str(), m.rows, 4, -1, &passProperties);

    params.GetConstantBuffers().Reserve(params.GetConstantBuffers().size() + parsed.constantBuffers.size());
    for (const ParserConstantBuffer& cb : parsed.constantBuffers) {
        const int id = FastPropertyName(cb.name.c_str()).index;
        const int size = RoundConstantBufferSize(cb.size);
        int bindIndex = -1;
        for (const ParserConstantBufferBinding& binding : parsed.constantBufferBindings)
            if (binding.name == cb.name) bindIndex = binding.bindIndex;
        const int cbIndex = params.AddConstantBuffer(id, size, bindIndex);
        if (IsGfxDevicePresent()) GetGfxDevice().SetConstantBufferInfo(id, size);
        for (const ParserVectorParam& v : cb.vectorParams)
            params.AddVectorParam(v.index, ParamTypeOf(v.dataType), v.dimension, v.name.c_str(), cbIndex,
                                  &passProperties);
        for (const ParserMatrixParam& m : cb.matrixParams)
            params.AddMatrixParam(m.index, ParamTypeOf(m.dataType), m.name.c_str(), m.rows, 4, cbIndex,
                                  &passProperties);
    }
    params.Prepare();

    for (const ParserTextureParam& t : parsed.textureParams)
        params.AddTextureParam(t.index, t.samplerIndex, t.name.c_str(), t.dimension, &passProperties);
    if (GpuProgram* gpu = sub->GetGpuProgram())
        if (int(params.GetTextureParams().size()) > GetGraphicsCaps().textureUnitLimit) gpu->MarkNotSupported();

    for (const ParserBufferParam& b : parsed.bufferParams)
        params.AddBufferParam(b.index, b.name.c_str(), &passProperties);
    return sub;
}

}  // namespace Tintwork
