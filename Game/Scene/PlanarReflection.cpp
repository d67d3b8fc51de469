#include "Game/Scene/PlanarReflection.h"

#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/HideFlags.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Skybox.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Camera;
using OrvanEngine::GameObject;
using OrvanEngine::Material;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Renderer;
using OrvanEngine::Skybox;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

namespace {

float Sign(float value) { return value > 0.f ? 1.f : (value < 0.f ? -1.f : 0.f); }

}  // namespace

PlanarReflection::CameraTable& PlanarReflection::Cameras() {
    if (ReflectionCameras.get() == nullptr) ReflectionCameras = CameraTable::New();
    return *ReflectionCameras;
}

void PlanarReflection::OnWillRenderObject() {
    const sr::Ref<Renderer> renderer = get_renderer();
    const CameraRef current = currentCamera ? currentCamera() : nullptr;
    if (!get_enabled() || renderer == nullptr || renderer->get_sharedMaterial() == nullptr || !renderer->get_enabled() ||
        current == nullptr)
        return;
    if (InsideRendering) return;
    InsideRendering = true;
    DrawReflection(renderer, current);
    InsideRendering = false;
}

void PlanarReflection::DrawReflection(const sr::Ref<Renderer>& renderer, const CameraRef& current) {
    const CameraRef reflectionCamera = CreateMirrorObjects(current);
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    const Vector3 pos = transform->get_position();
    const Vector3 normal = transform->get_up();
    const int32_t oldPixelLights = OrvanEngine::QualitySettings::get_pixelLightCount();
    if (DisablePixelLights) OrvanEngine::QualitySettings::set_pixelLightCount(0);
    CopyCameraSettings(current, reflectionCamera);

    const Vector4 plane(normal.x, normal.y, normal.z, -Vector3::Dot(normal, pos) - ClipPlaneOffset);
    Matrix4x4 reflection = Matrix4x4::get_zero();
    CalculateReflectionMatrix(reflection, plane);
    const sr::Ref<OrvanEngine::Transform> currentTransform = current->get_transform();
    const Vector3 oldPos = currentTransform->get_position();
    const Vector3 newPos = reflection.MultiplyPoint(oldPos);
    reflectionCamera->set_worldToCameraMatrix(current->get_worldToCameraMatrix() * reflection);

    const Vector4 clip = CameraSpacePlane(reflectionCamera, pos, normal, 1.f);
    Matrix4x4 projection = current->get_projectionMatrix();
    CalculateObliqueMatrix(projection, clip);
    reflectionCamera->set_projectionMatrix(projection);
    reflectionCamera->set_cullingMask(ReflectLayers & ~kWaterLayerBit);
    reflectionCamera->set_targetTexture(ReflectionTexture);

    OrvanEngine::GL::SetRevertBackfacing(true);
    const sr::Ref<OrvanEngine::Transform> reflectionTransform = reflectionCamera->get_transform();
    reflectionTransform->set_position(newPos);
    const Vector3 euler = currentTransform->get_eulerAngles();
    reflectionTransform->set_eulerAngles(Vector3(0.f, euler.y, euler.z));
    reflectionCamera->Render();
    reflectionTransform->set_position(oldPos);
    OrvanEngine::GL::SetRevertBackfacing(false);

    const auto materials = renderer->get_sharedMaterials();
    const auto textureProperty = sr::Str(ReflectionTextureProperty);
    const auto matrixProperty = sr::Str(ReflectionMatrixProperty);
    for (const sr::Ref<Material>& material : *materials) {
        if (material != nullptr && material->HasProperty(textureProperty))
            material->SetTexture(textureProperty, ReflectionTexture);
    }
    const Matrix4x4 scaleOffset =
        Matrix4x4::TRS(Vector3(0.5f, 0.5f, 0.5f), OrvanEngine::Quaternion::get_identity(), Vector3(0.5f, 0.5f, 0.5f));
    const Vector3 scale = transform->get_lossyScale();
    const Matrix4x4 local =
        transform->get_localToWorldMatrix() * Matrix4x4::Scale(Vector3(1.f / scale.x, 1.f / scale.y, 1.f / scale.z));
    const Matrix4x4 mtx = scaleOffset * current->get_projectionMatrix() * current->get_worldToCameraMatrix() * local;
    for (const sr::Ref<Material>& material : *materials) {
        if (material != nullptr) material->SetMatrix(matrixProperty, mtx);
    }
    if (DisablePixelLights) OrvanEngine::QualitySettings::set_pixelLightCount(oldPixelLights);
}

void PlanarReflection::OnDisable() {
    if (ReflectionTexture != nullptr) {
        OrvanEngine::Object::DestroyImmediate(ReflectionTexture);
        ReflectionTexture = nullptr;
    }
    if (ReflectionCameras.get() == nullptr) return;
    for (const auto& entry : *ReflectionCameras) {
        if (entry.Value != nullptr) OrvanEngine::Object::DestroyImmediate(entry.Value->get_gameObject());
    }
    ReflectionCameras->Clear();
}

