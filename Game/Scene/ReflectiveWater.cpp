#include "Game/Scene/ReflectiveWater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Scene/PlanarReflection.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/HideFlags.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Skybox.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Material;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Renderer;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

void WaterDevice::Reset() {
    current = &OrvanEngine::Camera::get_current;
    render = [](const CameraRef& camera) { camera->Render(); };
    supportsRenderTextures = &OrvanEngine::SystemInfo::get_supportsRenderTextures;
    supportsDepthTextures = [] {
        return OrvanEngine::SystemInfo::SupportsRenderTextureFormat(OrvanEngine::RenderTextureFormat::Depth);
    };
}

namespace {

bool Live(const sr::Ref<Renderer>& renderer) {
    return renderer != nullptr && renderer->get_sharedMaterial() != nullptr;
}

}  // namespace

void ReflectiveWater::MakeDrawNames() {
    if (ModeTagName != nullptr) return;
    ModeTagName = sr::Str(WaterNames::ModeTag);
    NoTagValue = sr::Str("");
    SimpleKeywordName = sr::Str(WaterNames::SimpleKeyword);
    ReflectiveKeywordName = sr::Str(WaterNames::ReflectiveKeyword);
    RefractiveKeywordName = sr::Str(WaterNames::RefractiveKeyword);
}

void ReflectiveWater::SetModeKeywords(int32_t mode) {
    MakeDrawNames();
    const sr::Ref<System::String>* keywords[] = {&SimpleKeywordName, &ReflectiveKeywordName, &RefractiveKeywordName};
    for (int32_t i = 0; i < 3; ++i) {
        if (i == mode) continue;
        OrvanEngine::Shader::DisableKeyword(*keywords[i]);
    }
    OrvanEngine::Shader::EnableKeyword(*keywords[std::clamp(mode, 0, 2)]);
}

const ReflectiveWater::DrawIDs& ReflectiveWater::GetDrawIDs() {
    if (!drawIDsKnown) {
        const auto id = [](std::string_view name) { return OrvanEngine::Shader::PropertyToID(sr::Str(name)); };
        drawIDs = {id(WaterNames::ReflectionTexture), id(WaterNames::RefractionTexture), id(WaterNames::Distortion)};
        drawIDsKnown = true;
    }
    return drawIDs;
}

void ReflectiveWater::OnWillRenderObject() {
    const sr::Ref<Renderer> renderer = get_renderer();
    const CameraRef current = WaterDevice::current ? WaterDevice::current() : nullptr;
    if (!get_enabled() || !Live(renderer) || !renderer->get_enabled() || current == nullptr) return;
    if (InsideWater) return;
    InsideWater = true;
    Draw(current);
    InsideWater = false;
}

void ReflectiveWater::Draw(const CameraRef& current) {
    HardwareSupport = FindHardwareWaterSupport();
    const WaterCameras cameras = CreateWaterObjects(current);
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    const Vector3 pos = transform->get_position();
    const Vector3 normal = transform->get_up();
    const int32_t oldPixelLights = OrvanEngine::QualitySettings::get_pixelLightCount();
    if (DisablePixelLights) OrvanEngine::QualitySettings::set_pixelLightCount(0);
    UpdateCameraModes(current, cameras.reflection);
    UpdateCameraModes(current, cameras.refraction);

    const int32_t mode = GetWaterMode();
    const sr::Ref<Material> material = get_renderer()->get_sharedMaterial();
    const sr::Ref<OrvanEngine::Transform> currentTransform = current->get_transform();
    if (mode >= Reflective && cameras.reflection != nullptr) {
        const Vector4 plane(normal.x, normal.y, normal.z, -Vector3::Dot(normal, pos) - ClipPlaneOffset);
        const Matrix4x4 reflection = CalculateReflectionMatrix(plane);
        const CameraRef& camera = cameras.reflection;
        camera->set_worldToCameraMatrix(current->get_worldToCameraMatrix() * reflection);
        camera->set_projectionMatrix(current->CalculateObliqueMatrix(CameraSpacePlane(camera, pos, normal, 1.f)));
        camera->set_cullingMask(ReflectLayers & ~kWaterLayerBit);
        camera->set_targetTexture(ReflectionTexture);
        LimitToReadRegion(current, camera);
        OrvanEngine::GL::SetRevertBackfacing(true);
        const sr::Ref<OrvanEngine::Transform> cameraTransform = camera->get_transform();
        const Vector3 oldPos = currentTransform->get_position();
        cameraTransform->set_position(reflection.MultiplyPoint(oldPos));
        const Vector3 euler = currentTransform->get_eulerAngles();
        cameraTransform->set_eulerAngles(Vector3(-euler.x, euler.y, euler.z));
        WaterDevice::render(camera);
        cameraTransform->set_position(oldPos);
        OrvanEngine::GL::SetRevertBackfacing(false);
        material->SetTexture(GetDrawIDs().reflection, ReflectionTexture);
    }
    if (mode >= Refractive && cameras.refraction != nullptr) {
        const CameraRef& camera = cameras.refraction;
        camera->set_worldToCameraMatrix(current->get_worldToCameraMatrix());
        camera->set_projectionMatrix(current->CalculateObliqueMatrix(CameraSpacePlane(camera, pos, normal, -1.f)));
        camera->set_cullingMask(RefractLayers & ~kWaterLayerBit);
        camera->set_targetTexture(RefractionTexture);
        camera->get_transform()->set_position(currentTransform->get_position());
        camera->get_transform()->set_rotation(currentTransform->get_rotation());
        WaterDevice::render(camera);
        material->SetTexture(GetDrawIDs().refraction, RefractionTexture);
    }
    if (DisablePixelLights) OrvanEngine::QualitySettings::set_pixelLightCount(oldPixelLights);
    SetModeKeywords(mode);
}

