#include "Runtime/Camera/Lighting/Light.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Lighting/LensFlares.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/Lighting/VertexLights.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

// Bit 23: the field is not shown to the user.
constexpr TransferMetaFlags kMetaFlagHiddenField = TransferMetaFlags(0x800000);

int s_LightTexture0 = -1;

void OnLightTransformChanged(Object* receiver, int, MessageData&) {
    static_cast<Light*>(receiver)->TransformChanged();
}

void UpdateLightFromRenderSettings(Object& object) {
    if (auto* light = dynamic_cast<Light*>(&object)) {
        light->UpdateHalo();
        light->UpdateFlare();
    }
}

bool IsCubemap(const Texture& texture) {
    return texture.GetClassID() == kClassCubemap || texture.GetDimension() == kTexDimCUBE;
}

bool IsLinearLighting() { return GetRenderingEnvironment().GetActiveColorSpace() == 1; }

}  // namespace

template <class TransferFunction>
void ShadowSettings::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Type, "m_Type", kMetaFlagPlainField);
    transfer.Transfer(m_Resolution, "m_Resolution");
    transfer.Transfer(m_Strength, "m_Strength");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_Softness, "m_Softness");
    transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
}

Light::Light(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {
    m_WorldToLocalMatrix.SetIdentity();
}

Light::~Light() { m_ListNode.RemoveFromList(); }

template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(3);
    Super::Transfer(transfer);
    transfer.Transfer(m_Type, "m_Type", kMetaFlagPlainField);
    transfer.Transfer(m_Color, "m_Color", kMetaFlagPlainField);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kMetaFlagPlainField);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kMetaFlagPlainField);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kMetaFlagPlainField);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kMetaFlagHiddenField);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

ORVAN_DEFINE_TRANSFER(Light)

void Light::InitializeClass() {
    RegisterMessageHandler(kClassLight, kOnTransformChanged, &OnLightTransformChanged, 0);
    RenderSettings::SetLightUpdateFunction(&UpdateLightFromRenderSettings);
    s_LightTexture0 = GetShaderPropertyID("_LightTexture0");
    InitializeLightCulling();
    // The keywords and property names cameras, lights and render loops
    // switch and bind, created once here.
    InitializeVertexLightKeyword();
    InitializeLightmapKeywords();
    InitializeRenderLoopKeywords();
    InitializeShadowKeywords();
    CreateShaderKeyword("SOFTPARTICLES_ON");
    for (const char* name : {"_CameraDepthTexture", "_CameraDepthNormalsTexture", "_Reflection", "_MainTex"})
        GetShaderPropertyID(name);
}

void Light::CleanupClass() {
    RenderSettings::SetLightUpdateFunction(nullptr);
    CleanupLightCulling();
}

// --- Object hooks

void Light::Reset() {
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1.f, 1.f, 1.f, 1.f);
    m_Intensity = 1.f;
    m_Range = 10.f;
    m_SpotAngle = 30.f;
    m_CookieSize = 10.f;
    m_Shadows.Reset();
    m_Cookie = PPtr<Texture>();
    m_DrawHalo = false;
    m_Flare = PPtr<Flare>();
    m_RenderMode = kLightRenderAuto;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Lightmapping = 1;
    m_CotanHalfSpotAngle = 3.7320508f;
    m_InvCosHalfSpotAngle = 1.0352762f;
}

