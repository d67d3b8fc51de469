#include "Game/Scene/WaterSurfaces.h"

#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/HideFlags.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Skybox.h"
#include "Game/Scene/PlanarReflection.h"

namespace Game {

using OrvanEngine::Camera;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

namespace {

void Switch(std::string_view on, std::string_view off) {
    OrvanEngine::Shader::EnableKeyword(sr::Str(on));
    OrvanEngine::Shader::DisableKeyword(sr::Str(off));
}

}  // namespace

int32_t WaterLayerBit() {
    const int32_t layer = OrvanEngine::LayerMask::NameToLayer(sr::Str(WaterNames::WaterLayer));
    return int32_t(1u << (uint32_t(layer) & 31u));
}

// --- WaterQualityControl

int32_t WaterQualityControl::ShaderLevel(int32_t quality) {
    if (quality >= 2) return 501;
    return quality == 1 ? 301 : 201;
}

void WaterQualityControl::Update() {
    if (SharedMaterial != nullptr) UpdateShader();
}

void WaterQualityControl::UpdateShader() {
    if (const sr::Ref<OrvanEngine::Shader> shader = SharedMaterial->get_shader(); shader != nullptr)
        shader->set_maximumLOD(ShaderLevel(WaterQuality));
    if (!WaterDevice::supportsDepthTextures()) EdgeBlend = false;
    if (!EdgeBlend) {
        Switch(WaterNames::EdgeBlendOffKeyword, WaterNames::EdgeBlendOnKeyword);
        return;
    }
    Switch(WaterNames::EdgeBlendOnKeyword, WaterNames::EdgeBlendOffKeyword);
    if (const sr::Ref<Camera> main = Camera::get_main(); main != nullptr)
        main->set_depthTextureMode(OrvanEngine::DepthTextureMode(int32_t(main->get_depthTextureMode()) | 1));
}

void WaterQualityControl::OnPatchRendered(const sr::Ref<OrvanEngine::Transform>&, const sr::Ref<Camera>& camera) {
    if (camera == nullptr || !EdgeBlend) return;
    camera->set_depthTextureMode(OrvanEngine::DepthTextureMode(int32_t(camera->get_depthTextureMode()) | 1));
}

// --- PlaneReflector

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

// --- WaterPatch

void WaterPatch::AcquireComponents() {
    const sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
    const sr::Ref<OrvanEngine::Transform> owner = parent != nullptr ? parent : get_transform();
    if (Reflector == nullptr) Reflector = owner->GetComponent<PlaneReflector>();
    if (Control == nullptr) Control = owner->GetComponent<WaterQualityControl>();
}

void WaterPatch::OnWillRenderObject() {
    const sr::Ref<Camera> camera = WaterDevice::current ? WaterDevice::current() : nullptr;
    if (Reflector != nullptr) Reflector->OnPatchRendered(get_transform(), camera);
    if (Control != nullptr) Control->OnPatchRendered(get_transform(), camera);
}

// --- WaterSunDirection

void WaterSunDirection::Start() { Control = GetComponent<WaterQualityControl>(); }

void WaterSunDirection::Update() {
    if (Control == nullptr) Control = GetComponent<WaterQualityControl>();
    if (SunLight == nullptr || Control == nullptr || Control->SharedMaterial == nullptr) return;
    const Vector3 forward = SunLight->get_transform()->get_forward();
    Control->SharedMaterial->SetVector(sr::Str(WaterNames::LightDirection), Vector4(forward.x, forward.y, forward.z, 0.f));
}

// --- WaveDisplacementToggle

void WaveDisplacementToggle::Awake() {
    if (get_enabled())
        OnEnable();
    else
        OnDisable();
}

void WaveDisplacementToggle::OnEnable() { Switch(WaterNames::DisplacementOnKeyword, WaterNames::DisplacementOffKeyword); }
void WaveDisplacementToggle::OnDisable() { Switch(WaterNames::DisplacementOffKeyword, WaterNames::DisplacementOnKeyword); }

// --- MeshSnapshot

sr::Ref<MeshSnapshot> MeshSnapshot::Create(const sr::Ref<OrvanEngine::Mesh>& mesh) {
    auto snapshot = sr::New<MeshSnapshot>();
    snapshot->mesh = mesh;
    if (mesh != nullptr) {
        snapshot->vertices = mesh->get_vertices();
        snapshot->normals = mesh->get_normals();
    }
    return snapshot;
}

void MeshSnapshot::Restore() {
    if (mesh == nullptr) return;
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
}

}  // namespace Game
