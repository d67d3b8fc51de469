#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/TransformInternals.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace UI {

namespace {

// Position set by the rect transform itself, so its own handler can tell
// its updates from outside moves.
constexpr uint32_t kChangedByRectTransform = 0x40;

bool CompareApproximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
    return std::fabs(a - b) <= tolerance;
}

bool CompareApproximatelyVector2(const Vector2f& a, const Vector2f& b) {
    return CompareApproximately(a.x, b.x) && CompareApproximately(a.y, b.y);
}

void OnRectTransformChanged(Object* receiver, int, MessageData& data) {
    static_cast<RectTransform*>(receiver)->OnTransformChanged(data.data.intValue);
}

void SendDimensionsChanged(Transform& transform) {
    if (Orvan::GameObject* gameObject = transform.GetGameObjectPtr())
        gameObject->SendMessage(kOnRectTransformDimensionsChange);
}

}  // namespace

bool IsRectTransform(const Transform* transform) {
    return transform && Object::IsDerivedFrom(transform, kClassRectTransform);
}

RectTransform::RectTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode) {
    TransformInternals::SetWantsTransformChanged(*this, true);
}

void RectTransform::OnGameObjectFlagsChanged(uint32_t flags) {
    Super::OnGameObjectFlagsChanged(flags);
    TransformInternals::SetWantsTransformChanged(*this, true);
}

RectTransform::~RectTransform() = default;

template <class TransferFunction>
void RectTransform::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}

ORVAN_DEFINE_TRANSFER(RectTransform)

void RectTransform::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    UpdateRectAndNotify();
    SendReapplyDrivenProperties();
}

