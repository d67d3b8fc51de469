#include "Runtime/Shaders/Tintwork/Program.h"

#include <bit>
#include <climits>
#include <cstring>

#include "Runtime/Camera/Lighting/ShaderKeywords.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Shaders/Tintwork/Parser/ParserShader.h"

namespace Tintwork {

// --- SubProgram

SubProgram::SubProgram(GpuProgram* program) : m_GpuProgram(program) { CreateParamSets(false); }

SubProgram::SubProgram(const ParserSubProgram& parsed, ShaderErrors& errors, PropertyNamesSet* names) {
    CreateGpuProgramOutput output;
    output.SetOutNames(names);
    m_GpuProgram = GetGfxDevice().CreateGpuProgram(parsed.programText, output);
    CreateParamSets(output.GetPerFogModeParamsEnabled());
    if (const GpuProgramParameters* params = output.GetParams()) *m_Params[0] = *params;
    if (const ChannelAssigns* channels = output.GetChannelAssigns()) m_Channels = *channels;
    if (const ShaderErrors* messages = output.GetShaderErrors())
        for (const ShaderErrors::ShaderError& e : messages->GetErrors())
            errors.AddShaderError(e.message, e.line, e.warning);
}

SubProgram::~SubProgram() {
    if (m_GpuProgram) {
        if (IsGfxDevicePresent())
            GetGfxDevice().DeleteGpuProgram(m_GpuProgram);
        else
            ORVAN_DELETE(m_GpuProgram, kMemShader);  // as the device frees it
    }
    m_GpuProgram = nullptr;
    DeleteParamSets();
}

void SubProgram::DeleteParamSets() {
    for (int i = 0; i < kFogModeCount; ++i) {
        GpuProgramParameters* set = m_Params[i];
        if (!set) continue;
        for (int j = i; j < kFogModeCount; ++j)
            if (m_Params[j] == set) m_Params[j] = nullptr;  // a shared set goes once
        ORVAN_DELETE(set, kMemShader);
    }
}

void SubProgram::CreateParamSets(bool separatePerFogMode) {
    DeleteParamSets();
    m_FogPrepared = 0;
    if (separatePerFogMode) {
        for (GpuProgramParameters*& set : m_Params) set = ORVAN_NEW(GpuProgramParameters, kMemShader);
    } else {
        GpuProgramParameters* shared = ORVAN_NEW(GpuProgramParameters, kMemShader);
        for (GpuProgramParameters*& set : m_Params) set = shared;
    }
}

// --- Program

namespace {
constexpr size_t kInitialCacheBuckets = 32;
}

Program::Program(int variantCount, int kind) : m_Kind(kind) {
    if (variantCount > 0) {
        m_Variants.Reserve(size_t(variantCount));
        m_Keywords.Reserve(size_t(variantCount));
    }
    m_CacheBuckets = kInitialCacheBuckets;
    m_Cache = static_cast<CacheBucket*>(ORVAN_MALLOC(kMemSTL, m_CacheBuckets * sizeof(CacheBucket)));
    std::memset(m_Cache, 0, m_CacheBuckets * sizeof(CacheBucket));
}

Program::~Program() {
    for (SubProgram* variant : m_Variants) {
        // The device lets go of what it holds of the variant; the variant is
        // ours to free.
        if (IsGfxDevicePresent()) GetGfxDevice().DestroySubProgram(variant);
        ORVAN_DELETE(variant, kMemShader);
    }
    m_Variants.Clear();
    m_Keywords.Clear();
    ORVAN_FREE(kMemSTL, m_Cache);
    m_Cache = nullptr;
}

void Program::DestroyShared() { ORVAN_DELETE(this, kMemShader); }

void Program::AddSubProgram(SubProgram* variant, uint64_t keywords) {
    m_HasVariants = true;
    if (variant && variant->GetGpuProgram() && variant->GetGpuProgram()->IsSupported()) {
        m_Variants.push_back(variant);
        m_Keywords.push_back(keywords);
        return;
    }
    m_VariantUnsupported = true;
    if (variant) {
        if (IsGfxDevicePresent()) GetGfxDevice().DestroySubProgram(variant);
        ORVAN_DELETE(variant, kMemShader);
    }
}

bool Program::IsSupported() const { return (m_HasVariants || m_GpuProgramID != -1) && !m_VariantUnsupported; }

SubProgram* Program::FindBestVariant(uint64_t keywords) const {
    SubProgram* best = nullptr;
    int bestScore = INT_MIN;
    for (size_t i = 0; i < m_Variants.size(); ++i) {
        const uint64_t built = m_Keywords[i];
        const int score = std::popcount(keywords & built) - 16 * std::popcount(built & ~keywords);
        if (score > bestScore) {
            bestScore = score;
            best = m_Variants[i];
        }
    }
    return best;
}

uint64_t Program::HashKeywords(uint64_t k) {
    uint64_t h = k + (k << 12) + 0x7ED55D16u;
    h = h ^ (h >> 19) ^ 0xC761C23Cu;
    h = h + (h << 5) + 0x165667B1u;
    return h;
}

Program::CacheBucket* Program::FindBucket(CacheBucket* buckets, size_t count, uint64_t keywords) const {
    size_t index = size_t(HashKeywords(keywords)) & (count - 1);
    for (size_t probe = 1;; ++probe) {
        CacheBucket& b = buckets[index];
        if (!b.used || b.keywords == keywords) return &b;
        index = (index + probe) & (count - 1);  // +1, +3, +6, ...: visits every bucket of a power of two
    }
}

void Program::GrowCache() {
    const size_t count = m_CacheBuckets * 2;
    auto* grown = static_cast<CacheBucket*>(ORVAN_MALLOC(kMemSTL, count * sizeof(CacheBucket)));
    std::memset(grown, 0, count * sizeof(CacheBucket));
    for (size_t i = 0; i < m_CacheBuckets; ++i)
        if (m_Cache[i].used) *FindBucket(grown, count, m_Cache[i].keywords) = m_Cache[i];
    ORVAN_FREE(kMemSTL, m_Cache);
    m_Cache = grown;
    m_CacheBuckets = count;
}

SubProgram* Program::GetMatchingSubProgram(uint64_t keywords) {
    if (m_GpuProgramID == -1 && m_Variants.empty()) return nullptr;
    CacheBucket* bucket = FindBucket(m_Cache, m_CacheBuckets, keywords);
    if (bucket->used) return bucket->variant;
    SubProgram* best = FindBestVariant(keywords);
    if ((m_CacheEntries + 1) * 2 >= m_CacheBuckets) {
        GrowCache();
        bucket = FindBucket(m_Cache, m_CacheBuckets, keywords);
    }
    *bucket = CacheBucket{keywords, best, true};
    ++m_CacheEntries;
    return best;
}

void Program::UpdateUsesShadowKeywords() {
    static const uint64_t shadowMask = [] {
        uint64_t mask = 0;
        for (const char* name : {"SHADOWS_DEPTH", "SHADOWS_CUBE", "SHADOWS_SCREEN"}) {
            const int index = CreateShaderKeyword(name);
            if (index >= 0 && index < 64) mask |= uint64_t(1) << index;
        }
        return mask;
    }();
    m_UsesShadowKeywords = false;
    for (uint64_t keywords : m_Keywords)
        if (keywords & shadowMask) m_UsesShadowKeywords = true;
}

uint32_t Program::GetChannelSourceMask() {
    UpdateUsesShadowKeywords();
    uint32_t mask = 0;
    for (const SubProgram* variant : m_Variants) mask |= variant->GetChannels().GetSourceMap();
    return mask;
}

void Program::AddTextureChannels(ChannelAssigns& channels, const ShaderPropertySource& sheet) const {
    for (const SubProgram* variant : m_Variants) {
        const GpuProgramParameters* params = variant->GetParams(0);
        if (!params) continue;
        const auto& textures = params->GetTextureParams();
        for (size_t i = 0; i < textures.size(); ++i) {
            int source = 0;
            const TexEnv* env = sheet.GetTexEnv(textures[i].m_Name, textures[i].m_Index, source);
            const int texGen = env ? env->texGen : 0;
            if (texGen == 1 || texGen == 4 || texGen == 5)
                channels.Bind(kShaderChannelNormal, kVertexCompNormal);
            else if (texGen != 2 && kVertexCompTexCoord0 + int(i) <= kVertexCompTexCoord7)
                channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + int(i));
        }
    }
}

}  // namespace Tintwork
