#include "Game/Scene/WaterSurfaces.h"
#include "Game/Scene/PlaneReflector.h"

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

namespace WaterKeywords {

void Switch(std::string_view on, std::string_view off) {
    OrvanEngine::Shader::EnableKeyword(sr::Str(on));
    OrvanEngine::Shader::DisableKeyword(sr::Str(off));
}

}  // namespace WaterKeywords

using WaterKeywords::Switch;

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
