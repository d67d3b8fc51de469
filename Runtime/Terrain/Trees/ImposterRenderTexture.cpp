#include "Runtime/Terrain/Trees/ImposterRenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/Trees/TreeDatabase.h"

namespace {

constexpr int kRuntimeHideFlags = 13;
constexpr float kTurnThreshold = 0.0017453292f;  // 0.1 degree
const ColorRGBAf kBackground(0.2f, 0.2f, 0.2f, 0.0f);

float WrapAngle(float x) {
    constexpr float kTwoPi = 6.28318530717958f;
    float wrapped = x - std::floor(x / kTwoPi) * kTwoPi;
    if (wrapped > kTwoPi * 0.5f) wrapped -= kTwoPi;
    return wrapped;
}

}  // namespace

RenderTexture* CreateImposterTexture(int width, int height, bool mipMaps) {
    auto* texture = static_cast<RenderTexture*>(ProduceObject<RenderTexture>(kMemTexture, kCreateObjectDefault));
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    texture->SetHideFlags(kRuntimeHideFlags);
    texture->SetName("Tree Imposter Texture");
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetFormat(RenderTextureFormat(0));
    texture->SetDepthFormat(1);
    texture->SetMipMap(mipMaps);
    texture->SetMipMapBias(-1);
    texture->SetSRGBReadWrite(false);
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    return texture;
}

int ImposterRenderTexture::AtlasWidthFor(float sum) {
    const unsigned d = unsigned(sum + 0.5f);
    unsigned p = 1;
    while (p < d) p <<= 1;
    const unsigned width = (d - p / 2 < p - d) ? p / 2 : p;
    return int(std::min(width, unsigned(kMaximumWidth)));
}

