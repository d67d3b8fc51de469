#include "Runtime/Shaders/Tintwork/ParsedShader.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"

namespace Tintwork {

namespace {

int s_GlobalMaximumLOD = INT_MAX;
ShaderDependencyLookup s_Lookup = nullptr;
bool s_Initialized = false;

struct QueueName {
    const char* name;
    int queue;
};
const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

bool TagValueIs(int valueID, const char* text) { return valueID != -1 && StrICmp(GetTagName(valueID), text) == 0; }

// The pass's LIGHTMODE value is a shadow pass's.
bool IsShadowPass(const Pass& pass) {
    const int value = pass.GetTag(GetKnownTagID(kTagLightMode));
    return value != -1 && (value == GetKnownTagID(kTagShadowCaster) || value == GetKnownTagID(kTagShadowCollector));
}

void ParseQueueTag(int valueID, int& queue) {
    if (valueID == -1) return;
    const std::string value = GetTagName(valueID);
    int parsed = 0;
    if (ParseRenderQueueName(value, parsed))
        queue = parsed;
    else
        ErrorString("Undefined Queue: '" + value + "'");
}

}  // namespace

// --- Queues and levels of detail

bool ParseRenderQueueName(const std::string& value, int& outQueue) {
    std::string upper = value;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const QueueName& q : kQueueNames) {
        const size_t length = std::char_traits<char>::length(q.name);
        if (upper.compare(0, length, q.name) != 0) continue;
        if (upper.size() == length) {
            outQueue = q.queue;
            return true;
        }
        // The rest: blanks, an optional sign and at least one digit.
        const char* p = upper.c_str() + length;
        while (*p == ' ' || *p == '\t') ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        long long offset = 0;
        bool digits = false;
        while (*p >= '0' && *p <= '9') {
            offset = std::min(offset * 10 + (*p++ - '0'), 1LL << 32);
            digits = true;
        }
        if (!digits) continue;
        long long queue = q.queue + (negative ? -offset : offset);
        outQueue = int(std::clamp(queue, (long long)INT_MIN, (long long)INT_MAX));
        return true;
    }
    return false;
}

int GetGlobalMaximumLOD() { return s_GlobalMaximumLOD; }
void SetGlobalMaximumLOD(int lod) { s_GlobalMaximumLOD = lod; }

// --- SubShader

SubShader::SubShader() = default;

SubShader::~SubShader() {
    for (Pass* pass : m_Passes) pass->Release();
    m_Passes.Clear();
}

SubShader* SubShader::Clone(const SubShader& source) {
    SubShader* clone = ORVAN_NEW(SubShader, kMemShader);
    clone->m_Passes.Reserve(source.m_Passes.size());
    for (Pass* pass : source.m_Passes) {
        pass->Retain();
        clone->m_Passes.push_back(pass);
    }
    clone->passCount = int(source.m_Passes.size());
    clone->tags = source.tags;
    clone->channelMask = source.channelMask;
    clone->lod = source.lod;
    clone->castsShadows = source.castsShadows;
    clone->shadowCasterPass = source.shadowCasterPass;
    clone->shadowCollectorPass = source.shadowCollectorPass;
    return clone;
}

void SubShader::AppendPass(Pass* pass) {
    if (!pass) return;
    m_Passes.push_back(pass);
    ++passCount;
}

void SubShader::AddPass(Pass* pass) {
    if (!pass) return;
    pass->Retain();
    m_Passes.push_back(pass);
    for (size_t i = m_Passes.size() - 1; i > 0; --i) m_Passes[i] = m_Passes[i - 1];
    m_Passes[0] = pass;
    ++passCount;
}

void SubShader::FindPassesByName(const std::string& name, std::vector<Pass*>& out) const {
    for (Pass* pass : m_Passes)
        if (pass->name == name) {
            pass->Retain();
            out.push_back(pass);
        }
}

int SubShader::GetTag(int tagID) const {
    auto it = tags.find(tagID);
    return it == tags.end() ? -1 : it->second;
}

