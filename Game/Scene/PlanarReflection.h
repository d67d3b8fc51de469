#pragma once
// A flat reflecting surface: before a camera draws it, the scene is drawn
// mirrored about its plane by that camera's own hidden reflection camera
// into a texture the surface's materials sample.
#include <cstdint>
#include <functional>
#include <string_view>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace Game {

class PlanarReflection : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlanarReflection, OrvanEngine::ScriptBehaviour);

public:
    using CameraRef = sr::Ref<OrvanEngine::Camera>;
    using CameraTable = System::Collections::Generic::Dictionary<CameraRef, CameraRef>;

    static constexpr std::string_view ReflectionTextureProperty = "_ReflectionTex";
    static constexpr std::string_view ReflectionMatrixProperty = "_ProjMatrix";
    static constexpr std::string_view ReflectionTextureNamePrefix = "PlanarReflection";
    static constexpr std::string_view ReflectionCameraNamePrefix = "PlanarReflectionCamera";
    static constexpr std::string_view ReflectionCameraNameMiddle = " for ";
    static constexpr std::string_view FlareLayerComponent = "FlareLayer";
    static constexpr int32_t kWaterLayerBit = 16;  // layer 4 stays out of reflections

    SR_FIELD(bool, DisablePixelLights) = true;
    SR_FIELD(int32_t, TextureSize) = 256;
    SR_FIELD(float, ClipPlaneOffset) = 0.07f;
    SR_FIELD(int32_t, ReflectLayers) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<CameraTable>, ReflectionCameras);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::RenderTexture>, ReflectionTexture);
    SR_NONSERIALIZED_FIELD(int32_t, OldTextureSize) = 0;
    // Set while any surface draws its reflection, so none draws another.
    SR_STATIC_FIELD(bool, InsideRendering) = false;
    // The camera about to draw the surface (tests may put another in).
    static inline std::function<CameraRef()> currentCamera = &OrvanEngine::Camera::get_current;

    SR_METHOD(OnWillRenderObject);
    SR_METHOD(OnDisable);
    void OnWillRenderObject();
    void OnDisable();

    // The texture of the current size, and current's reflection camera,
    // made at the first call for that camera.
    CameraRef CreateMirrorObjects(const CameraRef& current);
    static void CopyCameraSettings(const CameraRef& source, const CameraRef& destination);
    OrvanEngine::Vector4 CameraSpacePlane(const CameraRef& camera, OrvanEngine::Vector3 position,
                                          OrvanEngine::Vector3 normal, float side) const {
        return CameraSpacePlane(camera, position, normal, side, ClipPlaneOffset);
    }
    // The plane through position + normal * offset, in the camera's space,
    // facing side (1 or -1).
    static OrvanEngine::Vector4 CameraSpacePlane(const CameraRef& camera, OrvanEngine::Vector3 position,
                                                 OrvanEngine::Vector3 normal, float side, float offset);
    static void CalculateObliqueMatrix(OrvanEngine::Matrix4x4& projection, OrvanEngine::Vector4 clipPlane);
    static void CalculateReflectionMatrix(OrvanEngine::Matrix4x4& matrix, OrvanEngine::Vector4 plane);

private:
    CameraTable& Cameras();
    void DrawReflection(const sr::Ref<OrvanEngine::Renderer>& renderer, const CameraRef& current);
};

}  // namespace Game
