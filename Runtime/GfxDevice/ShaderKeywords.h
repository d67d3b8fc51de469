#pragma once
#include <cstdint>

// Shader keywords: names interned to indices 0..63, so that a set of enabled
// keywords is one 64-bit mask. The 19 built-in keywords come first, in the
// order below, whenever the table is (re)created; other names follow in the
// order they are first asked for, so their indices depend on load order and
// are never stored. Main thread only: shader loading, materials, scripts and
// the render loops all switch keywords there.
enum : int {
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
    kKeywordShadowsOff = 5,
    kKeywordShadowsDepth = 6,
    kKeywordShadowsScreen = 7,
    kKeywordShadowsCube = 8,
    kKeywordShadowsSoft = 9,
    kKeywordShadowsSplitSpheres = 10,
    kKeywordShadowsNative = 11,
    kKeywordLightmapOff = 12,
    kKeywordLightmapOn = 13,
    kKeywordDirLightmapOff = 14,
    kKeywordDirLightmapOn = 15,
    kKeywordVertexLightOn = 16,
    kKeywordSoftParticlesOn = 17,
    kKeywordHDRLightPrepassOn = 18,
    kBuiltinShaderKeywordCount = 19,
    kMaxShaderKeywords = 64,
};

// A set of keywords as a mask: bit i enables the keyword of index i. An index
// outside 0..63 (a name asked for when the table was full gets 64) stands for
// no bit: enabling or disabling it changes nothing and it always tests off.
class ShaderKeywordSet {
public:
    ShaderKeywordSet() = default;
    explicit ShaderKeywordSet(uint64_t mask) : m_Mask(mask) {}

    void Enable(int index) {
        if (IsValidIndex(index)) m_Mask |= Bit(index);
    }
    void Disable(int index) {
        if (IsValidIndex(index)) m_Mask &= ~Bit(index);
    }
    void Set(int index, bool enabled) { enabled ? Enable(index) : Disable(index); }
    bool IsEnabled(int index) const { return IsValidIndex(index) && (m_Mask & Bit(index)) != 0; }
    void Reset() { m_Mask = 0; }

    uint64_t GetMask() const { return m_Mask; }
    void SetMask(uint64_t mask) { m_Mask = mask; }

    static bool IsValidIndex(int index) { return index >= 0 && index < kMaxShaderKeywords; }

    friend bool operator==(ShaderKeywordSet a, ShaderKeywordSet b) = default;

private:
    static uint64_t Bit(int index) { return uint64_t(1) << index; }
    uint64_t m_Mask = 0;
};

// The global keyword set every pass chooses its program variants by; empty
// at start.
extern ShaderKeywordSet g_ShaderKeywords;

// The index of the name, creating the table with the built-ins on first use.
// A new name gets the table's current size; with 64 names present that is 64
// and the name is not inserted, so it gets 64 again every time.
int CreateShaderKeyword(const char* name);
// Creates the table (when missing) with the built-in names.
void RegisterBuiltinShaderKeywords();
// Frees the table; the next CreateShaderKeyword starts over with the
// built-ins.
void CleanupShaderKeywords();
// The number of names in the table (0 when it does not exist).
int GetShaderKeywordCount();
// Null for an index that names no keyword.
const char* GetShaderKeywordName(int index);

// The global set as a mask, and by index.
uint64_t GetGlobalShaderKeywords();
void SetGlobalShaderKeywords(uint64_t keywords);
void EnableGlobalShaderKeyword(int index);
void DisableGlobalShaderKeyword(int index);
void SetGlobalShaderKeyword(int index, bool enabled);
bool IsGlobalShaderKeywordEnabled(int index);

// The script calls Shader.EnableKeyword and Shader.DisableKeyword: switch the
// name's bit in the global set.
void EnableGlobalShaderKeyword(const char* name);
void DisableGlobalShaderKeyword(const char* name);