int SubShader::FindPassWithLightMode(const char* lightModeName) const {
    const int lightModeTag = GetKnownTagID(kTagLightMode);
    for (int i = 0; i < passCount && i < GetTotalPassCount(); ++i)
        if (TagValueIs(m_Passes[size_t(i)]->GetTag(lightModeTag), lightModeName)) return i;
    return -1;
}

void SubShader::UpdateTagInfo() {
    renderPaths = 0;
    hasForwardAddPass = false;
    forwardAddNeedsShadows = false;
    bool sawAlways = false;
    for (Pass* pass : m_Passes) {
        switch (pass->GetLightMode()) {
            case kLightModeVertex: renderPaths |= 1u << kPathVertexLit; break;
            case kLightModePrePassBase:
            case kLightModePrePassFinal: renderPaths |= 1u << kPathDeferredLighting; break;
            case kLightModeVertexLM:
            case kLightModeVertexLMRGBM: renderPaths |= 1u << kPathVertexLitLightmaps; break;
            case kLightModeForwardBase: renderPaths |= 1u << kPathForward; break;
            case kLightModeForwardAdd:
                hasForwardAddPass = true;
                forwardAddNeedsShadows = forwardAddNeedsShadows || pass->GetState().UsesShadowKeywords() ||
                                         pass->GetTag(GetKnownTagID(kTagShadowSupport)) != -1;
                break;
            case kLightModeAlways: sawAlways = true; break;
            default: break;
        }
    }
    if (renderPaths == 0 && sawAlways) renderPaths = (1u << kPathVertexLit) | (1u << kPathForward);
    shadowCasterPass = FindPassWithLightMode("SHADOWCASTER");
    shadowCollectorPass = FindPassWithLightMode("SHADOWCOLLECTOR");
    if (TagValueIs(GetTag(GetKnownTagID(kTagForceNoShadowCasting)), "true")) castsShadows = false;
    renderQueue = -1;
    ParseQueueTag(GetTag(GetKnownTagID(kTagQueue)), renderQueue);
}

void SubShader::RemovePassAt(size_t index) {
    m_Passes[index]->Release();
    m_Passes.Erase(m_Passes.begin() + index);
    --passCount;
}

bool SubShader::RemoveUnsupportedPasses(const ShaderPropertySource& defaults) {
    if (m_Passes.empty()) return true;
    const bool fixedFunction = GetGraphicsCaps().hasFixedFunction;
    const int lightModeTag = GetKnownTagID(kTagLightMode);
    bool removed = false;
    for (size_t i = 0; i < m_Passes.size();) {
        Pass& pass = *m_Passes[i];
        if (pass.IsSupported(defaults)) {
            ++i;
            continue;
        }
        if (IsShadowPass(pass)) {
            --passCount;  // stays in the array, no longer offered
            ++i;
            continue;
        }
        if (fixedFunction) {
            if (pass.GetTag(lightModeTag) != -1 && pass.GetTag(lightModeTag) == GetKnownTagID(kTagVertexLMRGBM)) {
                RemovePassAt(i);
                continue;
            }
            return false;
        }
        ConsolePrintf("WARNING: Shader Unsupported: '%s' - Pass '%s' removed.\n", CurrentShaderName().c_str(),
                      pass.name.c_str());
        RemovePassAt(i);
        removed = true;
    }
    if (!removed) return true;
    if (m_Passes.empty()) {
        ConsolePrintf("WARNING: Shader Unsupported: '%s' - All passes removed\n", CurrentShaderName().c_str());
        return false;
    }
    if (std::all_of(m_Passes.begin(), m_Passes.end(), [](const Pass* p) { return IsShadowPass(*p); })) {
        onlyShadowPassesLeft = true;
        return true;
    }
    ConsolePrintf("WARNING: Shader Unsupported: '%s' - Has unsupported passes\n", CurrentShaderName().c_str());
    return false;
}

// --- ParsedShader

