#pragma once
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/Texture2D.h"

// The scene-wide look of a level: fog, ambient light, the skybox material,
// halo and flare strengths, the halo falloff texture and the default spot
// cookie. One per level (manager-table slot 18). Loading pushes its fog into
// the device's built-in values and its textures into the global property
// sheet; the render loops push the ambient colour before lighting.
class RenderSettings : public LevelGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    RenderSettings(MemoryLabel label, ObjectCreationMode mode);
    ~RenderSettings() override;

    void OnAfterLoad(int mode) override;
    // Clamps the fog density and the halo strength to 0..1.
    void CheckConsistency() override;
    void Reset() override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    // The fog mode and the fog built-ins of the device.
    void ApplyFog();
    // The device's ambient colour: linearised in linear colour space, then
    // halved (alpha included).
    void SetupAmbient() const;
    // The value SetupAmbient gives the device (the ambient light in the
    // active colour space, halved).
    void GetDeviceAmbient(float ambient[4]) const;
    // Also re-applies the fog.
    void SetAmbientLight(const ColorRGBAf& color);
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetSkyboxMaterial(PPtr<Material> material) { m_SkyboxMaterial = material; }
    PPtr<Material> GetSkyboxMaterialPPtr() const { return m_SkyboxMaterial; }
    // m_SpotCookie, else the built-in "Soft.psd" (looked up once); null when
    // neither exists.
    Texture2D* GetSpotCookie();
    // 1 - exp(-(density * distance)^2) while fog is on, whatever the mode; 0 off.
    float CalculateFogFactor(float distance) const;

    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    bool GetFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    float GetFogDensity() const { return m_FogDensity; }
    PPtr<Texture2D> GetHaloTexturePPtr() const { return m_HaloTexture; }
    PPtr<Texture2D> GetSpotCookiePPtr() const { return m_SpotCookie; }

    // Fields without script setters, set directly by tools and tests; the
    // device sees them at the next ApplyFog.
    void SetFog(bool fog) { m_Fog = fog; }
    void SetFogMode(int mode) { m_FogMode = mode; }
    void SetFogColor(const ColorRGBAf& color) { m_FogColor = color; }
    void SetLinearFogStart(float start) { m_LinearFogStart = start; }
    void SetLinearFogEnd(float end) { m_LinearFogEnd = end; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    void SetHaloStrength(float strength) { m_HaloStrength = strength; }
    void SetFlareStrength(float strength) { m_FlareStrength = strength; }
    void SetFlareFadeSpeed(float speed) { m_FlareFadeSpeed = speed; }
    void SetHaloTexture(PPtr<Texture2D> texture) { m_HaloTexture = texture; }
    void SetSpotCookie(PPtr<Texture2D> texture) { m_SpotCookie = texture; }

    // What a light does when the level's strengths change (its halo and
    // flare follow them); the lights install it.
    using LightUpdateFunction = void (*)(Object& light);
    static void SetLightUpdateFunction(LightUpdateFunction function);

private:
    void ApplyHaloTexture();
    void UpdateAllLights();

    ColorRGBAf m_AmbientLight;
    float m_HaloStrength = 0.f;
    float m_FlareStrength = 0.f;
    float m_FlareFadeSpeed = 3.f;
    bool m_Fog = false;
    int m_FogMode = 3;
    ColorRGBAf m_FogColor;
    float m_LinearFogStart = 0.f;
    float m_LinearFogEnd = 300.f;
    float m_FogDensity = 0.01f;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
    PPtr<Texture2D> m_DefaultSpotCookie;
};

// The loaded level's settings; null when the level has none.
RenderSettings* GetRenderSettings();
