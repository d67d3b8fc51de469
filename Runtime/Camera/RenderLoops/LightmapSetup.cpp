#include "Runtime/Camera/RenderLoops/LightmapSetup.h"

#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/Texture.h"

namespace {

const LightmapSettingsView* s_View = nullptr;
int s_LightmapOn = -1, s_LightmapOff = -1, s_DirLightmapOn = -1, s_DirLightmapOff = -1;

int BuiltinTexEnv(const char* name) {
    int index = -1;
    return GetBuiltinTexEnvParamIndex(name, index) ? index : -1;
}

int BuiltinVector(const char* name) {
    int index = -1;
    return GetBuiltinVectorParamIndex(name, index) ? index : -1;
}

void BindBuiltinTexture(GfxDevice& device, const char* name, Texture* texture) {
    const int index = BuiltinTexEnv(name);
    if (index < 0 || !texture) return;
    Tintwork::TexEnv& env = device.GetBuiltinParamValues().GetWritableTexEnvParam(index);
    env.SetTexture(texture->GetTextureID(), texture->GetDimension());
}

}  // namespace

const LightmapSettingsView& GetLightmapSettingsView() {
    static const LightmapSettingsView empty;
    return s_View ? *s_View : empty;
}

void SetLightmapSettingsView(const LightmapSettingsView* view) { s_View = view; }

void InitializeLightmapKeywords() {
    s_LightmapOff = CreateShaderKeyword("LIGHTMAP_OFF");
    s_LightmapOn = CreateShaderKeyword("LIGHTMAP_ON");
    s_DirLightmapOff = CreateShaderKeyword("DIRLIGHTMAP_OFF");
    s_DirLightmapOn = CreateShaderKeyword("DIRLIGHTMAP_ON");
}

int GetLightmapOnKeyword() { return s_LightmapOn; }
int GetLightmapOffKeyword() { return s_LightmapOff; }
int GetDirLightmapOnKeyword() { return s_DirLightmapOn; }
int GetDirLightmapOffKeyword() { return s_DirLightmapOff; }

void SetObjectMatrix(const Matrix4x4f& matrix, int transformType) {
    if (IsGfxDevicePresent()) GetGfxDevice().SetWorldMatrixAndType(matrix.GetPtr(), transformType);
}

bool IsSoftVegetationEnabled() { return GetRenderingEnvironment().GetQualityLevel().softVegetation; }

bool IsPassRequirementAllowedByQuality(uint32_t requiredOptions) {
    const uint32_t mask = IsSoftVegetationEnabled() ? 0xFFFEu : 0xFFFFu;
    return (requiredOptions & mask) == 0;
}

bool IsPassAllowedByQuality(int passIndex, Material& material) {
    IMaterialServices& services = GetMaterialServices();
    Shader* shader = services.GetMaterialShader(material);
    if (!shader) return true;
    return IsPassRequirementAllowedByQuality(
        services.GetPassRequiredOptions(*shader, services.GetActiveSubShaderIndex(*shader), passIndex));
}

bool SetupLightmaps(const LightmapSettingsView& settings, int lightmapIndex, const Vector4f& st, bool setMatrix) {
    if (s_LightmapOn < 0) InitializeLightmapKeywords();
    if (lightmapIndex >= 0 && lightmapIndex < settings.count && settings.lightmaps[lightmapIndex].textures[0]) {
        const LightmapEntry& entry = settings.lightmaps[lightmapIndex];
        EnableGlobalShaderKeyword(s_LightmapOn);
        DisableGlobalShaderKeyword(s_LightmapOff);
        const bool directional = settings.mode == 2;
        SetGlobalShaderKeyword(s_DirLightmapOn, directional);
        SetGlobalShaderKeyword(s_DirLightmapOff, !directional);
        if (IsGfxDevicePresent()) {
            GfxDevice& device = GetGfxDevice();
            BindBuiltinTexture(device, "orvan_Lightmap", entry.textures[0]);
            BindBuiltinTexture(device, "orvan_LightmapInd",
                               entry.textures[1] ? entry.textures[1] : settings.defaultLightmap);
            BindBuiltinTexture(device, "orvan_LightmapThird",
                               entry.textures[2] ? entry.textures[2] : settings.defaultLightmap);
            BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
            const int stIndex = BuiltinVector("orvan_LightmapST");
            if (stIndex >= 0) values.SetVectorParam(stIndex, st);
            if (setMatrix) {
                Matrix4x4f m;
                m.SetIdentity();
                m.Get(0, 0) = st.x;
                m.Get(1, 1) = st.y;
                m.Get(0, 3) = st.z;
                m.Get(1, 3) = st.w;
                values.SetMatrixParam(kShaderMatLightmapMatrix, m);
            }
        }
        return true;
    }
    EnableGlobalShaderKeyword(s_LightmapOff);
    DisableGlobalShaderKeyword(s_LightmapOn);
    EnableGlobalShaderKeyword(s_DirLightmapOff);
    DisableGlobalShaderKeyword(s_DirLightmapOn);
    return false;
}
