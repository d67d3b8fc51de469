#include "Runtime/Camera/Lighting/ShaderKeywords.h"

#include <cstring>
#include <string>

namespace {

struct KeywordTable {
    KeywordTable() {
        for (const char* name : {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE"})
            names[count++] = name;
    }
    std::string names[kMaxShaderKeywords];
    int count = 0;
};

KeywordTable& GetTable() {
    static KeywordTable table;
    return table;
}

uint64_t s_GlobalKeywords = 0;

}  // namespace

int CreateShaderKeyword(const char* name) {
    KeywordTable& table = GetTable();
    for (int i = 0; i < table.count; ++i)
        if (table.names[i] == name) return i;
    if (table.count >= kMaxShaderKeywords) return -1;
    table.names[table.count] = name;
    return table.count++;
}

const char* GetShaderKeywordName(int index) {
    KeywordTable& table = GetTable();
    return index >= 0 && index < table.count ? table.names[index].c_str() : nullptr;
}

uint64_t GetGlobalShaderKeywords() { return s_GlobalKeywords; }
void SetGlobalShaderKeywords(uint64_t keywords) { s_GlobalKeywords = keywords; }

void EnableGlobalShaderKeyword(int index) {
    if (index >= 0 && index < kMaxShaderKeywords) s_GlobalKeywords |= uint64_t(1) << index;
}

void DisableGlobalShaderKeyword(int index) {
    if (index >= 0 && index < kMaxShaderKeywords) s_GlobalKeywords &= ~(uint64_t(1) << index);
}

void SetGlobalShaderKeyword(int index, bool enabled) {
    if (enabled)
        EnableGlobalShaderKeyword(index);
    else
        DisableGlobalShaderKeyword(index);
}

bool IsGlobalShaderKeywordEnabled(int index) {
    return index >= 0 && index < kMaxShaderKeywords && (s_GlobalKeywords >> index) & 1;
}
