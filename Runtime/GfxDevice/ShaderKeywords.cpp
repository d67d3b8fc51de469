#include "Runtime/GfxDevice/ShaderKeywords.h"

#include <map>
#include <string>
#include <vector>

ShaderKeywordSet g_ShaderKeywords;

namespace {

const char* const kBuiltinKeywords[kBuiltinShaderKeywordCount] = {
    "SPOT",          "DIRECTIONAL",           "DIRECTIONAL_COOKIE", "POINT",          "POINT_COOKIE",
    "SHADOWS_OFF",   "SHADOWS_DEPTH",         "SHADOWS_SCREEN",     "SHADOWS_CUBE",   "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF",      "LIGHTMAP_ON",    "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON",       "SOFTPARTICLES_ON",   "HDR_LIGHT_PREPASS_ON",
};

struct ShaderKeywordMap {
    std::map<std::string, int, std::less<>> indices;
    std::vector<const std::string*> names;  // by index
};

ShaderKeywordMap* s_Keywords = nullptr;

int Insert(ShaderKeywordMap& map, const char* name) {
    auto it = map.indices.find(std::string_view(name));
    if (it != map.indices.end()) return it->second;
    const int index = int(map.indices.size());
    if (index >= kMaxShaderKeywords) return kMaxShaderKeywords;
    it = map.indices.emplace(name, index).first;
    map.names.push_back(&it->first);
    return index;
}

}  // namespace

void RegisterBuiltinShaderKeywords() {
    if (s_Keywords) return;
    s_Keywords = new ShaderKeywordMap();
    for (const char* name : kBuiltinKeywords) Insert(*s_Keywords, name);
}

void CleanupShaderKeywords() {
    delete s_Keywords;
    s_Keywords = nullptr;
}

int CreateShaderKeyword(const char* name) {
    RegisterBuiltinShaderKeywords();
    return Insert(*s_Keywords, name ? name : "");
}

int GetShaderKeywordCount() { return s_Keywords ? int(s_Keywords->names.size()) : 0; }

const char* GetShaderKeywordName(int index) {
    if (!s_Keywords || index < 0 || index >= int(s_Keywords->names.size())) return nullptr;
    return s_Keywords->names[size_t(index)]->c_str();
}

uint64_t GetGlobalShaderKeywords() { return g_ShaderKeywords.GetMask(); }
void SetGlobalShaderKeywords(uint64_t keywords) { g_ShaderKeywords.SetMask(keywords); }
void EnableGlobalShaderKeyword(int index) { g_ShaderKeywords.Enable(index); }
void DisableGlobalShaderKeyword(int index) { g_ShaderKeywords.Disable(index); }
void SetGlobalShaderKeyword(int index, bool enabled) { g_ShaderKeywords.Set(index, enabled); }
bool IsGlobalShaderKeywordEnabled(int index) { return g_ShaderKeywords.IsEnabled(index); }

void EnableGlobalShaderKeyword(const char* name) { g_ShaderKeywords.Enable(CreateShaderKeyword(name)); }
void DisableGlobalShaderKeyword(const char* name) { g_ShaderKeywords.Disable(CreateShaderKeyword(name)); }
