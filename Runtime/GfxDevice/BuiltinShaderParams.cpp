#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

namespace {

const char* const kInstanceMatrixNames[] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};

const char* const kInstanceVectorNames[] = {"orvan_Scale"};

const char* const kTexEnvNames[] = {
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap",
    "orvan_Lightmap", "orvan_LightmapInd", "orvan_LightmapThird", "_DitherMaskLOD", "orvan_RandomRotation16",
};

const char* const kMatrixNames[] = {
    "orvan_MatrixV",
    "glstate_matrix_projection",
    "orvan_MatrixVP",
    "_WorldToCamera",
    "_CameraToWorld",
    "_World2Shadow",
    "_World2Shadow1",
    "_World2Shadow2",
    "_World2Shadow3",
    "orvan_LightmapMatrix",
    "_Projector",
    "_ProjectorDistance",
    "_ProjectorClip",
    "_GUIClipTextureMatrix",
    "_LightMatrix0",
};

const char* const kVectorNames[] = {
    "orvan_LightColor0", "orvan_LightColor1", "orvan_LightColor2", "orvan_LightColor3",
    "orvan_LightColor4", "orvan_LightColor5", "orvan_LightColor6", "orvan_LightColor7",
    "orvan_LightPosition0", "orvan_LightPosition1", "orvan_LightPosition2", "orvan_LightPosition3",
    "orvan_LightPosition4", "orvan_LightPosition5", "orvan_LightPosition6", "orvan_LightPosition7",
    "orvan_SpotDirection0", "orvan_SpotDirection1", "orvan_SpotDirection2", "orvan_SpotDirection3",
    "orvan_SpotDirection4", "orvan_SpotDirection5", "orvan_SpotDirection6", "orvan_SpotDirection7",
    "orvan_LightAtten0", "orvan_LightAtten1", "orvan_LightAtten2", "orvan_LightAtten3",
    "orvan_LightAtten4", "orvan_LightAtten5", "orvan_LightAtten6", "orvan_LightAtten7",
    "glstate_lightmodel_ambient",           // 32
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "orvan_Ambient",                        // 40
    "orvan_LightmapFade",
    "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3",
    "_LightShadowData",                     // 46
    "orvan_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "orvan_ShadowSplitSpheres0", "orvan_ShadowSplitSpheres1", "orvan_ShadowSplitSpheres2",
    "orvan_ShadowSplitSpheres3",
    "orvan_ShadowSplitSqRadii",             // 54
    "orvan_ShadowFadeCenterAndType",
    "orvan_SHAr", "orvan_SHAg", "orvan_SHAb", "orvan_SHBr", "orvan_SHBg", "orvan_SHBb", "orvan_SHC",
    "_Time", "_SinTime", "_CosTime", "_PiTime", "orvan_DeltaTime",  // 63
    "orvan_4LightPosX0", "orvan_4LightPosY0", "orvan_4LightPosZ0", "orvan_4LightAtten0",
    "orvan_LightmapST",                     // 72
    "orvan_FogStart", "orvan_FogEnd", "orvan_FogDensity", "orvan_FogColor",
    "orvan_ColorSpaceGrey",                 // 77
    "orvan_NPOTScale",
    "orvan_CameraWorldClipPlanes0", "orvan_CameraWorldClipPlanes1", "orvan_CameraWorldClipPlanes2",
    "orvan_CameraWorldClipPlanes3", "orvan_CameraWorldClipPlanes4", "orvan_CameraWorldClipPlanes5",
    "white_TexelSize",                      // 85
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "orvan_Lightmap_TexelSize",
    "orvan_LightmapInd_TexelSize",
    "orvan_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "orvan_RandomRotation16_TexelSize",     // 100
    "_glesFFColor",
    "_glesTextureEnvColor0", "_glesTextureEnvColor1", "_glesTextureEnvColor2", "_glesTextureEnvColor3",
    "_glesTextureEnvColor4", "_glesTextureEnvColor5", "_glesTextureEnvColor6", "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",          // 110
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",              // 115
    "_glesFogColor",
    "_glesFogParams",
};

static_assert(std::size(kInstanceMatrixNames) == kShaderInstanceMatrixCount);
static_assert(std::size(kInstanceVectorNames) == kShaderInstanceVectorCount);
static_assert(std::size(kTexEnvNames) == kBuiltinTexEnvCount);
static_assert(std::size(kMatrixNames) == kBuiltinMatrixCount);
static_assert(std::size(kVectorNames) == kBuiltinVectorCount);

struct NameIndex {
    const char* name;
    int index;
};

