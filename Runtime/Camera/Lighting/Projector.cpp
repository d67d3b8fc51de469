#include "Runtime/Camera/Lighting/Projector.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

namespace {

// Magnitudes below 1e-8 become 1e-8 with the value's sign (0 and -0 positive).
float AwayFromZero(float value) {
    if (std::fabs(value) >= 1e-8f) return value;
    return value < 0.f ? -1e-8f : 1e-8f;
}

// The identity with its first row (0, 0, 1, 0): z moves into x.
Matrix4x4f ZIntoX() {
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = 0.f;
    m.Get(0, 2) = 1.f;
    return m;
}

Matrix4x4f Scale(float x, float y, float z) {
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f Translate(float x, float y, float z) {
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

bool IsTrueTag(IMaterialServices& services, int valueID) {
    if (valueID == -1) return false;
    for (const char* text : {"true", "True", "TRUE"})
        if (valueID == services.GetShaderTagID(text)) return true;
    return false;
}

}  // namespace

Projector::Projector(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Projector::~Projector() {
    if (RenderManager* manager = FindRenderManager()) manager->RemoveCameraRenderable(this);
}

template <class TransferFunction>
void Projector::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", kMetaFlagPlainField);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", kMetaFlagPlainField);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", kMetaFlagPlainField);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", kMetaFlagPlainField);
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
}

ORVAN_DEFINE_TRANSFER(Projector)

void Projector::InitializeClass() {
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}
void Projector::CleanupClass() {}

void Projector::Reset() {
    Behaviour::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.f;
    m_FieldOfView = 60.f;
    m_AspectRatio = 1.f;
    m_Orthographic = false;
    m_OrthographicSize = 10.f;
    m_IgnoreLayers.m_Bits = 0;
    m_Material = PPtr<Material>();
}