ImposterRenderTexture::ImposterRenderTexture(TreeDatabase& database)
    : m_Database(database),
      m_LastPitch(std::numeric_limits<float>::infinity()),
      m_LastYaw(std::numeric_limits<float>::infinity()) {
    m_CameraMatrix.SetIdentity();
    if (!RenderTexture::IsEnabled()) return;
    m_Valid = true;
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database.GetPrototypes();
    float sum = 0;
    for (const TreeDatabase::Prototype& prototype : prototypes)
        sum += float(kBillboardHeight) * std::min(prototype.treeAspectRatio, 1.0f) + 1.0f;
    m_Width = AtlasWidthFor(sum);
    const float W = float(std::max(m_Width, 1));
    float u = 0;
    for (const TreeDatabase::Prototype& prototype : prototypes) {
        const float share = float(kBillboardHeight) * std::min(prototype.treeAspectRatio, 1.0f) / sum;
        m_Cells.emplace_back(u + 1.0f / W, 0.0f, share - 2.0f / W, 1.0f);
        u += share;
    }
    m_TextureA = CreateImposterTexture(m_Width, kBillboardHeight, false);
    m_TextureB = CreateImposterTexture(m_Width, kBillboardHeight, true);
    m_TextureAID = m_TextureA->GetInstanceID();
    m_TextureBID = m_TextureB->GetInstanceID();
    m_CameraObject = CreateGameObjectWithComponentsAndHideFlags("Imposter Camera", true, kRuntimeHideFlags,
                                                                {"Transform", "Camera"});
    m_CameraObjectID = m_CameraObject ? m_CameraObject->GetInstanceID() : 0;
    m_Camera = m_CameraObject ? m_CameraObject->QueryComponent<Camera>() : nullptr;
    if (!m_Camera) return;
    m_Camera->SetTargetTexture(m_TextureB);
    m_Camera->SetClearFlags(Camera::kClearSolidColor);
    m_Camera->SetBackgroundColor(kBackground);
    m_Camera->SetOrthographic(true);
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

ImposterRenderTexture::~ImposterRenderTexture() {
    // At shutdown the camera's game object may have gone first, with the
    // other root objects: only what still exists is destroyed.
    if (Orvan::GameObject* cameraObject = PPtr<Orvan::GameObject>(m_CameraObjectID).Get())
        DestroyObjectWithChecks(cameraObject, false);
    if (RenderTexture* texture = PPtr<RenderTexture>(m_TextureAID).Get()) DestroySingleObject(texture);
    if (RenderTexture* texture = PPtr<RenderTexture>(m_TextureBID).Get()) DestroySingleObject(texture);
}

void ImposterRenderTexture::GetBillboardAngleFactors(float& first, float& second) const {
    float a = m_LastPitch * 57.29578f;
    if (a > 90) a -= 360;
    first = 1.0f - std::cos(a * 0.017453292f);
    second = 0;
    if (std::fabs(a) >= 40) {
        const float s = std::clamp((std::fabs(a) - 40.0f) / 50.0f, 0.0f, 1.0f);
        second = 3 * s * s - 2 * s * s * s;
    }
    second = std::max(second, 0.1f);
}

bool ImposterRenderTexture::UpdateImposters(Camera& camera) {
    if (!m_Valid || !m_Camera) return false;
    if (IsGfxDevicePresent() && !GetGfxDevice().IsInsideFrame()) GetGfxDevice().BeginFrame();
    bool forced = false;
    if (m_SteadyFrames >= kSteadyFramesForMipMaps && !m_UseB) {
        m_UseB = true;
        m_Camera->SetTargetTexture(m_TextureB);
        forced = true;
    }
    const Vector3f angles = QuaternionToEuler(camera.GetGameObject().GetTransform().GetRotation());
    const float pitch = angles.x, yaw = angles.y;
    bool result = false;
    if (forced) {
        result = true;
    } else {
        RenderTexture* current = GetCurrentTexture();
        if (current && current->IsCreated()) {
            const bool steady = !std::isinf(m_LastPitch) && std::fabs(WrapAngle(pitch - m_LastPitch)) < kTurnThreshold &&
                                std::fabs(WrapAngle(yaw - m_LastYaw)) < kTurnThreshold;
            if (steady) {
                ++m_SteadyFrames;
                return false;
            }
            m_SteadyFrames = 0;
            if (m_UseB) {
                m_UseB = false;
                m_Camera->SetTargetTexture(m_TextureA);
                result = true;
            }
        }
    }
    m_LastPitch = pitch;
    m_LastYaw = yaw;
    Render();
    return result;
}

void ImposterRenderTexture::Render() {
    Transform& transform = m_Camera->GetGameObject().GetTransform();
    transform.SetLocalEulerAngles(Vector3f(m_LastPitch * 57.29578f, m_LastYaw * 57.29578f, 0));
    m_CameraMatrix = m_Camera->GetCameraToWorldMatrix();
    RenderManager& manager = GetRenderManager();
    Camera* previous = manager.GetCurrentCamera();
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    m_Camera->SetClearFlags(Camera::kClearSolidColor);
    manager.SetCurrentCamera(m_Camera);
    m_Camera->SetupRender(2);
    m_Camera->ClearRect(m_Camera->GetCurrentTargetRect(), 7, kBackground);
    if (RenderSettings* settings = GetRenderSettings()) settings->SetupAmbient();
    for (int i = 0; i < int(m_Cells.size()) && i < int(m_Database.GetPrototypes().size()); ++i) RenderPrototype(i);
    manager.SetCurrentCamera(previous);
    if (previous) previous->SetupRender(3);
}

void ImposterRenderTexture::RenderPrototype(int index) {
    const TreeDatabase::Prototype& prototype = m_Database.GetPrototypes()[size_t(index)];
    Mesh* mesh = prototype.mesh.Get();
    if (prototype.billboardMaterials.empty() || !mesh) return;
    const float h = prototype.treeHeight, v = prototype.treeVisibleHeight, w = prototype.treeWidth;
    Transform& transform = m_Camera->GetGameObject().GetTransform();
    const Vector3f back = RotateVectorByQuat(transform.GetRotation(), Vector3f(0, 0, -2 * (h + w)));
    transform.SetPosition(Vector3f(0, v - h / 2, 0) + back);
    m_Camera->SetClearFlags(Camera::kClearNothing);
    m_Camera->SetNormalizedViewportRect(m_Cells[size_t(index)]);
    m_Camera->SetAspect(std::min(prototype.treeAspectRatio, 1.0f));
    m_Camera->SetOrthographicSize(std::max(h, w) / 2);
    m_Camera->SetupRender(2);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t k = 0; k < prototype.billboardMaterials.size(); ++k) {
        Material* material = prototype.billboardMaterials[k].Get();
        if (!material) continue;
        const int passes = material->GetPassCount();
        for (int pass = 0; pass < passes; ++pass) {
            if (!IsPassAllowedByQuality(pass, *material)) continue;
            if (const ChannelAssigns* channels = material->SetPass(pass))
                DrawMeshWithWorldMatrix(*channels, *mesh, identity, int(k));
        }
    }
}