void RectTransform::Reset() {
    Super::Reset();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0.f, 0.f);
    m_SizeDelta = Vector2f(100.f, 100.f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::ResetToDefaults() {
    Super::ResetToDefaults();
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    auto* renderer =
        gameObject ? static_cast<SpriteRenderer*>(gameObject->FindComponentOfExactClass(kClassSpriteRenderer)) : nullptr;
    if (!renderer) return;
    // The rectangle takes the sprite's size in units and its pivot; without a
    // sprite it is one unit square.
    const Sprite* sprite = renderer->GetSprite();
    if (!sprite) {
        m_SizeDelta = Vector2f(1.f, 1.f);
        return;
    }
    const Rectf& rect = sprite->GetRect();
    const float pixelsToUnits = sprite->GetPixelsToUnits();
    m_SizeDelta = Vector2f(rect.width / pixelsToUnits, rect.height / pixelsToUnits);
    if (m_SizeDelta.x != 0.f && m_SizeDelta.y != 0.f) {
        const Vector3f min = sprite->GetBounds().GetMin();
        m_Pivot = Vector2f(-min.x / m_SizeDelta.x, -min.y / m_SizeDelta.y);
    }
}

void RectTransform::Deactivate(int kind) {
    if (kind == kDeactivateForDestruction) {
        MessageData data;
        BroadcastMessage(kOnRectTransformRemoved, data);
    }
    SendReapplyDrivenProperties();
    Super::Deactivate(kind);
}

void RectTransform::SendReapplyDrivenProperties() {
    if (!IsManagerPresent(kManagerScriptRuntime)) return;
    ScriptStaticCall call("OrvanEngine", "RectTransform", "SendReapplyDrivenProperties");
    call.AddObject(this);
    call.Invoke();
}

void RectTransform::SetAnchorMin(const Vector2f& value) {
    if (CompareApproximatelyVector2(value, m_AnchorMin)) return;
    m_AnchorMin = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchorMax(const Vector2f& value) {
    if (CompareApproximatelyVector2(value, m_AnchorMax)) return;
    m_AnchorMax = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchoredPosition(const Vector2f& value) {
    if (CompareApproximatelyVector2(value, m_AnchoredPosition)) return;
    m_AnchoredPosition = value;
    UpdateRectAndNotify();
}

void RectTransform::SetSizeDelta(const Vector2f& value) {
    if (CompareApproximatelyVector2(value, m_SizeDelta)) return;
    m_SizeDelta = value;
    UpdateRectAndNotify();
}

void RectTransform::SetPivot(const Vector2f& value) {
    if (CompareApproximatelyVector2(value, m_Pivot)) return;
    m_Pivot = value;
    UpdateRectAndNotify();
}

const Rectf& RectTransform::GetRect() {
    if (m_CachedRect.x == 0.f && m_CachedRect.y == 0.f && m_CachedRect.width == 0.f && m_CachedRect.height == 0.f)
        UpdateRect();
    return m_CachedRect;
}

Rectf RectTransform::GetRectInParentSpace() {
    Rectf parent;
    Transform* father = GetParent();
    if (IsRectTransform(father)) parent = static_cast<RectTransform*>(father)->GetRect();
    const float minX = parent.x + parent.width * m_AnchorMin.x;
    const float minY = parent.y + parent.height * m_AnchorMin.y;
    const float maxX = parent.x + parent.width * m_AnchorMax.x;
    const float maxY = parent.y + parent.height * m_AnchorMax.y;
    return Rectf(minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
                 minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y, maxX - minX + m_SizeDelta.x,
                 maxY - minY + m_SizeDelta.y);
}

Vector3f RectTransform::GetPivotInParentSpace() {
    const Rectf r = GetRectInParentSpace();
    return Vector3f(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z);
}

int RectTransform::UpdateRect() {
    int result = 0;
    const Rectf r = GetRectInParentSpace();
    const Vector3f q(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z);
    if (!(GetLocalPosition() == q)) {
        SetLocalPositionWithoutNotification(q);
        SendTransformChanged(TransformChangePosition | kChangedByRectTransform);
        result |= 1;
    }
    const Rectf rect(r.x - q.x, r.y - q.y, r.width, r.height);
    if (!(rect == m_CachedRect)) {
        m_CachedRect = rect;
        result |= 2;
    }
    return result;
}

void RectTransform::UpdateRectAndNotify() {
    if (UpdateRect() & 2) {
        UpdateChildRects(*this);
        SendDimensionsChanged(*this);
    }
}

void RectTransform::UpdateChildRects(Transform& transform) {
    for (int i = 0; i < transform.GetChildrenCount(); ++i) {
        Transform* child = transform.GetChild(i);
        if (!IsRectTransform(child)) continue;
        auto* rect = static_cast<RectTransform*>(child);
        if (rect->UpdateRect() & 2) {
            UpdateChildRects(*rect);
            SendDimensionsChanged(*rect);
        }
    }
}

void RectTransform::OnTransformChanged(int mask) {
    if (mask & TransformChangeParent) {
        UpdateRectAndNotify();
        return;
    }
    const int placement = TransformChangePosition | kChangedByRectTransform | TransformChangeSiblingOrder;
    if ((mask & placement) != TransformChangePosition) return;
    const Vector3f pivot = GetPivotInParentSpace();
    const Vector3f& local = GetLocalPosition();
    SetAnchoredPosition(Vector2f(local.x + m_AnchoredPosition.x - pivot.x, local.y + m_AnchoredPosition.y - pivot.y));
}

void RectTransform::GetLocalRectAndPosition(Vector3f& worldPosition, Rectf& rect) const {
    rect = m_CachedRect;
    worldPosition = GetPosition();
}

void RectTransform::SetLocalRectAndPosition(const Vector3f& worldPosition, const Rectf& rect) {
    UpdateRect();
    m_SizeDelta.x += rect.width - m_CachedRect.width;
    m_SizeDelta.y += rect.height - m_CachedRect.height;
    UpdateRect();
    const Vector3f current = GetPosition();
    const Vector3f d(worldPosition.x - current.x, worldPosition.y - current.y, worldPosition.z - current.z);
    Transform* father = GetParent();
    const Matrix4x4f toLocal = father ? father->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    m_AnchoredPosition.x += d.x * toLocal.Get(0, 0) + d.y * toLocal.Get(0, 1) + d.z * toLocal.Get(0, 2);
    m_AnchoredPosition.y += d.x * toLocal.Get(1, 0) + d.y * toLocal.Get(1, 1) + d.z * toLocal.Get(1, 2);
    UpdateRectAndNotify();
}

void RectTransform::InitializeClass() {
    RegisterFieldRename("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageHandler(kClassRectTransform, kOnTransformChanged, &OnRectTransformChanged, 0);
}

void RectTransform::CleanupClass() {}

ORVAN_DEFINE_OBJECT_PRODUCE(RectTransform)

}  // namespace UI
