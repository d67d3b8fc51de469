#include "Runtime/Camera/Shadows/ShadowKeywords.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Camera/DeviceMatricesState.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"

namespace {

enum { kOff = 0, kDepth, kScreen, kCube, kSoft, kSplitSpheres, kNative, kShadowKeywordCount };

const char* const kShadowKeywordNames[kShadowKeywordCount] = {
    "SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE",
};

int s_Keywords[kShadowKeywordCount] = {-1, -1, -1, -1, -1, -1, -1};
int s_ProjectionParamsID = -1;

// The blur materials, made on first use and kept for the process (by
// instance ID, so that a material destroyed with the engine is made again).
int s_BlurMaterial = 0;
int s_RotatedBlurMaterial = 0;
int s_LastBlurKind = -1;
float s_LastBlurSoftness = 0.f;

// Tap offsets of the eight-sample blur.
const float kBlurTaps[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f}, {0.940856f, 0.726248f}, {0.59923f, -0.8810998f},
    {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f}, {0.9541f, -0.130284f},  {-0.455428f, 0.317178f},
};

int ShadowKeyword(int which) {
    if (s_Keywords[which] < 0) InitializeShadowKeywords();
    return s_Keywords[which];
}

void SetShadowBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value) {
    int index = -1;
    if (GetBuiltinVectorParamIndex(name, index)) device.GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetShadowBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& value) {
    int index = -1;
    if (GetBuiltinMatrixParamIndex(name, index)) device.GetBuiltinParamValues().SetMatrixParam(index, value);
}

Material* BlurMaterial(const char* shaderName, int& instanceID) {
    IMaterialServices& services = GetMaterialServices();
    Material* material = instanceID ? services.ResolveMaterial(instanceID) : nullptr;
    if (!material) {
        Shader* shader = services.FindShader(shaderName);
        material = shader ? services.CreateMaterial(*shader, 13) : nullptr;
        instanceID = material ? services.GetMaterialInstanceID(*material) : 0;
    }
    return material;
}

}  // namespace

void InitializeShadowKeywords() {
    if (s_Keywords[kOff] >= 0 && s_ProjectionParamsID >= 0) return;
    for (int i = 0; i < kShadowKeywordCount; ++i) s_Keywords[i] = CreateShaderKeyword(kShadowKeywordNames[i]);
    s_ProjectionParamsID = GetShaderPropertyID("_ShadowProjectionParams");
}

int GetShadowProjectionParamsID() {
    if (s_ProjectionParamsID < 0) InitializeShadowKeywords();
    return s_ProjectionParamsID;
}

const int* GetShadowKeywords() {
    ShadowKeyword(kOff);
    return s_Keywords;
}

void DisableShadowKeywords() {
    g_ShaderKeywords.Enable(ShadowKeyword(kOff));
    for (int i = kDepth; i < kShadowKeywordCount; ++i) g_ShaderKeywords.Disable(ShadowKeyword(i));
}

void SelectShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    ShaderKeywordSet& k = g_ShaderKeywords;
    k.Disable(ShadowKeyword(kOff));
    k.Disable(ShadowKeyword(kNative));
    k.Set(ShadowKeyword(kSoft), shadowType == 2 && softAllowed);
    k.Set(ShadowKeyword(kSplitSpheres),
          lightType == 1 && shadowType != 0 && GetRenderingEnvironment().GetQualityLevel().shadowProjection == 1);
    if (screenSpace) {
        k.Enable(ShadowKeyword(kScreen));
        k.Disable(ShadowKeyword(kDepth));
        k.Disable(ShadowKeyword(kCube));
        if (caps.supportsShadowSamplers && !caps.screenSpaceShadows) k.Enable(ShadowKeyword(kNative));
    } else if (lightType == 2) {
        k.Enable(ShadowKeyword(kCube));
        k.Disable(ShadowKeyword(kDepth));
        k.Disable(ShadowKeyword(kScreen));
    } else {
        k.Enable(ShadowKeyword(kDepth));
        k.Disable(ShadowKeyword(kCube));
        k.Disable(ShadowKeyword(kScreen));
        if (caps.supportsShadowSamplers && (lightType != 0 || !caps.noComparisonDepthForSpotLights))
            k.Enable(ShadowKeyword(kNative));
    }
}

bool DeviceSupportsShadows() {
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.shaderModelLevel >= 20 && caps.supportsRenderTextures &&
           caps.supportsRenderTextureFormat[kRTFormatDepth] && caps.supportsCubemapRenderTextures &&
           caps.npotRenderTextures != 0;
}

