#include "Runtime/Shaders/Tintwork/Pass.h"

#include <cmath>
#include <cstring>
#include <strings.h>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Camera/Lighting/ShaderKeywords.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/Program.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"

namespace Tintwork {

namespace {

// The GLSL program of the OpenGL ES devices holds both stages, though it is
// bound in the vertex slot only (a device client's state cache then counts
// the fragment stage as free).
constexpr int kWholeGlslProgramImplType = 6;

bool BindsWholeProgram(const ShaderState& state) {
    const Program* vertex = state.GetProgram(kShaderVertex);
    if (!vertex || vertex->GetVariantCount() == 0) return false;
    const GpuProgram* program = vertex->GetVariant(0)->GetGpuProgram();
    return program && program->GetImplType() == kWholeGlslProgramImplType;
}

const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

constexpr uint32_t kValuesHashSeed = 0x9747B28C;
constexpr size_t kStackHashBytes = 1984;

uint64_t s_NextPassSerial = 1;

GrabPassServices* s_GrabServices = nullptr;
RenderTexture* s_GrabTexture = nullptr;
std::vector<std::pair<int, RenderTexture*>> s_NamedGrabTextures;

int GrabTextureID() {
    static const int id = FastPropertyName("_GrabTexture").index;
    return id;
}

int TexGenOf(const ShaderPropertySource& sheet, int propertyID, int stage, bool& exists) {
    int source = 0;
    const TexEnv* env = propertyID == -1 ? nullptr : sheet.GetTexEnv(propertyID, stage, source);
    exists = env != nullptr;
    return env ? env->texGen : 0;
}

// "WARNING: Shader Unsupported: 'S' - Pass 'P' <what>".
void PrintUnsupportedPass(const std::string& passName, const char* what) {
    ConsolePrintf("WARNING: Shader Unsupported: '%s' - Pass '%s' %s\n", CurrentShaderName().c_str(), passName.c_str(),
                  what);
}

}  // namespace

const char* GetLightModeName(int lightMode) {
    return lightMode >= 0 && lightMode < kLightModeCount ? kLightModeNames[lightMode] : "";
}

// --- Life time

Pass::Pass(int kind) : m_Kind(kind), m_Serial(s_NextPassSerial++) {}

Pass::~Pass() { ReleasePrograms(); }

void Pass::Release() {
    if (--m_RefCount == 0) ORVAN_DELETE(this, kMemShader);
}

void Pass::ReleasePrograms() {
    m_State.ReleasePrograms();
    if (m_Combiners.IsValid() && IsGfxDevicePresent()) GetGfxDevice().DeleteTextureCombiners(m_Combiners);
    m_Combiners = TextureCombinersHandle();
    m_CombinerStages.clear();
}

int Pass::GetTag(int tagID) const {
    auto it = tags.find(tagID);
    return it == tags.end() ? -1 : it->second;
}

uint32_t Pass::ComputeRequiredOptions() const {
    const int value = GetTag(GetKnownTagID(kTagRequireOptions));
    return value != -1 && strcasecmp(GetTagName(value), "SoftVegetation") == 0 ? 1u : 0u;
}

// --- Load-time checks

int Pass::GetLightMode() {
    int mode = m_State.lighting ? kLightModeVertex : kLightModeAlways;
    const int value = GetTag(GetKnownTagID(kTagLightMode));
    if (value != -1) {
        const char* text = GetTagName(value);
        mode = -1;
        for (int i = 0; i < kLightModeCount; ++i)
            if (StrICmp(text, kLightModeNames[i]) == 0) mode = i;
        if (mode == -1) {
            ErrorString(std::string("Invalid lightMode: ") + text);
            mode = kLightModeAlways;
        }
    }
    uint32_t options = 0;
    const int required = GetTag(GetKnownTagID(kTagRequireOptions));
    if (required != -1) {
        std::string upper = GetTagName(required);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (upper.find("SOFTVEGETATION") != std::string::npos) options |= 1;
    }
    m_LightModeWord = uint32_t(mode) << 16 | options;
    m_RequiredOptions = int(ComputeRequiredOptions());
    m_LightMode = mode;
    return mode;
}

bool Pass::IsSupported(const ShaderPropertySource& defaults) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (m_Kind == kUsePass) return false;
    if (m_Kind == kGrab) return RenderTexture::IsEnabled() && caps.npotRenderTextures >= 1 && caps.hasGrabPass;
    if (!caps.hasFixedFunction && !(m_State.GetProgram(kShaderVertex) && m_State.GetProgram(kShaderFragment))) {
        PrintUnsupportedPass(name, "has no shader programs (Fixed-Function not supported)");
        return false;
    }
    if (!m_State.IsSupported()) {
        PrintUnsupportedPass(name, "shader state not supported");
        return false;
    }
    if (m_Combiners.IsValid()) return true;
    m_CombinerStages.clear();
    for (const TextureStage& stage : stages) {
        TextureCombinerStage s;
        s.texturePropertyID = stage.textureProperty;
        s.constantColor = stage.constantColor;
        s.colorCombiner = stage.colorCombiner;
        s.alphaCombiner = stage.alphaCombiner;
        m_CombinerStages.push_back(s);
    }
    m_Combiners = GetGfxDevice().CreateTextureCombiners(int(m_CombinerStages.size()), m_CombinerStages.data(),
                                                        &defaults);
    if (!m_Combiners.IsValid()) {
        m_CombinerStages.clear();
        ConsolePrintf("WARNING: Shader Unsupported: '%s' - Invalid texture combiner\n", CurrentShaderName().c_str());
        return false;
    }
    return true;
}

