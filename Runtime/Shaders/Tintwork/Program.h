#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"

class GpuProgram;
class GpuProgramParameters;
class ShaderErrors;
class ShaderPropertySource;
struct PropertyNamesSet;

namespace Tintwork {

struct ParserSubProgram;

// One compiled variant of a program: the device program, the parameter
// layout per fog mode and the vertex inputs it reads.
class SubProgram {
public:
    // Creates the device program from the text; the compiler's messages go
    // to errors, the properties the layout reads to names (may be null).
    SubProgram(const ParserSubProgram& parsed, ShaderErrors& errors, PropertyNamesSet* names);
    // Only the device program (tests, and programs made from code).
    explicit SubProgram(GpuProgram* program);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    // Replaces the parameter sets: four distinct ones when separate, else one
    // shared by every fog mode.
    void CreateParamSets(bool separatePerFogMode);

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    // The layout for a fog mode (0-3); null before CreateParamSets.
    GpuProgramParameters* GetParams(int fogMode = 0) const { return m_Params[fogMode]; }
    ChannelAssigns& GetChannels() { return m_Channels; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }
    // Whether the device already filled the layout of a fog mode.
    bool IsFogLayoutPrepared(int fogMode) const { return (m_FogPrepared >> fogMode) & 1; }
    void SetFogLayoutPrepared(int fogMode) { m_FogPrepared |= uint8_t(1 << fogMode); }

private:
    void DeleteParamSets();

    GpuProgramParameters* m_Params[kFogModeCount] = {};
    ChannelAssigns m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
    uint8_t m_FogPrepared = 0;
};

// The program of one stage of a pass: its variants by keyword mask, and a
// cache from the keywords of a draw to the variant chosen for them.
class Program : public ThreadSharedObject {
public:
    Program(int variantCount, int kind);
    ~Program() override;

    // Takes the variant; one that failed or is unsupported on the device is
    // destroyed and makes the whole program unsupported.
    void AddSubProgram(SubProgram* variant, uint64_t keywords);
    bool IsSupported() const;

    // The variant for the enabled keywords: cached after the first query.
    SubProgram* GetMatchingSubProgram(uint64_t keywords);
    // The best-scoring variant, without the cache: one point per enabled
    // keyword it was built for, minus sixteen per keyword it needs that is
    // off; the earlier variant wins a tie.
    SubProgram* FindBestVariant(uint64_t keywords) const;

    // Updates the shadow-keyword flag, then the channels all variants read.
    uint32_t GetChannelSourceMask();
    void UpdateUsesShadowKeywords();
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }
    // Binds the coordinates each texture parameter of every variant needs.
    void AddTextureChannels(ChannelAssigns& channels, const ShaderPropertySource& sheet) const;

    int GetKind() const { return m_Kind; }
    int GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int id) { m_GpuProgramID = id; }
    int GetVariantCount() const { return int(m_Variants.size()); }
    SubProgram* GetVariant(int i) const { return m_Variants[size_t(i)]; }
    uint64_t GetVariantKeywords(int i) const { return m_Keywords[size_t(i)]; }

protected:
    void DestroyShared() override;

private:
    // Open addressing over a power-of-two number of buckets; a bucket is
    // taken when its flag says so, so every 64-bit mask is a valid key.
    struct CacheBucket {
        uint64_t keywords;
        SubProgram* variant;
        bool used;
    };
    static uint64_t HashKeywords(uint64_t keywords);
    CacheBucket* FindBucket(CacheBucket* buckets, size_t count, uint64_t keywords) const;
    void GrowCache();

    DynamicArray<SubProgram*> m_Variants{kMemDynamicArray};
    DynamicArray<uint64_t> m_Keywords{kMemDynamicArray};
    CacheBucket* m_Cache = nullptr;
    size_t m_CacheBuckets = 0;
    size_t m_CacheEntries = 0;
    int m_GpuProgramID = -1;
    int m_Kind;
    bool m_HasVariants = false;
    bool m_VariantUnsupported = false;
    bool m_UsesShadowKeywords = false;
};

}  // namespace Tintwork