PlanarReflection::CameraRef PlanarReflection::CreateMirrorObjects(const CameraRef& current) {
    if (ReflectionTexture == nullptr || OldTextureSize != TextureSize) {
        if (ReflectionTexture != nullptr) OrvanEngine::Object::DestroyImmediate(ReflectionTexture);
        ReflectionTexture = OrvanEngine::RenderTexture::Create(TextureSize, TextureSize, 16);
        ReflectionTexture->set_name(
            sr::Str(std::string(ReflectionTextureNamePrefix) + std::to_string(GetInstanceID())));
        ReflectionTexture->set_isPowerOfTwo(true);
        ReflectionTexture->set_hideFlags(OrvanEngine::HideFlags::DontSave);
        OldTextureSize = TextureSize;
    }
    CameraRef reflectionCamera;
    if (Cameras().TryGetValue(current, reflectionCamera) && reflectionCamera != nullptr) return reflectionCamera;

    const auto name = std::string(ReflectionCameraNamePrefix) + std::to_string(GetInstanceID()) +
                      std::string(ReflectionCameraNameMiddle) + std::to_string(current->GetInstanceID());
    const auto object = GameObject::Create(sr::Str(name));
    reflectionCamera = object->AddComponent<Camera>();
    object->AddComponent<Skybox>();
    reflectionCamera->set_enabled(false);
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    object->get_transform()->set_position(transform->get_position());
    object->get_transform()->set_rotation(transform->get_rotation());
    object->AddComponent(sr::Str(FlareLayerComponent));
    object->set_hideFlags(OrvanEngine::HideFlags::HideAndDontSave);
    Cameras().Set(current, reflectionCamera);
    return reflectionCamera;
}

void PlanarReflection::CopyCameraSettings(const CameraRef& source, const CameraRef& destination) {
    if (destination == nullptr) return;
    destination->set_clearFlags(source->get_clearFlags());
    destination->set_backgroundColor(source->get_backgroundColor());
    if (source->get_clearFlags() == OrvanEngine::CameraClearFlags::Skybox) {
        const sr::Ref<Skybox> sky = source->GetComponent<Skybox>();
        const sr::Ref<Skybox> mySky = destination->GetComponent<Skybox>();
        if (mySky != nullptr) {
            const bool hasSky = sky != nullptr && sky->get_material() != nullptr;
            mySky->set_enabled(hasSky);
            if (hasSky) mySky->set_material(sky->get_material());
        }
    }
    destination->set_farClipPlane(source->get_farClipPlane());
    destination->set_nearClipPlane(source->get_nearClipPlane());
    destination->set_orthographic(source->get_orthographic());
    destination->set_fieldOfView(source->get_fieldOfView());
    destination->set_aspect(source->get_aspect());
    destination->set_orthographicSize(source->get_orthographicSize());
}

Vector4 PlanarReflection::CameraSpacePlane(const CameraRef& camera, Vector3 position, Vector3 normal, float side,
                                           float offset) {
    const Vector3 offsetPos = position + normal * offset;
    const Matrix4x4 m = camera->get_worldToCameraMatrix();
    const Vector3 cpos = m.MultiplyPoint(offsetPos);
    const Vector3 cnormal = Vector3::Normalize(m.MultiplyVector(normal)) * side;
    return Vector4(cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal));
}

void PlanarReflection::CalculateObliqueMatrix(Matrix4x4& projection, Vector4 clip) {
    const Vector4 q = projection.get_inverse() * Vector4(Sign(clip.x), Sign(clip.y), 1.f, 1.f);
    const Vector4 c = clip * (2.f / Vector4::Dot(clip, q));
    projection.set_Item(2, c.x - projection.get_Item(3));
    projection.set_Item(6, c.y - projection.get_Item(7));
    projection.set_Item(10, c.z - projection.get_Item(11));
    projection.set_Item(14, c.w - projection.get_Item(15));
}

void PlanarReflection::CalculateReflectionMatrix(Matrix4x4& m, Vector4 p) {
    const float rows[4][4] = {
        {1.f - 2.f * p.x * p.x, -2.f * p.x * p.y, -2.f * p.x * p.z, -2.f * p.w * p.x},
        {-2.f * p.y * p.x, 1.f - 2.f * p.y * p.y, -2.f * p.y * p.z, -2.f * p.w * p.y},
        {-2.f * p.z * p.x, -2.f * p.z * p.y, 1.f - 2.f * p.z * p.z, -2.f * p.w * p.z},
        {0.f, 0.f, 0.f, 1.f},
    };
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 4; ++column) m.set_Item(row, column, rows[row][column]);
}

}  // namespace Game
