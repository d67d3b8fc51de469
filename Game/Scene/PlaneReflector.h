#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Scene/ReflectiveWater.h"
#include "Game/Scene/WaterSurfaces.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class PlaneReflector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlaneReflector, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<WaterQualityControl>()));

public:
    using CameraRef = sr::Ref<OrvanEngine::Camera>;
    using RenderedTable = System::Collections::Generic::Dictionary<CameraRef, bool>;
    static constexpr std::string_view NameSeparator = " reflection for ";

    SR_FIELD(int32_t, ReflectionMask) = 0;
    SR_FIELD(bool, ReflectSkybox) = false;
    SR_FIELD(OrvanEngine::Color, ClearColor) = OrvanEngine::Color(0.5f, 0.5f, 0.5f, 1.f);
    SR_FIELD(sr::Ref<System::String>, ReflectionSampler) = sr::Str(WaterNames::ReflectionTexture);
    SR_FIELD(float, ClipPlaneOffset) = 0.07f;
    SR_FIELD(OrvanEngine::Vector3, OldPosition);
    SR_NONSERIALIZED_FIELD(CameraRef, ReflectionCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Material>, SharedMaterial);
    SR_NONSERIALIZED_FIELD(sr::Ref<RenderedTable>, RenderedCameras);

    SR_METHOD(Start);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Start();
    void LateUpdate();
    void OnEnable();
    void OnDisable();

    void OnPatchRendered(const sr::Ref<OrvanEngine::Transform>& tile, const CameraRef& camera);
    void RenderReflectionOnce(const CameraRef& camera);
    CameraRef CreateReflectionCameraFor(const CameraRef& camera);
    void RenderReflectionFor(const CameraRef& camera, const CameraRef& reflectionCamera);
    static void SetStandardCameraParameter(const CameraRef& camera, int32_t mask);
    static sr::Ref<OrvanEngine::RenderTexture> CreateTextureFor(const CameraRef& camera);
    static void ResetCameraSettings(const CameraRef& camera);
};

}  // namespace Game
