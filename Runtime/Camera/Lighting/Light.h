#pragma once
#include <cstdint>

#include "Runtime/Camera/BitField.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture.h"

class Flare;
// Flares have no class of their own yet; lights hold them by instance ID.
template <>
inline const char* PPtrTypeString<Flare>() {
    return "PPtr<Flare>";
}

enum LightType : int {
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,  // never lit in real time
};

enum LightRenderMode : int {
    kLightRenderAuto = 0,
    kLightRenderImportant = 1,
    kLightRenderNotImportant = 2,
};

// How the light's shadows are made; m_Type 0 casts none.
struct ShadowSettings {
    int m_Type = 0;
    int m_Resolution = -1;  // -1: the quality level's
    float m_Strength = 1.f;
    float m_Bias = 0.05f;
    float m_Softness = 4.f;
    float m_SoftnessFade = 1.f;

    void Reset() { *this = ShadowSettings(); }

    static const char* GetTypeString() { return "ShadowSettings"; }
    static constexpr size_t kMinSerializedByteSize = 24;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The light component. Besides its serialized description it keeps what the
// render loops read every frame: the world-to-light matrix and position, the
// final colour, the spot terms, the texture it samples, the keyword it
// selects and the record fixed-function lighting takes. While enabled in an
// active game object it sits in the light list (enabling order). Main
// thread only.
class Light : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Light, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Light(MemoryLabel label, ObjectCreationMode mode);
    ~Light() override;

    void Reset() override;
    void CheckConsistency() override;
    void OnAfterLoad(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Creates the light keywords and installs the light culling and the
    // render settings' light update.
    static void InitializeClass();
    static void CleanupClass();

    // "OnTransformChanged".
    void TransformChanged();

    // --- Serialized fields
    int GetType() const { return m_Type; }
    void SetType(int type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Clamped to 0..8.
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    float GetCookieSize() const { return m_CookieSize; }
    void SetCookieSize(float size);
    PPtr<Texture> GetCookie() const { return m_Cookie; }
    void SetCookie(Texture* cookie);
    PPtr<Flare> GetFlare() const { return m_Flare; }
    void SetFlare(PPtr<Flare> flare);
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetLightmappingMode() const { return m_Lightmapping; }
    void SetLightmappingMode(int mode) { m_Lightmapping = mode; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool baked) { m_ActuallyLightmapped = baked; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool draw);
    const ShadowSettings& GetShadows() const { return m_Shadows; }
    int GetShadowType() const { return m_Shadows.m_Type; }
    void SetShadowType(int type) { m_Shadows.m_Type = type; }
    void SetShadows(const ShadowSettings& shadows) { m_Shadows = shadows; }
    // m_Resolution, or the quality level's for -1.
    int GetShadowResolution() const;

    // --- Derived values
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocalMatrix; }
    // The texture bound as "_LightTexture0"; 0 none.
    int GetLightTexture() const { return m_LightTexture; }
    int GetKeywordMode() const { return m_KeywordMode; }
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    // The direction towards a directional light, from its transform.
    Vector3f GetDirectionTowardsLight() const;
    // The world forward axis of the light's transform.
    Vector3f GetForward() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;

    // Cookie, light texture, keyword, final colour, spot terms; then the
    // halo and the flare.
    void RecomputeDerived();
    void UpdateHalo();
    void UpdateFlare();

    // "_LightColor0" = final colour × scale, the light texture as
    // "_LightTexture0".
    void ApplyShaderProperties(float scale) const;
    // The light's keyword alone among the five light keywords.
    void ApplyKeyword() const;
    // The light-texture matrix from the world-to-light matrix; unchanged
    // for a directional light without a cookie.
    void ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f* out) const;
    void ApplyFixedFunctionLight(int index, float scale);
    void FillFixedFunctionLight(GfxVertexLight* out) const;
    bool IsRenderable() const;
    float AttenuationAtSqrDistance(float sqrDistance) const;

    ListNode<Light>& GetListNode() { return m_ListNode; }
    bool IsFixedFunctionRecordValid() const { return m_FixedFunctionValid; }

private:
    void ReadTransform();
    void MarkDirty() { m_FixedFunctionValid = false; }

    ListNode<Light> m_ListNode{this};
    Matrix4x4f m_WorldToLocalMatrix;
    Vector3f m_WorldPosition{0.f, 0.f, 0.f};
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color{1.f, 1.f, 1.f, 1.f};
    ColorRGBAf m_FinalColor{1.f, 1.f, 1.f, 1.f};
    PPtr<Flare> m_Flare;
    PPtr<Texture> m_Cookie;
    BitField m_CullingMask{0xFFFFFFFFu};
    float m_Intensity = 1.f;
    float m_Range = 10.f;
    float m_SpotAngle = 30.f;
    float m_CookieSize = 10.f;
    float m_CotanHalfSpotAngle = 3.7320508f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int m_RenderMode = kLightRenderAuto;
    int m_Lightmapping = 1;
    int m_Type = kLightPoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    int m_LightTexture = 0;
    int m_TextureMatrixMode = 1;
    int m_KeywordMode = kKeywordModeDirectional;
    int m_HaloHandle = 0;
    int m_FlareHandle = -1;
    GfxVertexLight m_FixedFunction;
    bool m_FixedFunctionValid = false;

    enum { kKeywordModeDirectional = 1 };
};

// 1 / (1 + 25 x), faded to 0 over the last part of the range; x = d² / r².
float LightAttenuationFalloff(float x);
// 25 / range².
float QuadraticAttenuationForRange(float range);