const NameIndex kVectorAliases[] = {
    {"glstate_light0_diffuse", 0}, {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2}, {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8}, {"glstate_light1_position", 9},
    {"glstate_light2_position", 10}, {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24}, {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26}, {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18}, {"glstate_light3_spotDirection", 19},
};

const NameIndex kMatrixAliases[] = {
    {"orvan_World2Shadow", 5}, {"orvan_World2Shadow0", 5}, {"orvan_World2Shadow1", 6},
    {"orvan_World2Shadow2", 7}, {"orvan_World2Shadow3", 8},
};

constexpr int kVectorAliasCount = int(sizeof(kVectorAliases) / sizeof(kVectorAliases[0]));
constexpr int kMatrixAliasCount = int(sizeof(kMatrixAliases) / sizeof(kMatrixAliases[0]));

// One sorted list of a table and its aliases.
template <int N>
struct SortedList {
    NameIndex entries[N];
    int count = 0;

    void Fill(const char* const* names, int nameCount, const NameIndex* aliases, int aliasCount) {
        count = 0;
        for (int i = 0; i < nameCount; ++i) entries[count++] = {names[i], i};
        for (int i = 0; i < aliasCount; ++i) entries[count++] = aliases[i];
        std::sort(entries, entries + count,
                  [](const NameIndex& a, const NameIndex& b) { return std::strcmp(a.name, b.name) < 0; });
    }
    bool Find(const char* name, int& index) const {
        if (!name) return false;
        const NameIndex* end = entries + count;
        const NameIndex* it = std::lower_bound(
            entries, end, name, [](const NameIndex& e, const char* n) { return std::strcmp(e.name, n) < 0; });
        if (it == end || std::strcmp(it->name, name) != 0) return false;
        index = it->index;
        return true;
    }
};

struct Lists {
    SortedList<kShaderInstanceMatrixCount> instanceMatrices;
    SortedList<kShaderInstanceVectorCount> instanceVectors;
    SortedList<kBuiltinVectorCount + kVectorAliasCount> vectors;
    SortedList<kBuiltinMatrixCount + kMatrixAliasCount> matrices;
    SortedList<kBuiltinTexEnvCount> texEnvs;
    bool built = false;
};

Lists s_Lists;
std::mutex s_ListsMutex;

const Lists& GetLists() {
    // The lists are filled once and only read afterwards; the lock keeps a
    // first lookup from two threads from filling them twice at once.
    std::lock_guard<std::mutex> lock(s_ListsMutex);
    if (!s_Lists.built) {
        s_Lists.instanceMatrices.Fill(kInstanceMatrixNames, kShaderInstanceMatrixCount, nullptr, 0);
        s_Lists.instanceVectors.Fill(kInstanceVectorNames, kShaderInstanceVectorCount, nullptr, 0);
        s_Lists.vectors.Fill(kVectorNames, kBuiltinVectorCount, kVectorAliases, kVectorAliasCount);
        s_Lists.matrices.Fill(kMatrixNames, kBuiltinMatrixCount, kMatrixAliases, kMatrixAliasCount);
        s_Lists.texEnvs.Fill(kTexEnvNames, kBuiltinTexEnvCount, nullptr, 0);
        s_Lists.built = true;
    }
    return s_Lists;
}

}  // namespace

void InitBuiltinShaderParamIndices() { GetLists(); }

void CleanupBuiltinShaderParamIndices() {
    std::lock_guard<std::mutex> lock(s_ListsMutex);
    s_Lists.built = false;
}

const char* GetShaderInstanceMatrixParamName(int index) { return kInstanceMatrixNames[index]; }
const char* GetShaderInstanceVectorParamName(int index) { return kInstanceVectorNames[index]; }
const char* GetBuiltinVectorParamName(int index) { return kVectorNames[index]; }
const char* GetBuiltinMatrixParamName(int index) { return kMatrixNames[index]; }
const char* GetBuiltinTexEnvParamName(int index) { return kTexEnvNames[index]; }

bool GetShaderInstanceMatrixParamIndex(const char* name, int& index) {
    return GetLists().instanceMatrices.Find(name, index);
}
bool GetShaderInstanceVectorParamIndex(const char* name, int& index) {
    return GetLists().instanceVectors.Find(name, index);
}
bool GetBuiltinVectorParamIndex(const char* name, int& index) { return GetLists().vectors.Find(name, index); }
bool GetBuiltinMatrixParamIndex(const char* name, int& index) { return GetLists().matrices.Find(name, index); }
bool GetBuiltinTexEnvParamIndex(const char* name, int& index) { return GetLists().texEnvs.Find(name, index); }