ParsedShader::ParsedShader() = default;

ParsedShader::~ParsedShader() {
    if (GetErrorShader() == this) SetErrorShader(nullptr);  // never left pointing at a freed shader
    for (SubShader* sub : m_SubShaders) ORVAN_DELETE(sub, kMemShader);
    m_SubShaders.clear();
    if (m_DefaultProperties) m_DefaultProperties->Release();
}

void ParsedShader::SetDefaultProperties(PropertySheet* sheet) {
    if (m_DefaultProperties && m_DefaultProperties != sheet) m_DefaultProperties->Release();
    m_DefaultProperties = sheet;
}

PropertySheet* ParsedShader::MakeProperties() const {
    return m_DefaultProperties ? ORVAN_NEW(PropertySheet, kMemShader, *m_DefaultProperties)
                               : ORVAN_NEW(PropertySheet, kMemShader);
}

void ParsedShader::AddSubShader(SubShader* subShader) {
    if (subShader) m_SubShaders.push_back(subShader);
}

void ParsedShader::UpdateSubShaderInfo() {
    for (SubShader* sub : m_SubShaders) sub->UpdateTagInfo();
    const int limit = m_MaximumLOD == -1 ? s_GlobalMaximumLOD : m_MaximumLOD;
    m_ActiveSubShader = -1;
    for (int path = 0; path < kRenderPathCount; ++path) {
        m_PathSubShader[path] = -1;
        for (size_t i = 0; i < m_SubShaders.size(); ++i) {
            const SubShader& sub = *m_SubShaders[i];
            if (sub.lod > limit) continue;
            if (m_ActiveSubShader == -1) m_ActiveSubShader = int(i);
            if (sub.renderPaths & (1u << path)) {
                m_PathSubShader[path] = int(i);
                break;
            }
        }
    }
    // A path gives way to an earlier-numbered one whose subshader comes
    // first (the lightmapped vertex-lit path excepted).
    for (int path = 0; path < kRenderPathCount; ++path) {
        if (path == kPathVertexLitLightmaps || m_PathSubShader[path] == -1) continue;
        for (int k = 0; k < path; ++k)
            if (m_PathSubShader[k] != -1 && m_PathSubShader[k] < m_PathSubShader[path]) {
                m_PathSubShader[path] = -1;
                break;
            }
    }
    if (m_ActiveSubShader == -1) m_ActiveSubShader = 0;
    m_RenderQueue = 2000;
    m_IgnoreProjector = false;
    if (size_t(m_ActiveSubShader) < m_SubShaders.size()) {
        const SubShader& active = *m_SubShaders[size_t(m_ActiveSubShader)];
        ParseQueueTag(active.GetTag(GetKnownTagID(kTagQueue)), m_RenderQueue);
        m_IgnoreProjector = TagValueIs(active.GetTag(GetKnownTagID(kTagIgnoreProjector)), "true");
    }
}

void ParsedShader::SetMaximumLOD(int lod) {
    if (lod == m_MaximumLOD) return;
    m_MaximumLOD = lod;
    UpdateSubShaderInfo();
}

int ParsedShader::GetSubShaderRenderQueue(int subShaderIndex) const {
    if (subShaderIndex < 0 || size_t(subShaderIndex) >= m_SubShaders.size()) return m_RenderQueue;
    const int queue = m_SubShaders[size_t(subShaderIndex)]->renderQueue;
    return queue == -1 ? m_RenderQueue : queue;
}

int ParsedShader::GetTag(int tagID, bool activeOnly) const {
    if (activeOnly) {
        if (size_t(m_ActiveSubShader) >= m_SubShaders.size()) return -1;
        return m_SubShaders[size_t(m_ActiveSubShader)]->GetTag(tagID);
    }
    for (const SubShader* sub : m_SubShaders)
        if (int value = sub->GetTag(tagID); value != -1) return value;
    return -1;
}

const std::string* ParsedShader::FindDependency(const std::string& dependencyName) const {
    for (const auto& [name, shader] : dependencies)
        if (name == dependencyName) return &shader;
    return nullptr;
}