void ReflectiveWater::LimitToReadRegion(const CameraRef& current, const CameraRef& reflection) {
    const sr::Ref<Material> material = get_renderer()->get_sharedMaterial();
    const int32_t distortion = GetDrawIDs().distortion;
    if (!material->HasProperty(distortion)) {
        reflection->ResetDrawnRegion();
        return;
    }
    const float reach = std::fabs(material->GetFloat(distortion)) + 2.f / float(std::max(TextureSize, 1));
    const OrvanEngine::Bounds bounds = get_renderer()->get_bounds();
    const Vector3 low = bounds.get_min() - Vector3(0.f, WaterNames::DisplacementReach, 0.f);
    const Vector3 high = bounds.get_max() + Vector3(0.f, WaterNames::DisplacementReach, 0.f);
    const Matrix4x4 toClip = current->get_projectionMatrix() * current->get_worldToCameraMatrix();
    float left = 1.f, right = 0.f, bottom = 1.f, top = 0.f;
    for (int32_t corner = 0; corner < 8; ++corner) {
        const Vector4 p = toClip * Vector4((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                           (corner & 4) ? high.z : low.z, 1.f);
        if (!(p.w > 1e-4f)) {
            reflection->ResetDrawnRegion();
            return;
        }
        // Where the shader reads: (clip + w) / 2w, 0 to 1 across and up.
        const float u = (p.x / p.w + 1.f) * 0.5f, v = (p.y / p.w + 1.f) * 0.5f;
        left = std::min(left, u), right = std::max(right, u);
        bottom = std::min(bottom, v), top = std::max(top, v);
    }
    left = std::max(left - reach, 0.f), right = std::min(right + reach, 1.f);
    bottom = std::max(bottom - reach, 0.f), top = std::min(top + reach, 1.f);
    reflection->SetDrawnRegion(OrvanEngine::Rect(left, bottom, std::max(right - left, 0.f), std::max(top - bottom, 0.f)));
}

const ReflectiveWater::WaveIDs& ReflectiveWater::GetWaveIDs() {
    if (!waveIDsKnown) {
        const auto id = [](std::string_view name) { return OrvanEngine::Shader::PropertyToID(sr::Str(name)); };
        waveIDs = {id(WaterNames::WaveSpeed), id(WaterNames::WaveScale),  id(WaterNames::WaveOffset),
                   id(WaterNames::WaveScale4), id(WaterNames::WaveMatrix), id(WaterNames::WaveMatrix2)};
        waveIDsKnown = true;
    }
    return waveIDs;
}

void ReflectiveWater::Update() {
    const sr::Ref<Renderer> renderer = get_renderer();
    if (!Live(renderer)) return;
    const sr::Ref<Material> material = renderer->get_sharedMaterial();
    const WaveIDs& ids = GetWaveIDs();
    // A vector property is kept as a colour (what GetVector and SetVector do by name).
    const OrvanEngine::Color speedColor = material->GetColor(ids.speed);
    const Vector4 speed(speedColor.r, speedColor.g, speedColor.b, speedColor.a);
    const float s = material->GetFloat(ids.scale);
    const Vector4 scale4(s, s, s * 0.4f, s * 0.45f);
    const double t = OrvanEngine::Time::get_timeSinceLevelLoad() / 20.0;
    const Vector4 offset(float(std::remainder(speed.x * scale4.x * t, 1.0)),
                         float(std::remainder(speed.y * scale4.y * t, 1.0)),
                         float(std::remainder(speed.z * scale4.z * t, 1.0)),
                         float(std::remainder(speed.w * scale4.w * t, 1.0)));
    material->SetColor(ids.offset, OrvanEngine::Color(offset.x, offset.y, offset.z, offset.w));
    material->SetColor(ids.scale4, OrvanEngine::Color(scale4.x, scale4.y, scale4.z, scale4.w));
    const Vector3 size = renderer->get_bounds().get_size();
    const auto identity = OrvanEngine::Quaternion::get_identity();
    material->SetMatrix(ids.matrix,
                        Matrix4x4::TRS(Vector3(offset.x, offset.y, 0.f), identity,
                                       Vector3(size.x * scale4.x, size.z * scale4.y, 1.f)));
    material->SetMatrix(ids.matrix2,
                        Matrix4x4::TRS(Vector3(offset.z, offset.w, 0.f), identity,
                                       Vector3(size.x * scale4.z, size.z * scale4.w, 1.f)));
}

void ReflectiveWater::OnDisable() {
    for (sr::Ref<OrvanEngine::RenderTexture>* texture : {&ReflectionTexture, &RefractionTexture}) {
        if (*texture != nullptr) OrvanEngine::Object::DestroyImmediate(*texture);
        *texture = nullptr;
    }
    DestroyCameras(ReflectionCameras);
    DestroyCameras(RefractionCameras);
}

void ReflectiveWater::DestroyCameras(sr::Ref<CameraTable>& table) {
    if (table.get() == nullptr) return;
    for (const auto& entry : *table)
        if (entry.Value != nullptr) OrvanEngine::Object::DestroyImmediate(entry.Value->get_gameObject());
    table->Clear();
}

int32_t ReflectiveWater::FindHardwareWaterSupport() {
    const sr::Ref<Renderer> renderer = get_renderer();
    if (!WaterDevice::supportsRenderTextures() || !Live(renderer)) return Simple;
    MakeDrawNames();
    // The tag compared in place; no tag reads as "", neither value.
    const sr::Ref<System::String> tag = renderer->get_sharedMaterial()->GetTag(ModeTagName, false, NoTagValue);
    if (tag == WaterNames::RefractiveTagValue) return Refractive;
    if (tag == WaterNames::ReflectiveTagValue) return Reflective;
    return Simple;
}

int32_t ReflectiveWater::GetWaterMode() const { return std::min(HardwareSupport, std::clamp(WaterMode, 0, 2)); }

void ReflectiveWater::MakeTexture(sr::Ref<OrvanEngine::RenderTexture>& texture, int32_t& madeSize,
                                  std::string_view prefix) {
    if (texture != nullptr && madeSize == TextureSize) return;
    if (texture != nullptr) OrvanEngine::Object::DestroyImmediate(texture);
    texture = OrvanEngine::RenderTexture::Create(TextureSize, TextureSize, 16);
    texture->set_name(sr::Str(std::string(prefix) + std::to_string(GetInstanceID())));
    texture->set_isPowerOfTwo(true);
    texture->set_hideFlags(OrvanEngine::HideFlags::DontSave);
    madeSize = TextureSize;
}

ReflectiveWater::CameraRef ReflectiveWater::CameraFor(sr::Ref<CameraTable>& table, const CameraRef& current,
                                                      std::string_view prefix) {
    if (table.get() == nullptr) table = CameraTable::New();
    CameraRef camera;
    if (table->TryGetValue(current, camera) && camera != nullptr) return camera;
    const std::string name = std::string(prefix) + std::to_string(GetInstanceID()) + std::string(CameraNameSeparator) +
                             std::to_string(current->GetInstanceID());
    const auto object = OrvanEngine::GameObject::Create(sr::Str(name));
    camera = object->AddComponent<OrvanEngine::Camera>();
    object->AddComponent<OrvanEngine::Skybox>();
    camera->set_enabled(false);
    object->get_transform()->set_position(get_transform()->get_position());
    object->get_transform()->set_rotation(get_transform()->get_rotation());
    object->AddComponent(sr::Str(ExtraComponent));
    object->set_hideFlags(OrvanEngine::HideFlags::HideAndDontSave);
    table->Set(current, camera);
    return camera;
}

ReflectiveWater::WaterCameras ReflectiveWater::CreateWaterObjects(const CameraRef& current) {
    WaterCameras cameras;
    const int32_t mode = GetWaterMode();
    if (mode >= Reflective) {
        MakeTexture(ReflectionTexture, OldReflectionTextureSize, ReflectionTextureName);
        cameras.reflection = CameraFor(ReflectionCameras, current, ReflectionCameraName);
    }
    if (mode >= Refractive) {
        MakeTexture(RefractionTexture, OldRefractionTextureSize, RefractionTextureName);
        cameras.refraction = CameraFor(RefractionCameras, current, RefractionCameraName);
    }
    return cameras;
}

void ReflectiveWater::UpdateCameraModes(const CameraRef& source, const CameraRef& destination) {
    PlanarReflection::CopyCameraSettings(source, destination);
}

Vector4 ReflectiveWater::CameraSpacePlane(const CameraRef& camera, Vector3 position, Vector3 normal, float side) const {
    return PlanarReflection::CameraSpacePlane(camera, position, normal, side, ClipPlaneOffset);
}

Matrix4x4 ReflectiveWater::CalculateReflectionMatrix(Vector4 plane) {
    Matrix4x4 matrix;
    PlanarReflection::CalculateReflectionMatrix(matrix, plane);
    return matrix;
}

}  // namespace Game
