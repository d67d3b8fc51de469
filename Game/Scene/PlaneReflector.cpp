#include "Game/Scene/PlaneReflector.h"

#include <string>

#include "Game/Scene/PlanarReflection.h"
#include "Game/Scene/ReflectiveWater.h"
#include "Game/Scene/WaterSurfaces.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/HideFlags.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Skybox.h"

namespace Game {

using OrvanEngine::Camera;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

using WaterKeywords::Switch;

void PlaneReflector::Start() {
    if (const sr::Ref<WaterQualityControl> control = GetComponent<WaterQualityControl>(); control != nullptr)
        SharedMaterial = control->SharedMaterial;
}

void PlaneReflector::LateUpdate() {
    if (RenderedCameras.get() != nullptr) RenderedCameras->Clear();
}

void PlaneReflector::OnEnable() { Switch(WaterNames::ReflectiveKeyword, WaterNames::SimpleKeyword); }

void PlaneReflector::OnDisable() { Switch(WaterNames::SimpleKeyword, WaterNames::ReflectiveKeyword); }

void PlaneReflector::OnPatchRendered(const sr::Ref<OrvanEngine::Transform>&, const CameraRef& camera) {
    RenderReflectionOnce(camera);
    if (ReflectionCamera != nullptr && SharedMaterial != nullptr)
        SharedMaterial->SetTexture(ReflectionSampler, sr::Ref<OrvanEngine::Texture>(dynamic_cast<OrvanEngine::Texture*>(ReflectionCamera->get_targetTexture().get())));
}

void PlaneReflector::RenderReflectionOnce(const CameraRef& camera) {
    if (camera == nullptr) return;
    if (RenderedCameras.get() == nullptr) RenderedCameras = RenderedTable::New();
    bool done = false;
    if (!RenderedCameras->TryGetValue(camera, done)) RenderedCameras->Set(camera, false);
    if (done) return;
    if (ReflectionCamera == nullptr) ReflectionCamera = CreateReflectionCameraFor(camera);
    RenderReflectionFor(camera, ReflectionCamera);
    RenderedCameras->Set(camera, true);
}

PlaneReflector::CameraRef PlaneReflector::CreateReflectionCameraFor(const CameraRef& camera) {
    const sr::Ref<System::String> name = sr::Str(get_gameObject()->get_name()->ToUtf8() + std::string(NameSeparator) +
                                                 camera->get_name()->ToUtf8());
    sr::Ref<OrvanEngine::GameObject> object = OrvanEngine::GameObject::Find(name);
    if (object == nullptr) object = OrvanEngine::GameObject::Create(name);
    CameraRef reflection = object->GetComponent<Camera>();
    if (reflection == nullptr) reflection = object->AddComponent<Camera>();
    reflection->set_backgroundColor(ClearColor);
    reflection->set_clearFlags(ReflectSkybox ? OrvanEngine::CameraClearFlags::Skybox
                                             : OrvanEngine::CameraClearFlags::SolidColor);
    SetStandardCameraParameter(reflection, ReflectionMask);
    if (reflection->get_targetTexture() == nullptr) reflection->set_targetTexture(CreateTextureFor(camera));
    return reflection;
}

void PlaneReflector::SetStandardCameraParameter(const CameraRef& camera, int32_t mask) {
    camera->set_cullingMask(mask & ~WaterLayerBit());
    camera->set_backgroundColor(OrvanEngine::Color(0.f, 0.f, 0.f, 0.f));
    camera->set_enabled(false);
}

sr::Ref<OrvanEngine::RenderTexture> PlaneReflector::CreateTextureFor(const CameraRef& camera) {
    const auto texture = OrvanEngine::RenderTexture::Create(int32_t(camera->get_pixelWidth() * 0.5f),
                                                            int32_t(camera->get_pixelHeight() * 0.5f), 24);
    texture->set_hideFlags(OrvanEngine::HideFlags::DontSave);
    return texture;
}

void PlaneReflector::ResetCameraSettings(const CameraRef& camera) {
    camera->set_depthTextureMode(OrvanEngine::DepthTextureMode::None);
    camera->set_backgroundColor(OrvanEngine::Color(0.f, 0.f, 0.f, 0.f));
    camera->set_clearFlags(OrvanEngine::CameraClearFlags::SolidColor);
    camera->set_renderingPath(OrvanEngine::RenderingPath::Forward);
}

void PlaneReflector::RenderReflectionFor(const CameraRef& camera, const CameraRef& reflectionCamera) {
    if (reflectionCamera == nullptr) return;
    if (SharedMaterial != nullptr && !SharedMaterial->HasProperty(ReflectionSampler)) return;
    reflectionCamera->set_cullingMask(ReflectionMask & ~WaterLayerBit());
    ResetCameraSettings(reflectionCamera);
    reflectionCamera->set_backgroundColor(ClearColor);
    reflectionCamera->set_clearFlags(ReflectSkybox ? OrvanEngine::CameraClearFlags::Skybox
                                                   : OrvanEngine::CameraClearFlags::SolidColor);
    if (ReflectSkybox) {
        if (const sr::Ref<OrvanEngine::Skybox> sky = camera->get_gameObject()->GetComponent<OrvanEngine::Skybox>();
            sky != nullptr) {
            sr::Ref<OrvanEngine::Skybox> mine = reflectionCamera->get_gameObject()->GetComponent<OrvanEngine::Skybox>();
            if (mine == nullptr) mine = reflectionCamera->get_gameObject()->AddComponent<OrvanEngine::Skybox>();
            mine->set_material(sky->get_material());
        }
    }
    OrvanEngine::GL::SetRevertBackfacing(true);
    const sr::Ref<OrvanEngine::Transform> from = camera->get_transform();
    const sr::Ref<OrvanEngine::Transform> to = reflectionCamera->get_transform();
    const Vector3 euler = from->get_eulerAngles();
    to->set_eulerAngles(Vector3(-euler.x, euler.y, euler.z));
    to->set_position(from->get_position());

    const sr::Ref<OrvanEngine::Transform> own = get_transform();
    const Vector3 pos = own->get_position();
    const Vector3 normal = own->get_up();
    const Vector4 plane(normal.x, normal.y, normal.z, -Vector3::Dot(normal, pos) - ClipPlaneOffset);
    const Matrix4x4 reflection = ReflectiveWater::CalculateReflectionMatrix(plane);
    OldPosition = from->get_position();
    reflectionCamera->set_worldToCameraMatrix(camera->get_worldToCameraMatrix() * reflection);
    reflectionCamera->set_projectionMatrix(camera->CalculateObliqueMatrix(
        PlanarReflection::CameraSpacePlane(reflectionCamera, pos, normal, 1.f, ClipPlaneOffset)));
    to->set_position(reflection.MultiplyPoint(OldPosition));
    to->set_eulerAngles(Vector3(-euler.x, euler.y, euler.z));
    WaterDevice::render(reflectionCamera);
    OrvanEngine::GL::SetRevertBackfacing(false);
}

}  // namespace Game