void Light::CheckConsistency() {
    Behaviour::CheckConsistency();
    if (Texture* cookie = m_Cookie.Get()) {
        const bool cube = IsCubemap(*cookie);
        if ((m_Type == kLightPoint) != cube) {
            m_Cookie = PPtr<Texture>();
        } else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight()) {
            LogMessage("Spotlight cookies must be square (width and height must be equal)", 0, __FILE__, __LINE__,
                       kLogError, GetInstanceID(), 0);
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Range = std::max(m_Range, 0.f);
    m_SpotAngle = std::clamp(m_SpotAngle, 1.f, 179.f);
    m_CookieSize = std::max(m_CookieSize, 0.f);
    m_Shadows.m_Bias = std::clamp(m_Shadows.m_Bias, 0.f, 10.f);
    m_Shadows.m_Softness = std::clamp(m_Shadows.m_Softness, 1.f, 8.f);
    m_Shadows.m_SoftnessFade = std::clamp(m_Shadows.m_SoftnessFade, 0.1f, 5.f);
}

void Light::OnAfterLoad(int mode) {
    Behaviour::OnAfterLoad(mode);
    if ((mode & kAfterLoadFromFile) == 0 && GetEnabled()) {
        const Orvan::GameObject* gameObject = GetGameObjectPtr();
        if (gameObject && gameObject->IsActive()) {
            ReadTransform();
            UpdateHalo();
            UpdateFlare();
        }
    }
    MarkDirty();
    RecomputeDerived();
}

void Light::AddToManager() {
    ReadTransform();
    if (LightList* list = GetLightList()) list->Add(m_ListNode);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager() {
    m_ListNode.RemoveFromList();
    if (m_HaloHandle != 0) {
        DeleteHaloEntry(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1) {
        DeleteLensFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::TransformChanged() {
    if (IsAddedToManager()) {
        ReadTransform();
        RecomputeDerived();
    }
    MarkDirty();
}

void Light::ReadTransform() {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    if (!transform) return;
    m_WorldToLocalMatrix = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

// --- Setters

void Light::SetType(int type) {
    m_Type = type;
    MarkDirty();
    RecomputeDerived();
}

void Light::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    MarkDirty();
    RecomputeDerived();
}

void Light::SetIntensity(float intensity) {
    m_Intensity = std::clamp(intensity, 0.f, 8.f);
    MarkDirty();
    RecomputeDerived();
}

void Light::SetRange(float range) {
    m_Range = range;
    MarkDirty();
    RecomputeDerived();
}

void Light::SetSpotAngle(float angle) {
    m_SpotAngle = angle;
    MarkDirty();
    RecomputeDerived();
}

void Light::SetCookieSize(float size) {
    m_CookieSize = size;
    RecomputeDerived();
}

void Light::SetCookie(Texture* cookie) {
    m_Cookie = PPtr<Texture>(cookie);
    RecomputeDerived();
}

void Light::SetFlare(PPtr<Flare> flare) {
    m_Flare = flare;
    UpdateFlare();
}

void Light::SetDrawHalo(bool draw) {
    m_DrawHalo = draw;
    UpdateHalo();
}

int Light::GetShadowResolution() const {
    return m_Shadows.m_Resolution == -1 ? GetRenderingEnvironment().GetQualityLevel().shadowResolution
                                        : m_Shadows.m_Resolution;
}

// --- Derived values

Vector3f Light::GetDirectionTowardsLight() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    return transform ? transform->TransformDirection(Vector3f(0.f, 0.f, -1.f)) : Vector3f(0.f, 0.f, -1.f);
}

Vector3f Light::GetForward() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    return transform ? transform->TransformDirection(Vector3f(0.f, 0.f, 1.f)) : Vector3f(0.f, 0.f, 1.f);
}

Matrix4x4f Light::GetLocalToWorldMatrixNoScale() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    if (transform) return transform->GetLocalToWorldMatrixNoScale();
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

void Light::RecomputeDerived() {
    Texture* cookie = m_Cookie.Get();
    switch (m_Type) {
        case kLightPoint:
            if (cookie) {
                m_LightTexture = cookie->GetInstanceID();
                m_KeywordMode = kKeywordPointCookie;
            } else {
                Texture2D* attenuation = GetLightAttenuationTexture();
                m_LightTexture = attenuation ? attenuation->GetInstanceID() : 0;
                m_KeywordMode = kKeywordPoint;
            }
            m_TextureMatrixMode = 1;
            break;
        case kLightDirectional:
            m_LightTexture = cookie ? cookie->GetInstanceID() : 0;
            m_TextureMatrixMode = cookie ? 2 : 3;
            m_KeywordMode = cookie ? kKeywordDirectionalCookie : kKeywordDirectional;
            break;
        case kLightSpot:
            if (cookie) {
                m_LightTexture = cookie->GetInstanceID();
            } else {
                RenderSettings* settings = GetRenderSettings();
                Texture2D* spot = settings ? settings->GetSpotCookie() : nullptr;
                m_LightTexture = spot ? spot->GetInstanceID() : 0;
            }
            m_TextureMatrixMode = 0;
            m_KeywordMode = kKeywordSpot;
            break;
        default: break;  // area lights keep what they had
    }

    ColorRGBAf color = m_Color;
    if (IsLinearLighting()) color = GammaToLinearSpace(color);
    m_FinalColor = ColorRGBAf(color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity,
                              color.a * m_Intensity);

    const float halfAngle = (m_SpotAngle * 0.5f / 360.f) * 2.f * 3.14159265358979f;
    m_CotanHalfSpotAngle = std::cos(halfAngle) / std::sin(halfAngle);
    m_InvCosHalfSpotAngle = 1.f / std::cos(halfAngle);

    UpdateHalo();
    UpdateFlare();
}

void Light::UpdateHalo() {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (m_DrawHalo && gameObject && gameObject->IsActive() && GetEnabled()) {
        const RenderSettings* settings = GetRenderSettings();
        const float strength = settings ? settings->GetHaloStrength() : 0.f;
        if (m_HaloHandle == 0) m_HaloHandle = AddHalo();
        if (m_HaloHandle == 0) return;
        const float scale = strength * m_Intensity * m_Color.a;
        const ColorRGBA32 color =
            ColorRGBA32::FromColorRGBA(m_Color.r * scale, m_Color.g * scale, m_Color.b * scale, m_Color.a * scale);
        UpdateHaloEntry(m_HaloHandle, m_WorldPosition, color, 1u << gameObject->GetLayer(), strength * m_Range);
        return;
    }
    if (m_HaloHandle != 0) {
        DeleteHaloEntry(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::UpdateFlare() {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (PPtr<Flare>::Resolve(m_Flare.GetInstanceID()) && gameObject && gameObject->IsActive() && GetEnabled()) {
        LensFlareRecord record;
        record.flare = m_Flare.GetInstanceID();
        record.directional = m_Type == kLightDirectional;
        record.position = record.directional ? GetForward() : m_WorldPosition;
        record.color = m_FinalColor;
        record.layers = 1u << gameObject->GetLayer();
        record.ignoreLayers = 6;
        if (const RenderSettings* settings = GetRenderSettings()) {
            record.brightness = settings->GetFlareStrength();
            record.fadeSpeed = settings->GetFlareFadeSpeed();
        }
        if (m_FlareHandle == -1) m_FlareHandle = AddLensFlare();
        UpdateLensFlare(m_FlareHandle, record);
        return;
    }
    if (m_FlareHandle != -1) {
        DeleteLensFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::ApplyShaderProperties(float scale) const {
    if (!IsGfxDevicePresent()) return;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    values.SetVectorParam(kShaderVecLightColor0, Vector4f(m_FinalColor.r * scale, m_FinalColor.g * scale,
                                                          m_FinalColor.b * scale, m_FinalColor.a * scale));
    if (Texture* texture = PPtr<Texture>(m_LightTexture).Get()) {
        if (s_LightTexture0 == -1) s_LightTexture0 = GetShaderPropertyID("_LightTexture0");
        GetMaterialServices().SetGlobalTexture(s_LightTexture0, texture);
    }
}

void Light::ApplyKeyword() const {
    uint64_t keywords = GetGlobalShaderKeywords() & ~uint64_t(0x1F);
    SetGlobalShaderKeywords(keywords | (uint64_t(1) << m_KeywordMode));
}

void Light::ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f* out) const {
    const float inverseRange = 1.f / m_Range;
    Matrix4x4f scale;
    switch (m_TextureMatrixMode) {
        case 1:  // point
            scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
            MultiplyMatrices4x4(scale, worldToLight, *out);
            break;
        case 2: {  // directional with a cookie
            const float inverseSize = 1.f / m_CookieSize;
            Matrix4x4f translate;
            translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.f));
            scale.SetScale(Vector3f(inverseSize, inverseSize, 0.f));
            Matrix4x4f t;
            MultiplyMatrices4x4(translate, scale, t);
            MultiplyMatrices4x4(t, worldToLight, *out);
            break;
        }
        case 0: {  // spot: the projective divide maps the cone's edge to ±0.5
            Matrix4x4f projection;
            projection.SetIdentity();
            projection.Get(3, 0) = 0.f;
            projection.Get(3, 1) = 0.f;
            projection.Get(3, 2) = 2.f / m_CotanHalfSpotAngle;
            projection.Get(3, 3) = 0.f;
            scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
            Matrix4x4f t;
            MultiplyMatrices4x4(projection, scale, t);
            MultiplyMatrices4x4(t, worldToLight, *out);
            break;
        }
        default: break;  // directional without a cookie: nothing to sample
    }
}

void Light::FillFixedFunctionLight(GfxVertexLight* out) const {
    out->type = m_Type;
    switch (m_Type) {
        case kLightSpot: {
            const Vector3f forward = GetForward();
            out->position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.f);
            out->spotDirection = Vector4f(forward.x, forward.y, forward.z, 0.f);
            out->spotAngle = m_SpotAngle;
            out->quadAtten = QuadraticAttenuationForRange(m_Range);
            break;
        }
        case kLightDirectional: {
            const Vector3f forward = GetForward();
            out->position = Vector4f(forward.x, forward.y, forward.z, 0.f);
            out->spotDirection = Vector4f(1.f, 0.f, 0.f, 0.f);
            out->quadAtten = 0.f;
            out->spotAngle = -1.f;
            break;
        }
        case kLightPoint:
            out->position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.f);
            out->spotDirection = Vector4f(1.f, 0.f, 0.f, 0.f);
            out->quadAtten = QuadraticAttenuationForRange(m_Range);
            out->spotAngle = -1.f;
            break;
        case kLightArea: break;
        default:
            LogMessage("Unsupported light type", 0, __FILE__, __LINE__, kLogError, GetInstanceID(), 0);
            break;
    }
    out->color = Vector4f(m_FinalColor.r, m_FinalColor.g, m_FinalColor.b, m_FinalColor.a);
    out->range = m_Range;
}

void Light::ApplyFixedFunctionLight(int index, float scale) {
    if (!m_FixedFunctionValid) {
        FillFixedFunctionLight(&m_FixedFunction);
        m_FixedFunctionValid = true;
    }
    GfxVertexLight record = m_FixedFunction;
    record.color = Vector4f(m_FinalColor.r * scale, m_FinalColor.g * scale, m_FinalColor.b * scale, m_FinalColor.a);
    if (IsGfxDevicePresent()) GetGfxDevice().SetLight(index, record);
}

bool Light::IsRenderable() const {
    switch (m_Type) {
        case kLightSpot: return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
        case kLightPoint: return m_Range >= 1e-8f;
        default: return true;
    }
}

float Light::AttenuationAtSqrDistance(float sqrDistance) const {
    return 1.f / (1.f + 25.f * sqrDistance / (m_Range * m_Range));
}

float QuadraticAttenuationForRange(float range) { return 25.f / (range * range); }

float LightAttenuationFalloff(float x) {
    const float r = 1.f / (1.f + 25.f * x);
    constexpr float kFadeStart = 0.8f * 0.8f;
    if (x > 1.f) return 0.f;
    if (x >= kFadeStart) return r * (1.f - (x - kFadeStart) / (1.f - kFadeStart));
    return r;
}

ORVAN_DEFINE_OBJECT_PRODUCE(Light)