void Projector::CheckConsistency() {
    Behaviour::CheckConsistency();
    if (m_Orthographic) {
        if (std::fabs(m_FarClipPlane - m_NearClipPlane) < 0.01f)
            m_FarClipPlane = m_FarClipPlane < m_NearClipPlane ? m_NearClipPlane - 0.01f : m_NearClipPlane + 0.01f;
    } else {
        m_NearClipPlane = std::max(m_NearClipPlane, 0.01f);
        m_FarClipPlane = std::max(m_FarClipPlane, m_NearClipPlane + 0.01f);
    }
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

int Projector::RenderQueueFor(Material* material) {
    if (!material) return 2501;
    IMaterialServices& services = GetMaterialServices();
    int queue = services.GetMaterialCustomRenderQueue(*material);
    if (queue < 0) {
        Shader* shader = services.GetMaterialShader(*material);
        queue = shader ? services.GetShaderRenderQueue(*shader) : 2000;
    }
    return queue == 2000 ? 2501 : queue;
}

void Projector::AddToManager() {
    RenderManager& manager = GetRenderManager();
    manager.RemoveCameraRenderable(this);
    const int id = m_Material.GetInstanceID();
    manager.AddCameraRenderable(this, RenderQueueFor(id ? GetMaterialServices().ResolveMaterial(id) : nullptr));
}

void Projector::RemoveFromManager() {
    if (RenderManager* manager = FindRenderManager()) manager->RemoveCameraRenderable(this);
}

void Projector::SetMaterial(PPtr<Material> material) {
    m_Material = material;
    if (IsAddedToManager()) AddToManager();
}

Matrix4x4f Projector::GetProjectionMatrix() const {
    Matrix4x4f projection;
    if (m_Orthographic) {
        const float h = m_OrthographicSize, w = m_OrthographicSize * m_AspectRatio;
        projection.SetOrtho(-w, w, -h, h, m_NearClipPlane, m_FarClipPlane);
    } else {
        projection.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
    }
    return projection;
}

ProjectorRenderData Projector::ComputeMatrices(Material* material) const {
    ProjectorRenderData data;
    const Orvan::GameObject* go = GetGameObjectPtr();
    const Transform* transform = go ? go->QueryTransform() : nullptr;
    Matrix4x4f w;
    if (transform)
        w = transform->GetWorldToLocalMatrixNoScale();
    else
        w.SetIdentity();
    const Matrix4x4f p = GetProjectionMatrix();
    const Matrix4x4f pz = p * Scale(1.f, 1.f, -1.f);
    data.textureMatrix = Translate(0.5f, 0.5f, 0.f) * pz * Scale(0.5f, 0.5f, 1.f) * w;
    const float inverseFar = 1.f / m_FarClipPlane;
    data.distanceMatrix = ZIntoX() * Scale(inverseFar, inverseFar, inverseFar) * w;
    const float inverseRange = 1.f / (m_FarClipPlane - m_NearClipPlane);
    data.clipMatrix = ZIntoX() * Scale(inverseRange, inverseRange, inverseRange) *
                      Translate(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane) * w;
    data.projectionView = pz * w;
    data.material = material;
    if (material) {
        IMaterialServices& services = GetMaterialServices();
        data.shader = services.GetMaterialShader(*material);
        data.subShader = 0;
        data.passCount = data.shader ? services.GetPassCount(*data.shader, 0) : 0;
    }
    return data;
}

void Projector::RenderRenderable(const CullResults& cullResults) {
    IMaterialServices& services = GetMaterialServices();
    const int id = m_Material.GetInstanceID();
    Material* material = id ? services.ResolveMaterial(id) : nullptr;
    if (!material || cullResults.replacementShader || !IsGfxDevicePresent()) return;
    RenderManager* renderManager = FindRenderManager();
    Camera* camera = renderManager ? renderManager->GetCurrentCamera() : nullptr;
    const Orvan::GameObject* go = GetGameObjectPtr();
    if (!camera || !go || (camera->GetCullingMask() & (1u << go->GetLayer())) == 0) return;

    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedView, savedWorld;
    device.GetViewMatrix(savedView);
    device.GetWorldMatrix(savedWorld);

    const ProjectorRenderData data = ComputeMatrices(material);
    Plane planes[6];
    ExtractProjectionPlanes(data.projectionView, planes);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const int ignoreTag = services.GetShaderTagID("IGNOREPROJECTOR");
    for (const VisibleNode& node : cullResults.visibleNodes) {
        BaseRenderer* renderer = node.renderer;
        if (!renderer || !data.shader) continue;
        if (!IntersectAABBPlanes(node.transformInfo.worldAABB, planes, 6)) continue;
        if (m_IgnoreLayers.m_Bits & (1u << renderer->GetLayer())) continue;
        if (renderer->IsTransformDirty() || renderer->IsBoundsDirty()) {
            renderer->UpdateTransformInfo();
            renderer->ClearDirtyFlags();
        }
        const TransformInfo& info = renderer->GetTransformInfo();
        values.SetMatrixParam(kShaderMatProjector, data.textureMatrix * info.worldMatrix);
        values.SetMatrixParam(kShaderMatProjectorDistance, data.distanceMatrix * info.worldMatrix);
        values.SetMatrixParam(kShaderMatProjectorClip, data.clipMatrix * info.worldMatrix);
        device.SetWorldMatrixAndType(info.worldMatrix.GetPtr(), info.transformType);
        for (int pass = 0; pass < data.passCount; ++pass) {
            const ChannelAssigns* channels = services.SetPassWithShader(*material, pass, *data.shader, data.subShader);
            if (!channels) continue;
            for (int k = 0, n = renderer->GetMaterialCount(); k < n; ++k) {
                const int slotID = renderer->GetMaterial(k).GetInstanceID();
                if (Material* slot = slotID ? services.ResolveMaterial(slotID) : nullptr)
                    if (Shader* slotShader = services.GetMaterialShader(*slot))
                        if (IsTrueTag(services, services.GetShaderTagValue(*slotShader, ignoreTag))) continue;
                renderer->Render(renderer->GetSubsetIndex(k), *channels);
            }
        }
    }

    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

ORVAN_DEFINE_OBJECT_PRODUCE(Projector)
