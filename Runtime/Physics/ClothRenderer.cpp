#include "Runtime/Physics/ClothRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Physics/InteractiveCloth.h"

namespace {

// The device's default channel table: bytes, dimension, format.
struct ChannelLayout {
    uint8_t size, dimension, format;
};
constexpr ChannelLayout kChannels[kVertexChannelCount] = {
    {12, 3, kVertexChannelFormatFloat}, {12, 3, kVertexChannelFormatFloat}, {4, 1, kVertexChannelFormatColor},
    {8, 2, kVertexChannelFormatFloat},  {8, 2, kVertexChannelFormatFloat},  {16, 4, kVertexChannelFormatFloat},
};

}  // namespace

ClothRenderer::ClothRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererCloth, label, mode) {}

ClothRenderer::~ClothRenderer() {
    if (m_VBO && IsGfxDevicePresent()) GetGfxDevice().DeleteVBO(m_VBO);
    m_VBO = nullptr;
}

template <class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible", kMetaFlagBoolean);
}

ORVAN_DEFINE_TRANSFER(ClothRenderer)
ORVAN_INSTANTIATE_TRANSFER(ClothRenderer)

void ClothRenderer::Reset() {
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

Orvan::InteractiveCloth* ClothRenderer::FindCloth() const {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? static_cast<Orvan::InteractiveCloth*>(gameObject->FindComponentDerivedFrom(kClassInteractiveCloth))
                      : nullptr;
}

void ClothRenderer::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (!m_VBO && IsGfxDevicePresent()) {
        m_VBO = GetGfxDevice().CreateVBO();
        if (m_VBO) {
            m_VBO->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
            m_VBO->SetIndicesDynamic(true);
        }
    }
    m_WrittenChannels = 0;
}

void ClothRenderer::BecameInvisible() {
    Super::BecameInvisible();
    if (!m_PauseWhenNotVisible || m_PausedByRenderer) return;
    if (Orvan::InteractiveCloth* cloth = FindCloth()) {
        m_PausedByRenderer = true;
        cloth->ChangePauseCount(true);
    }
}

void ClothRenderer::BecameVisible() {
    Super::BecameVisible();
    if (!m_PausedByRenderer) return;
    m_PausedByRenderer = false;
    if (Orvan::InteractiveCloth* cloth = FindCloth()) cloth->ChangePauseCount(false);
}

void ClothRenderer::SyncFromCloth() {
    Orvan::InteractiveCloth* cloth = FindCloth();
    if (!cloth) return;
    cloth->SyncMeshData();
    cloth->SetReportedVertexCount(0);
    const uint32_t n = cloth->GetSimulationVertexCount();
    const std::vector<Vector3f>& positions = cloth->GetRenderPositions();
    if (n == 0 || positions.empty()) {
        m_ClothBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    } else {
        Vector3f lo = positions[0], hi = positions[0];
        for (uint32_t i = 1; i < std::min<size_t>(n, positions.size()); ++i)
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], positions[i][k]), hi[k] = std::max(hi[k], positions[i][k]);
        m_ClothBounds = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
    MarkSceneNodeDirty();
    m_ClothBoundsDirty = false;
}

void ClothRenderer::UpdateTransformInfo() {
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.invScale = 1;
    info.transformType = 0;
    if (m_ClothBoundsDirty) SyncFromCloth();
    info.worldAABB = m_ClothBounds;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr) {
        Matrix4x4f toLocal;
        QuaternionToMatrix4x4(Conjugate(Normalize(transform->GetRotation())), toLocal);
        const Vector3f p = transform->GetPosition();
        Matrix4x4f translate;
        translate.SetIdentity();
        translate.Get(0, 3) = -p.x, translate.Get(1, 3) = -p.y, translate.Get(2, 3) = -p.z;
        TransformAABB(m_ClothBounds, toLocal * translate, info.localAABB);
    } else {
        info.localAABB = m_ClothBounds;
    }
}