uint32_t Pass::ComputeChannelAssigns(const ShaderPropertySource& defaults) {
    const bool hasVertexProgram = m_State.GetProgram(kShaderVertex) != nullptr;
    if (m_Channels.GetTargetMap() != 0) {
        if (hasVertexProgram) {
            m_Channels.Unbind(kVertexCompTexCoord);
        } else {
            const int source = m_Channels.GetSourceForTarget(kVertexCompTexCoord);
            if (source != kShaderChannelNone) {
                for (size_t i = 0; i < stages.size() && kVertexCompTexCoord0 + int(i) <= kVertexCompTexCoord7; ++i) {
                    bool exists = false;
                    const int texGen = TexGenOf(defaults, stages[i].textureProperty, int(i), exists);
                    if (exists && texGen == 0) m_Channels.Bind(source, kVertexCompTexCoord0 + int(i));
                }
                m_Channels.Unbind(kVertexCompTexCoord);
            }
            m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        }
    } else {
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        if (m_State.lighting) m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        if (m_State.colorMaterial != 0) m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
        for (size_t i = 0; i < stages.size() && kVertexCompTexCoord0 + int(i) <= kVertexCompTexCoord7; ++i) {
            bool exists = false;
            const int texGen = TexGenOf(defaults, stages[i].textureProperty, int(i), exists);
            if (texGen == 1 || texGen == 4 || texGen == 5)
                m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
            else if (texGen != 2)
                m_Channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + int(i));
        }
        const Program* fragment = m_State.GetProgram(kShaderFragment);
        if (fragment && !hasVertexProgram) fragment->AddTextureChannels(m_Channels, defaults);
    }
    return m_Channels.GetSourceMap() | programChannelMask;
}

// --- Drawing

namespace {
uint32_t s_AppliedPassSerial = 0;
}

uint32_t GetAppliedPassSerial() { return s_AppliedPassSerial; }

const ChannelAssigns* Pass::ApplyPass(uint32_t hash, const ShaderPropertySource& sheet, Shader* shader) {
    if (m_Kind == kUsePass) return nullptr;
    if (m_Kind == kGrab) return ApplyGrabPass();
    ++s_AppliedPassSerial;
    const ChannelAssigns* channels = m_State.Apply(hash, sheet, shader);
    GfxDevice& device = GetGfxDevice();
    if (!device.IsShaderActive(kShaderFragment) && !BindsWholeProgram(m_State))
        device.SetTextureCombiners(m_Combiners, &sheet);
    return channels ? channels : &m_Channels;
}

uint32_t Pass::ComputeValuesHash(uint64_t keywords, const ShaderPropertySource& sheet, Shader*) {
    const uint64_t enabled = GetGlobalShaderKeywords();
    SubProgram* variants[kShaderTypeCount] = {};
    size_t size = sizeof(m_Serial) + sizeof(keywords);
    for (int i = 0; i < kShaderTypeCount; ++i) {
        Program* program = m_State.GetProgram(i);
        variants[i] = program ? program->GetMatchingSubProgram(enabled) : nullptr;
        if (variants[i] && variants[i]->GetParams(0)) {
            variants[i]->GetParams(0)->PrepareIfDirty();
            size += size_t(std::max(variants[i]->GetParams(0)->GetValuesSize(), 0));
        }
    }
    alignas(16) uint8_t small[kStackHashBytes];
    std::vector<uint8_t> large;
    uint8_t* buffer = small;
    if (size > kStackHashBytes) {
        large.resize(size);
        buffer = large.data();
    }
    std::memset(buffer, 0, size);
    std::memcpy(buffer, &m_Serial, sizeof(m_Serial));
    std::memcpy(buffer + sizeof(m_Serial), &keywords, sizeof(keywords));
    uint8_t* end = buffer + sizeof(m_Serial) + sizeof(keywords);
    for (SubProgram* variant : variants)
        if (variant && variant->GetParams(0) && variant->GetParams(0)->GetValuesSize() > 0)
            end = variant->GetParams(0)->PrepareValues(sheet, end, buffer, nullptr, nullptr);
    return MurmurHash2A(buffer, size_t(end - buffer), kValuesHashSeed);
}

