#include "Runtime/Particles/TrailRenderer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Particles/LineRenderer.h"
#include "Runtime/Player/TimeManager.h"

namespace {

// The stored gradient: five packed colours named "m_Color[0]" .. "m_Color[4]".
struct StoredColors {
    GradientDetail::PackedColor colors[TrailRenderer::kColorCount];
    static const char* GetTypeString() { return "Gradient"; }
    [[maybe_unused]] static constexpr size_t kMinSerializedByteSize = 20;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static constexpr const char* kNames[TrailRenderer::kColorCount] = {"m_Color[0]", "m_Color[1]", "m_Color[2]",
                                                                          "m_Color[3]", "m_Color[4]"};
        for (int i = 0; i < TrailRenderer::kColorCount; ++i) transfer.Transfer(colors[i], kNames[i]);
    }
};

void OnTrailTransformChanged(Object* receiver, int, MessageData& data) {
    if (auto* trail = dynamic_cast<TrailRenderer*>(receiver)) trail->OnTransformMoved(data.data.intValue);
}

void DestroyTrailObject(Object* object, void*) {
    if (object) DestroyObjectWithChecks(object, false);
}

double GameTime() {
    TimeManager* time = GetTimeManager();
    return time ? time->GetCurTime() : 0.0;
}

}  // namespace

TrailRenderer::TrailRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererTrail, label, mode) {}

TrailRenderer::~TrailRenderer() = default;

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;  // no references of its own
    transfer.Transfer(m_Time, "m_Time", kMetaFlagPlainField);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", kMetaFlagPlainField);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", kMetaFlagPlainField);
    StoredColors stored;
    for (int i = 0; i < kColorCount; ++i) stored.colors[i].rgba = GradientDetail::Pack(m_Colors[i]);
    transfer.Transfer(stored, "m_Colors", kMetaFlagPlainField);
    for (int i = 0; i < kColorCount; ++i) m_Colors[i] = GradientDetail::Unpack(stored.colors[i].rgba);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    // One byte, no padding after it.
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        if (!m_Autodestruct) m_HadTrail = false;
}

ORVAN_DEFINE_TRANSFER(TrailRenderer)
ORVAN_INSTANTIATE_TRANSFER(TrailRenderer)

void TrailRenderer::InitializeClass() {
    RegisterMessageHandler(kClassTrailRenderer, kOnTransformChanged, &OnTrailTransformChanged, 0);
}

void TrailRenderer::Reset() {
    Super::Reset();
    for (int i = 0; i < kColorCount - 1; ++i) m_Colors[i] = ColorRGBA32(255, 255, 255, 255);
    m_Colors[kColorCount - 1] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_Moved = true;
    m_Points.clear();
}

void TrailRenderer::OnTransformMoved(int changeMask) {
    OnTransformChanged(changeMask);
    m_Moved = true;
}

void TrailRenderer::UpdateRenderer() {
    Super::UpdateRenderer();
    const double now = GameTime();
    while (!m_Points.empty() && now > double(m_Points.back().time) + double(m_Time)) m_Points.pop_back();
    if (m_Moved) {
        Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
        const Vector3f position = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
        if (m_Points.empty() ||
            SqrMagnitude(m_Points.front().position - position) > m_MinVertexDistance * m_MinVertexDistance)
            m_Points.push_front({position, float(now)});
        const float h = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
        const Vector3f& newest = m_Points.front().position;
        for (int k = 0; k < 3; ++k) {
            m_Bounds[k] = std::min(m_Bounds[k], newest[k] - h);
            m_Bounds[k + 3] = std::max(m_Bounds[k + 3], newest[k] + h);
        }
        MarkSceneNodeDirty();
    }
    if (m_Points.size() > 1) {
        m_HadTrail = true;
    } else if (m_Autodestruct && m_HadTrail && IsPlaying() && GetGameObjectPtr()) {
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->CallDelayed(&DestroyTrailObject, &GetGameObject(), nullptr, nullptr, kDelayedCallFrame, -100.0f,
                               0.0f);
    }
    SetInRendererList(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo() {
    TransformInfo& info = m_TransformInfo;
    Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    info.invScale = 1.0f;
    if (transform) {
        info.transformType = transform->GetLocalToWorldMatrix(info.worldMatrix);
    } else {
        info.worldMatrix.SetIdentity();
        info.transformType = 0;
    }
    const Vector3f lo(m_Bounds[0], m_Bounds[1], m_Bounds[2]), hi(m_Bounds[3], m_Bounds[4], m_Bounds[5]);
    info.worldAABB = AABB((hi + lo) * 0.5f, (hi - lo) * 0.5f);
    if (transform)
        InverseTransformAABBByRotationTranslation(info.worldAABB, transform->GetPosition(), transform->GetRotation(),
                                                  info.localAABB);
    else
        info.localAABB = info.worldAABB;
}

void TrailRenderer::Render(int, const ChannelAssigns& channels) {
    const size_t n = m_Points.size();
    if (n < 2) return;
    Vector3f onStack[kStripStackPoints];
    std::vector<Vector3f> onHeap;
    Vector3f* points = onStack;
    if (n > kStripStackPoints) {
        onHeap.resize(n);
        points = onHeap.data();
    }
    for (size_t i = 0; i < n; ++i) points[i] = m_Points[i].position;
    if (Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr)
        points[0] = transform->GetPosition();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float box[6] = {kInf, kInf, kInf, -kInf, -kInf, -kInf};
    m_Parameters.colorTable = m_Colors;
    const bool drawn = DrawCameraFacingStrip(*this, m_Parameters, points, n, box, channels);
    m_Parameters.colorTable = nullptr;
    if (!drawn) return;
    const float h = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
    for (int k = 0; k < 3; ++k) {
        box[k] -= h;
        box[k + 3] += h;
    }
    // Compared as bit patterns: any change of the drawn extent is stored.
    if (std::memcmp(box, m_Bounds, sizeof(box)) != 0) {
        std::memcpy(m_Bounds, box, sizeof(box));
        MarkSceneNodeDirty();
    }
}

ORVAN_DEFINE_OBJECT_PRODUCE(TrailRenderer)