void ClothRenderer::Render(int, const ChannelAssigns& channels) {
    Orvan::InteractiveCloth* cloth = FindCloth();
    if (!cloth || (cloth->GetSimulationVertexCount() == 0 && cloth->GetReportedVertexCount() == 0)) return;
    const uint32_t requested = channels.GetSourceMap() & kAllVertexChannelsMask;
    if ((requested & ~m_WrittenChannels) != 0 || cloth->GetReportedVertexCount() != 0 ||
        (m_VBO && m_VBO->IsVertexBufferLost())) {
        if (cloth->GetReportedVertexCount() != 0) SyncFromCloth();
        RebuildVertexBuffer(requested);
    }
    if (!m_VBO || !IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    if (const MaterialPropertyBlock* properties = GetCustomProperties()) device.SetMaterialProperties(*properties);
    m_VBO->DrawVBO(channels, 0, cloth->GetRenderIndexCount(), 0, 0, cloth->GetRenderVertexCount());
}

void ClothRenderer::RebuildVertexBuffer(uint32_t requested) {
    Orvan::InteractiveCloth* cloth = FindCloth();
    if (!cloth) return;
    const std::vector<Vector3f>& positions = cloth->GetRenderPositions();
    const std::vector<Vector3f>& normals = cloth->GetRenderNormals();
    std::vector<ColorRGBA32>& colors = cloth->GetColors();
    const size_t count = positions.size();
    uint32_t available = kVertexPositionBit | kVertexNormalBit | kVertexColorBit;
    if (cloth->GetUV0().size() == count) available |= kVertexUV0Bit;
    if (cloth->GetUV1().size() == count) available |= kVertexUV1Bit;
    if (cloth->GetTangents().size() == count) available |= kVertexTangentBit;
    if (colors.size() != count) colors.resize(count, ColorRGBA32(255, 255, 255, 255));
    m_MissingChannels = requested & ~available;
    const uint32_t written = requested & available;
    if (!m_VBO) return;

    VertexUploadData layout;
    uint32_t offset = 0;
    for (int c = 0; c < kVertexChannelCount; ++c) {
        if (!(written & (1u << c))) continue;
        layout.m_Channels[c] = ChannelInfo{0, uint8_t(offset), kChannels[c].format, kChannels[c].dimension};
        offset += kChannels[c].size;
    }
    const uint32_t vertices = cloth->GetRenderVertexCount();
    layout.m_Streams[0].channelMask = written;
    layout.m_Streams[0].stride = uint8_t(offset);
    layout.m_VertexCount = vertices;
    layout.m_DataSize = offset * vertices;
    m_VBO->SetVertexStreamMode(0, VBO::kStreamModeWritePersist);
    m_VBO->UpdateVertexData(layout);
    VertexStreamData mapped;
    if (!m_VBO->MapVertexStream(mapped, 0)) return;
    uint8_t* out = mapped.buffer;
    const std::vector<Vector2f>& uv0 = cloth->GetUV0();
    const std::vector<Vector2f>& uv1 = cloth->GetUV1();
    const std::vector<Vector4f>& tangents = cloth->GetTangents();
    for (uint32_t i = 0; i < vertices && i < count; ++i) {
        auto put = [&](const void* data, size_t size) {
            std::memcpy(out, data, size);
            out += size;
        };
        if (written & kVertexPositionBit) put(&positions[i], 12);
        if (written & kVertexNormalBit) put(i < normals.size() ? &normals[i] : &positions[i], 12);
        if (written & kVertexColorBit) put(&colors[i], 4);
        if (written & kVertexUV0Bit) put(&uv0[i], 8);
        if (written & kVertexUV1Bit) put(&uv1[i], 8);
        if (written & kVertexTangentBit) put(&tangents[i], 16);
    }
    m_VBO->UnmapVertexStream(0);
    m_WrittenChannels = written;
    IndexUploadData indices;
    indices.indices = cloth->GetRenderIndices().data();
    indices.count = cloth->GetRenderIndexCount();
    indices.topologyMask = 1;
    m_VBO->UpdateIndexData(indices);
}

ORVAN_DEFINE_OBJECT_PRODUCE(ClothRenderer)