// --- Grab passes

void SetGrabPassServices(GrabPassServices* services) { s_GrabServices = services; }
GrabPassServices* GetGrabPassServices() { return s_GrabServices; }
RenderTexture* GetGrabTexture() { return s_GrabTexture; }

void ResetGrabTextures() {
    s_GrabTexture = nullptr;
    s_NamedGrabTextures.clear();
}

void ReleaseGrabTextures() {
    if (s_GrabServices) {
        if (s_GrabTexture) s_GrabServices->ReleaseTemporary(s_GrabTexture);
        for (auto& [id, texture] : s_NamedGrabTextures) s_GrabServices->ReleaseTemporary(texture);
    }
    ResetGrabTextures();
}

const ChannelAssigns* Pass::ApplyGrabPass() {
    GrabPassServices* services = s_GrabServices;
    GrabPassServices::CameraInfo camera;
    if (!services || !services->GetCurrentCamera(camera)) return nullptr;

    int width = 0, height = 0;
    if (RenderTexture* active = RenderTexture::GetActive()) {
        width = active->GetWidth();
        height = active->GetHeight();
    } else {
        width = camera.renderRect.width;
        height = camera.renderRect.height;
    }
    const int format = camera.hdr ? kRTFormatDefaultHDR : kRTFormatDefault;
    const int id = grabTexture == -1 ? GrabTextureID() : grabTexture;

    RenderTexture* texture = nullptr;
    bool grab = true;
    if (grabTexture == -1) {
        if (s_GrabTexture) services->ReleaseTemporary(s_GrabTexture);
        s_GrabTexture = texture = services->GetTemporary(width, height, 2, format, 0, 0, 1);
    } else {
        for (auto& [named, t] : s_NamedGrabTextures)
            if (named == grabTexture) {
                texture = t;
                grab = false;  // grabbed already this frame
            }
        if (!texture) {
            texture = services->GetTemporary(width, height, 2, format, 0, 0, 1);
            if (texture) s_NamedGrabTextures.emplace_back(grabTexture, texture);
        }
    }
    if (!texture) return nullptr;
    if (grab) {
        services->Grab(texture, camera.renderRect);
        texture->SetTexelHeightSign(true);
    }

    texture->SetFilterMode(kTexFilterBilinear);
    // Clip space to texture space, then the camera's projection.
    const GfxDevice& device = GetGfxDevice();
    const float h = device.GetInvertProjectionMatrix() ? 0.5f : (device.UsesOpenGLTextureCoords() ? 0.5f : -0.5f);
    Matrix4x4f toTexture;
    toTexture.SetIdentity();
    toTexture.Get(0, 0) = 0.5f;
    toTexture.Get(0, 3) = 0.5f;
    toTexture.Get(1, 1) = h;
    toTexture.Get(1, 3) = 0.5f;
    toTexture.Get(2, 2) = 0.5f;
    toTexture.Get(2, 3) = 0.5f;
    Matrix4x4f matrix;
    MultiplyMatrices4x4(toTexture, camera.projection, matrix);
    services->PublishGlobalTexture(id, texture, matrix, 3);
    return nullptr;
}

// --- Texture combiners

void DecodeCombinerWord(uint32_t word, int& operation, int sources[3], int modifiers[3], int& scale, bool alpha) {
    sources[0] = int((word >> 16) & 3);
    modifiers[0] = int((word >> 18) & 0x3F);
    sources[1] = int(word & 3);
    modifiers[1] = int((word >> 2) & 0x3F);
    scale = int((word >> 24) & 0xFF);
    if (word & 0x8000) {
        sources[2] = int((word >> 8) & 3);
        modifiers[2] = int(((word >> 10) & 6) | 1);
        const int family = int((word >> 13) & 3);
        static const int kOperations[4] = {5, 8, 10, 9};
        operation = (family == 2 && !alpha) ? 5 : kOperations[family];
    } else {
        operation = int((word >> 8) & 0xFF);
        sources[2] = 0;
        modifiers[2] = 0;
    }
}

bool IsTextureDimensionSupported(int, int dimension) {
    return dimension != kTexDim3D || GetGraphicsCaps().has3DTextures;
}

}  // namespace Tintwork
