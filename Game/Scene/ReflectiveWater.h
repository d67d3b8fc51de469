#pragma once
// Water surfaces. ReflectiveWater: before a camera draws the surface, the
// scene mirrored in its plane is drawn into a reflection texture and, in the
// highest mode, the scene below it into a refraction texture, by hidden
// cameras of that camera with oblique near planes; the mode picks the
// water shader's variant through global keywords, and the two wave layers
// scroll every frame. The water shader declares the names below.
#include <cstdint>
#include <functional>
#include <string_view>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace Game {

// What the water asks of the device, replaceable by tests: the camera about
// to draw, a camera's render, and the texture kinds the device can make.
struct WaterDevice {
    using CameraRef = sr::Ref<OrvanEngine::Camera>;
    static inline std::function<CameraRef()> current = &OrvanEngine::Camera::get_current;
    static inline std::function<void(const CameraRef&)> render = [](const CameraRef& camera) { camera->Render(); };
    static inline std::function<bool()> supportsRenderTextures = &OrvanEngine::SystemInfo::get_supportsRenderTextures;
    static inline std::function<bool()> supportsDepthTextures = [] {
        return OrvanEngine::SystemInfo::SupportsRenderTextureFormat(OrvanEngine::RenderTextureFormat::Depth);
    };
    static void Reset();
};

// The water shader's names.
namespace WaterNames {
inline constexpr std::string_view ModeTag = "WaterMode";
inline constexpr std::string_view ReflectiveTagValue = "Reflective";
inline constexpr std::string_view RefractiveTagValue = "Refractive";
inline constexpr std::string_view SimpleKeyword = "WATER_SIMPLE";          // K1
inline constexpr std::string_view ReflectiveKeyword = "WATER_REFLECTIVE";  // K2
inline constexpr std::string_view RefractiveKeyword = "WATER_REFRACTIVE";  // K3
inline constexpr std::string_view ReflectionTexture = "_ReflectionTex";
inline constexpr std::string_view RefractionTexture = "_RefractionTex";
// How far the ripple moves the point read from either texture, in texture
// coordinates (at most the property's value either way).
inline constexpr std::string_view Distortion = "_ReflDistort";
// The most the displaced variants lift or sink a vertex, in world units.
inline constexpr float DisplacementReach = 0.08f;
inline constexpr std::string_view WaveSpeed = "WaveSpeed";
inline constexpr std::string_view WaveScale = "_WaveScale";
inline constexpr std::string_view WaveOffset = "_WaveOffset";
inline constexpr std::string_view WaveScale4 = "_WaveScale4";
inline constexpr std::string_view WaveMatrix = "_WaveMatrix";
inline constexpr std::string_view WaveMatrix2 = "_WaveMatrix2";
}  // namespace WaterNames

class ReflectiveWater : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReflectiveWater, OrvanEngine::ScriptBehaviour);

public:
    using CameraRef = sr::Ref<OrvanEngine::Camera>;
    using CameraTable = System::Collections::Generic::Dictionary<CameraRef, CameraRef>;

    enum Mode : int32_t { Simple = 0, Reflective = 1, Refractive = 2 };
    static constexpr std::string_view ReflectionTextureName = "__WaterReflection";
    static constexpr std::string_view RefractionTextureName = "__WaterRefraction";
    static constexpr std::string_view ReflectionCameraName = "WaterReflectionCamera";
    static constexpr std::string_view RefractionCameraName = "WaterRefractionCamera";
    static constexpr std::string_view CameraNameSeparator = " for ";
    static constexpr std::string_view ExtraComponent = "FlareLayer";
    static constexpr int32_t kWaterLayerBit = 16;  // layer 4 stays out of its own views

    SR_FIELD(int32_t, WaterMode) = Refractive;
    SR_FIELD(bool, DisablePixelLights) = true;
    SR_FIELD(int32_t, TextureSize) = 256;
    SR_FIELD(float, ClipPlaneOffset) = 0.07f;
    SR_FIELD(int32_t, ReflectLayers) = -1;
    SR_FIELD(int32_t, RefractLayers) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<CameraTable>, ReflectionCameras);
    SR_NONSERIALIZED_FIELD(sr::Ref<CameraTable>, RefractionCameras);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::RenderTexture>, ReflectionTexture);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::RenderTexture>, RefractionTexture);
    SR_NONSERIALIZED_FIELD(int32_t, HardwareSupport) = Refractive;
    SR_NONSERIALIZED_FIELD(int32_t, OldReflectionTextureSize) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, OldRefractionTextureSize) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ModeTagName);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, NoTagValue);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, SimpleKeywordName);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ReflectiveKeywordName);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, RefractiveKeywordName);
    SR_STATIC_FIELD(bool, InsideWater) = false;

    SR_METHOD(OnWillRenderObject);
    SR_METHOD(Update);
    SR_METHOD(OnDisable);
    void OnWillRenderObject();
    void Update();
    void OnDisable();

    int32_t FindHardwareWaterSupport();
    // The smaller of the device's support and the requested mode (clamped to 0-2).
    int32_t GetWaterMode() const;
    struct WaterCameras {
        CameraRef reflection;
        CameraRef refraction;
    };
    WaterCameras CreateWaterObjects(const CameraRef& current);
    static void UpdateCameraModes(const CameraRef& source, const CameraRef& destination);
    OrvanEngine::Vector4 CameraSpacePlane(const CameraRef& camera, OrvanEngine::Vector3 position,
                                          OrvanEngine::Vector3 normal, float side) const;
    static OrvanEngine::Matrix4x4 CalculateReflectionMatrix(OrvanEngine::Vector4 plane);
    // The three mode keywords, the mode's enabled.
    void SetModeKeywords(int32_t mode);

private:
    // The wave properties' IDs (the same for a name all along), looked up
    // by name once instead of at every update.
    struct WaveIDs {
        int32_t speed, scale, offset, scale4, matrix, matrix2;
    };
    const WaveIDs& GetWaveIDs();
    WaveIDs waveIDs{};
    bool waveIDsKnown = false;
    // The property IDs each draw sets or reads, looked up once.
    struct DrawIDs {
        int32_t reflection, refraction, distortion;
    };
    const DrawIDs& GetDrawIDs();
    DrawIDs drawIDs{};
    bool drawIDsKnown = false;
    // The names each draw passes as script texts (the mode tag, the three
    // mode keywords), made once instead of every frame.
    void MakeDrawNames();

    void Draw(const CameraRef& current);
    // Tells the reflection camera which part of its view the surface reads:
    // the surface's bounds as current sees them, widened by the ripple's
    // reach and two texels. The whole view when a corner of the bounds lies
    // behind current or the shader does not say how far it reads.
    void LimitToReadRegion(const CameraRef& current, const CameraRef& reflection);
    void MakeTexture(sr::Ref<OrvanEngine::RenderTexture>& texture, int32_t& madeSize, std::string_view prefix);
    CameraRef CameraFor(sr::Ref<CameraTable>& table, const CameraRef& current, std::string_view prefix);
    static void DestroyCameras(sr::Ref<CameraTable>& table);
};

}  // namespace Game