void ParsedShader::AddFallbackSubShaders(std::vector<int>& deps, bool dependenciesOnly) {
    if (fallbackName.empty()) return;
    // The lookup may parse the fallback first, which changes the name used
    // in messages.
    const std::string current = CurrentShaderName();
    const ParsedShader* fallback = FindShaderForDependency(fallbackName, deps, dependenciesOnly);
    CurrentShaderName() = current;
    if (!fallback) {
        ConsolePrintf("Shader '%s': fallback shader '%s' not found\n", current.c_str(), fallbackName.c_str());
        return;
    }
    if (fallback == this) return;  // a fallback to ourselves adds nothing
    m_SubShaders.reserve(m_SubShaders.size() + fallback->m_SubShaders.size());
    for (const SubShader* sub : fallback->m_SubShaders) m_SubShaders.push_back(SubShader::Clone(*sub));
}

void ParsedShader::ValidateSubShaders(std::vector<int>& deps, bool dependenciesOnly,
                                      const ShaderPropertySource& defaults) {
    const std::string current = CurrentShaderName();
    for (const auto& [name, shader] : dependencies) {
        const ParsedShader* found = FindShaderForDependency(shader, deps, dependenciesOnly);
        CurrentShaderName() = current;
        if (!found)
            ConsolePrintf("Shader '%s': dependency '%s' shader '%s' not found\n", current.c_str(), name.c_str(),
                          shader.c_str());
    }
    for (size_t i = m_SubShaders.size(); i-- > 0;) {
        if (m_SubShaders[i]->RemoveUnsupportedPasses(defaults)) continue;
        ORVAN_DELETE(m_SubShaders[i], kMemShader);
        m_SubShaders.erase(m_SubShaders.begin() + std::ptrdiff_t(i));
    }
    for (SubShader* sub : m_SubShaders) {
        sub->channelMask = 0;
        for (int p = 0; p < sub->GetTotalPassCount(); ++p) sub->channelMask |= sub->GetPass(p)->ComputeChannelAssigns(defaults);
        for (int p = 0; p < sub->GetTotalPassCount(); ++p)
            sub->GetPass(p)->GetState().CollectPropertyRefs(defaults, m_StateProperties);
    }
}

void ParsedShader::PrepareStatesForHash(uint32_t hash, const ShaderPropertySource& sheet) {
    for (SubShader* sub : m_SubShaders)
        for (int p = 0; p < sub->GetPassCount() && p < sub->GetTotalPassCount(); ++p)
            sub->GetPass(p)->GetState().CreateStatesForHash(hash, sheet);
}

void ParsedShader::ReleasePrograms() {
    for (SubShader* sub : m_SubShaders)
        for (int p = 0; p < sub->GetTotalPassCount(); ++p) sub->GetPass(p)->ReleasePrograms();
}

// --- Lookup

void SetShaderDependencyLookup(ShaderDependencyLookup lookup) { s_Lookup = lookup; }

ParsedShader* FindShaderForDependency(const std::string& name, std::vector<int>& deps, bool dependenciesOnly) {
    return s_Lookup ? s_Lookup(name, deps, dependenciesOnly) : nullptr;
}

// --- Start-up and shutdown

void InitTintwork() {
    if (s_Initialized) return;
    s_Initialized = true;
    s_GlobalMaximumLOD = INT_MAX;
    CreateGlobalPropertySheet();
}

bool IsTintworkInitialized() { return s_Initialized; }

void CleanupTintwork() {
    ReleaseGlobalPropertySheet();
    CleanupTintworkNameTables();
    CurrentShaderName().clear();
    CurrentShaderName().shrink_to_fit();
    SetErrorShader(nullptr);
    s_Initialized = false;
}

void CleanupTintworkNameTables() {
    CleanupPropertyNames();
    CleanupTagTable();
    CleanupShaderKeywords();
}

}  // namespace Tintwork
