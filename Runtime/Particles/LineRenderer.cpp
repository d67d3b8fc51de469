#include "Runtime/Particles/LineRenderer.h"

#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

LineRenderer::LineRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererLine, label, mode) {
    m_Renderable = false;
}

LineRenderer::~LineRenderer() = default;

template <class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;  // no references of its own
    transfer.Transfer(m_Positions, "m_Positions", kMetaFlagPlainField);
    transfer.Transfer(m_Parameters, "m_Parameters", kMetaFlagPlainField);
    // One byte, no padding after it.
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}

ORVAN_DEFINE_TRANSFER(LineRenderer)
ORVAN_INSTANTIATE_TRANSFER(LineRenderer)

void LineRenderer::InitializeClass() { RegisterFieldRename("LineRenderer", "m_WorldSpace", "m_UseWorldSpace"); }

void LineRenderer::Reset() {
    Super::Reset();
    m_UseWorldSpace = true;
    m_Positions.assign({Vector3f(0, 0, 0), Vector3f(0, 0, 1)});
    m_Parameters.m_StartColor = m_Parameters.m_EndColor = ColorRGBA32(255, 255, 255, 255);
    m_Renderable = true;
}

void LineRenderer::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    SetRenderable(m_Positions.size() >= 2);
    if (!(mode & 1)) MarkSceneNodeDirty();
}

void LineRenderer::SetPositions(const Vector3f* points, size_t count) {
    m_Positions.assign(points, points + count);
    SetRenderable(count >= 2);
    MarkSceneNodeDirty();
}

void LineRenderer::UpdateTransformInfo() {
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetRenderingTransform();
    if (m_TransformDirty) {
        info.invScale = 1.0f;
        if (transform) {
            info.transformType = transform->GetLocalToWorldMatrix(info.worldMatrix);
        } else {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
    }
    if (!m_BoundsDirty) return;
    Vector3f lo(0, 0, 0), hi(0, 0, 0);
    for (size_t i = 0; i < m_Positions.size(); ++i) {
        const Vector3f& p = m_Positions[i];
        for (int k = 0; k < 3; ++k) {
            lo[k] = i == 0 ? p[k] : std::min(lo[k], p[k]);
            hi[k] = i == 0 ? p[k] : std::max(hi[k], p[k]);
        }
    }
    const AABB box((hi + lo) * 0.5f, (hi - lo) * 0.5f);
    Transform* own = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    if (m_UseWorldSpace) {
        info.worldAABB = box;
        if (own)
            TransformAABB(box, own->GetWorldToLocalMatrix(), info.localAABB);
        else
            info.localAABB = box;
    } else {
        info.localAABB = box;
        if (own)
            TransformAABB(box, own->GetLocalToWorldMatrix(), info.worldAABB);
        else
            info.worldAABB = box;
    }
}

void LineRenderer::UpdateRenderer() {
    Super::UpdateRenderer();
    if (m_BoundsDirty) MarkSceneNodeDirty();
}

bool DrawCameraFacingStrip(const BaseRenderer& renderer, LineParameters& parameters, const Vector3f* points,
                           size_t count, float bounds[6], const ChannelAssigns& channels) {
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (count < 2 || !camera || !IsGfxDevicePresent()) return false;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const uint32_t vertexCount = uint32_t(count * 2);
    if (!vbo.GetChunk(kStripChannels, vertexCount, 0, kPrimitiveTriangleStrip, &vertices, &indices)) return false;
    parameters.output = static_cast<StripVertex*>(vertices);
    parameters.bounds = bounds;
    parameters.matrix = camera->GetWorldToCameraMatrix();
    BuildLineStrip(parameters, &points[0].x, int(count));
    parameters.output = nullptr;
    parameters.bounds = nullptr;
    vbo.ReleaseChunk(vertexCount, 0);
    const Matrix4x4f cameraToWorld = camera->GetCameraToWorldMatrix();
    device.SetWorldMatrixAndType(cameraToWorld.GetPtr(), 0);
    if (const MaterialPropertyBlock* properties = renderer.GetCustomProperties())
        device.SetMaterialProperties(*properties);
    vbo.DrawChunk(channels);
    return true;
}

void LineRenderer::Render(int, const ChannelAssigns& channels) {
    const size_t n = m_Positions.size();
    if (n < 2 || !GetRenderManager().GetCurrentCamera()) return;
    // Lines of up to 165 points need no heap memory.
    Vector3f onStack[kStripStackPoints];
    std::vector<Vector3f> onHeap;
    Vector3f* world = onStack;
    if (n > kStripStackPoints) {
        onHeap.resize(n);
        world = onHeap.data();
    }
    Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    for (size_t i = 0; i < n; ++i)
        world[i] = !m_UseWorldSpace && transform ? transform->TransformPoint(m_Positions[i]) : m_Positions[i];
    float bounds[6] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    DrawCameraFacingStrip(*this, m_Parameters, world, n, bounds, channels);
}

ORVAN_DEFINE_OBJECT_PRODUCE(LineRenderer)
