#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassRows.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/Culling/OcclusionPortal.h"
#include "Runtime/Camera/Lighting/Halo.h"
#include "Runtime/Camera/Lighting/Projector.h"
#include "Runtime/Camera/Lighting/LensFlares.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightmapSettings.h"
#include "Runtime/Camera/Lighting/LightProbes.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Player/Services/RenderServices.h"

namespace {

// The rendering core's side of the player loop: the cameras, and the
// renderer scene's steps at the start and at the end of a frame.
class CameraRenderServices final : public IRenderServices {
public:
    void RenderOffscreenCameras() override {
        if (RenderManager* manager = FindRenderManager()) manager->RenderOffscreenCameras();
    }
    void RenderCameras() override {
        if (RenderManager* manager = FindRenderManager()) manager->RenderCameras();
    }
    // Removals deferred while a cull was calling scripts.
    void SceneUpdateDeferredNodes() override { GetCullingScene().ProcessPendingRemovals(); }
    // The frame's one-frame renderers are gone, and renderers no camera saw
    // this frame become invisible.
    void SceneEndFrame() override {
        CullingScene& scene = GetCullingScene();
        scene.ClearIntermediateRenderers(0);
        scene.UpdateVisibilityStates();
    }
    void UpdateQueuedRenderers() override {
        if (RenderManager* manager = FindRenderManager()) manager->UpdateAllRenderers();
    }
};

CameraRenderServices s_RenderServices;

// The view of the camera being rendered, for meshes drawn from code.
bool CurrentCameraView(Matrix4x4f& out) {
    RenderManager* manager = FindRenderManager();
    Camera* camera = manager ? manager->GetCurrentCamera() : nullptr;
    if (!camera) return false;
    out = camera->GetWorldToCameraMatrix();
    return true;
}

}  // namespace

void RegisterCameraModule(ModuleRegistry& registry) {
    registry.Register(&RegisterCameraClassRows);
    registry.Register(&RegisterGraphicsModule);
    registry.AddClass<Camera>(&Camera::InitializeClass, nullptr, &Camera::CleanupClass);
    registry.AddClass<GraphicsSettings>(&GraphicsSettings::InitializeClass, nullptr, &GraphicsSettings::CleanupClass);
    registry.AddClass<RenderSettings>(&RenderSettings::InitializeClass, &RenderSettings::PostInitializeClass,
                                      &RenderSettings::CleanupClass);
    registry.AddClass<Light>(&Light::InitializeClass, nullptr, &Light::CleanupClass);
    registry.AddClass<LightProbes>();
    registry.AddClass<Skybox>();
    registry.AddClass<LightmapSettings>(&LightmapSettings::InitializeClass, nullptr, &LightmapSettings::CleanupClass);
    registry.AddClass<LightProbeGroup>();
    registry.AddClass<Flare>();
    registry.AddClass<Halo>(&Halo::InitializeClass, nullptr, &Halo::CleanupClass);
    registry.AddClass<LensFlare>(&LensFlare::InitializeClass, nullptr, &LensFlare::CleanupClass);
    registry.AddClass<FlareLayer>();
    registry.AddClass<HaloLayer>();
    registry.AddClass<HaloManager>();
    registry.AddClass<Projector>(&Projector::InitializeClass, nullptr, &Projector::CleanupClass);
    registry.AddClass<OcclusionPortal>();
    registry.AddStartupPair(&OcclusionPortal::InitializeClass, &OcclusionPortal::CleanupClass);
    registry.AddClass<OcclusionArea>();
    SetRenderServices(&s_RenderServices);
    SetCurrentCameraViewFunction(&CurrentCameraView);
}
