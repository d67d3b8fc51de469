#include "Runtime/Camera/RenderSettings.h"

#include <cmath>
#include <vector>

#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"
#include "Runtime/Graphics/FogMode.h"

namespace {

RenderSettings::LightUpdateFunction s_LightUpdate = nullptr;

bool IsLinearColorSpace() { return GetRenderingEnvironment().GetActiveColorSpace() == 1; }

void SetBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value) {
    int index = -1;
    if (GetBuiltinVectorParamIndex(name, index)) device.GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetGlobalTexture(const char* name, Texture* texture) {
    GetMaterialServices().SetGlobalTexture(GetShaderPropertyID(name), texture);
}

}  // namespace

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
RenderSettings::~RenderSettings() = default;

template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", kMetaFlagPlainField);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kMetaFlagPlainField);
    transfer.Transfer(m_FogMode, "m_FogMode", kMetaFlagPlainField);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kMetaFlagPlainField);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kMetaFlagPlainField);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kMetaFlagPlainField);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kMetaFlagPlainField);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kMetaFlagPlainField);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

ORVAN_DEFINE_TRANSFER(RenderSettings)

void RenderSettings::InitializeClass() {
    RegisterFieldRename("RenderSettings", "m_Ambient", "m_AmbientLight");
    LightList::Create();
}

void RenderSettings::PostInitializeClass() { CreateDefaultTextures(); }

void RenderSettings::CleanupClass() { LightList::Destroy(); }

void RenderSettings::SetLightUpdateFunction(LightUpdateFunction function) { s_LightUpdate = function; }

void RenderSettings::Reset() {
    LevelGameManager::Reset();
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.f);
    m_LinearFogStart = 0.f;
    m_LinearFogEnd = 300.f;
    m_FogDensity = 0.01f;
    m_Fog = false;
    m_FogMode = 3;
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.f;
    m_FlareFadeSpeed = 3.f;
}

void RenderSettings::CheckConsistency() {
    auto clamp01 = [](float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); };
    m_FogDensity = clamp01(m_FogDensity);
    m_HaloStrength = clamp01(m_HaloStrength);
}

void RenderSettings::OnAfterLoad(int mode) {
    LevelGameManager::OnAfterLoad(mode);
    SetGlobalTexture("_LightTextureB0", GetLightAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (IsGfxDevicePresent()) GetGfxDevice().DisableLights(0);
    if ((mode & kAfterLoadFromFile) == 0) UpdateAllLights();
}

void RenderSettings::ApplyFog() {
    const int fogMode = m_Fog ? m_FogMode : 0;
    SetCurrentFogMode(FogMode(fogMode));
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    const float start = fogMode != 0 ? m_LinearFogStart : 10000.f;
    const float end = fogMode != 0 ? m_LinearFogEnd : 20000.f;
    const float density = fogMode != 0 ? m_FogDensity : 0.f;
    SetBuiltinVector(device, "orvan_FogStart", Vector4f(start, start, start, start));
    SetBuiltinVector(device, "orvan_FogEnd", Vector4f(end, end, end, end));
    SetBuiltinVector(device, "orvan_FogDensity", Vector4f(density, density, density, density));
    const ColorRGBAf color = IsLinearColorSpace() ? GammaToLinearSpace(m_FogColor) : m_FogColor;
    SetBuiltinVector(device, "orvan_FogColor", Vector4f(color.r, color.g, color.b, color.a));
}

void RenderSettings::ApplyHaloTexture() {
    Texture* halo = m_HaloTexture.Get();
    if (!halo) halo = GetHaloFalloffTexture();
    SetGlobalTexture("_HaloFalloff", halo);
}

void RenderSettings::UpdateAllLights() {
    if (!s_LightUpdate) return;
    std::vector<Object*> lights;
    Object::FindAllDerivedObjects(kClassLight, &lights, false);
    for (Object* light : lights) s_LightUpdate(*light);
}

void RenderSettings::GetDeviceAmbient(float ambient[4]) const {
    const ColorRGBAf c = IsLinearColorSpace() ? GammaToLinearSpace(m_AmbientLight) : m_AmbientLight;
    ambient[0] = c.r * 0.5f;
    ambient[1] = c.g * 0.5f;
    ambient[2] = c.b * 0.5f;
    ambient[3] = c.a * 0.5f;
}

void RenderSettings::SetupAmbient() const {
    if (!IsGfxDevicePresent()) return;
    float ambient[4];
    GetDeviceAmbient(ambient);
    GetGfxDevice().SetAmbient(ambient);
}

void RenderSettings::SetAmbientLight(const ColorRGBAf& color) {
    m_AmbientLight = color;
    ApplyFog();
}

Texture2D* RenderSettings::GetSpotCookie() {
    if (Texture2D* cookie = m_SpotCookie.Get()) return cookie;
    if (Texture2D* cookie = m_DefaultSpotCookie.Get()) return cookie;
    Object* resource = GetRenderingEnvironment().GetBuiltinResource(kClassTexture2D, "Soft.psd");
    m_DefaultSpotCookie = PPtr<Texture2D>(resource ? resource->GetInstanceID() : 0);
    return m_DefaultSpotCookie.Get();
}

float RenderSettings::CalculateFogFactor(float distance) const {
    if (!m_Fog) return 0.f;
    const float x = m_FogDensity * distance;
    return 1.f - std::exp(-(x * x));
}

RenderSettings* GetRenderSettings() {
    Object* manager = GetManagerByIndex(kManagerRenderSettings);
    return Object::IsDerivedFrom(manager, kClassRenderSettings) ? static_cast<RenderSettings*>(manager) : nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(RenderSettings)