bool SoftShadowsEnabled() {
    const QualityLevelSettings& quality = GetRenderingEnvironment().GetQualityLevel();
    return !GetGraphicsCaps().noSoftShadows && quality.shadows >= 2 && quality.shadowDistance > 0.f;
}

void SetCascadeShaderParams(const Matrix4x4f m[4], const float d[5], const Vector4f s[4]) {
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    SetShadowBuiltinMatrix(device, "_World2Shadow1", m[1]);
    SetShadowBuiltinMatrix(device, "_World2Shadow2", m[2]);
    SetShadowBuiltinMatrix(device, "_World2Shadow3", m[3]);
    SetShadowBuiltinVector(device, "_LightSplitsNear", Vector4f(d[0], d[1], d[2], d[3]));
    SetShadowBuiltinVector(device, "_LightSplitsFar", Vector4f(d[1], d[2], d[3], d[4]));
    char name[32];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof(name), "orvan_ShadowSplitSpheres%d", i);
        SetShadowBuiltinVector(device, name, s[i]);
    }
    SetShadowBuiltinVector(device, "orvan_ShadowSplitSqRadii", Vector4f(s[0].w, s[1].w, s[2].w, s[3].w));
}

float ShadowBlurScreenFactor(float windowWidth, float windowHeight) {
    return std::clamp((windowWidth / 640.f) * (windowHeight / 480.f), 1.f, 2.f);
}

RenderTexture* BlurScreenShadows(RenderTexture* src, float cameraFar, float softness, float fade) {
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (!src || !pool || !IsGfxDevicePresent()) return src;
    IMaterialServices& services = GetMaterialServices();
    GfxDevice& device = GetGfxDevice();
    services.SetGlobalVector(GetShaderPropertyID("orvan_ShadowBlurParams"),
                             Vector4f(0.2f / cameraFar, 4.f / cameraFar * fade, 0.f, 0.f));
    src->SetFilterMode(kTexFilterNearest);

    RenderTexture* dst = pool->GetTemporary(-1, -1, 0, kRTFormatARGB32, 0, 1, 1);
    if (!dst) return src;
    RenderTexture::SetActive(dst, 0, kCubeFaceUnknown, 12);
    const bool srgb = device.GetSRGBWrite();
    device.SetSRGBWrite(false);

    Material* plain = BlurMaterial("Hidden/Shadow-ScreenBlur", s_BlurMaterial);
    Material* rotated = BlurMaterial("Hidden/Shadow-ScreenBlurRotated", s_RotatedBlurMaterial);
    Material* material = plain;
    s_LastBlurKind = plain ? 0 : -1;
    Shader* rotatedShader = rotated ? services.GetMaterialShader(*rotated) : nullptr;
    if (rotatedShader && services.IsShaderSupported(*rotatedShader)) {
        material = rotated;
        softness *= 0.8f;
        s_LastBlurKind = 1;
    }
    s_LastBlurSoftness = softness;

    const Rectf window = GetRenderManager().GetWindowRect();
    const float r = softness * ShadowBlurScreenFactor(window.width, window.height);
    const Vector2f texel = src->GetTexelSize();
    const float offsetX = r * texel.x, offsetY = r * texel.y;
    {
        DeviceMVPMatricesState saved(device);
        const float magenta[4] = {1.f, 0.f, 1.f, 0.f};
        device.Clear(1, magenta, 1.f, 0);
        LoadFullScreenOrthoMatrix(false, device, -1.f, 100.f);
        Shader* shader = material ? services.GetMaterialShader(*material) : nullptr;
        if (material && shader) {
            char name[16];
            for (int i = 0; i < 8; ++i) {
                std::snprintf(name, sizeof(name), "_BlurOffsets%d", i);
                services.SetColor(*material, GetShaderPropertyID(name),
                                  ColorRGBAf(kBlurTaps[i][0] * offsetX, kBlurTaps[i][1] * offsetY, 0.f, 0.f));
            }
            services.SetTexture(*material, GetShaderPropertyID("_MainTex"), src);
            if (services.SetPassWithShader(*material, 0, *shader, 0)) {
                device.ImmediateBegin(kPrimitiveQuads);
                const float corners[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
                for (const auto& c : corners) {
                    device.ImmediateTexCoordAll(c[0], c[1], 0.f);
                    device.ImmediateVertex(c[0], c[1], 0.f);
                }
                device.ImmediateEnd();
            }
        }
    }
    pool->ReleaseTemporary(src);
    device.SetSRGBWrite(srgb);
    return dst;
}

int GetLastShadowBlurKind() { return s_LastBlurKind; }
float GetLastShadowBlurSoftness() { return s_LastBlurSoftness; }
