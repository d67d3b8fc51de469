#include "Runtime/Core/Transform/Transform.h"

#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Threads/Thread.h"

using Orvan::GameObject;

namespace {

constexpr float kScaleEpsilon = 1e-4f;
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kDegreesToRadians = 0.0174532942f;
constexpr float kRadiansToDegrees = 57.2957764f;
constexpr int kMaxFindNesting = 2000;
// The transform and 30 stale ancestors are refreshed in one pass.
constexpr int kMaxChain = 31;

RectTransformPlacementHooks s_RectHooks{};
int s_FindNesting = 0;

Quaternionf NormalizeSafe(const Quaternionf& q) {
    const float length = Magnitude(q);
    if (length < kNormalizeEpsilon) return Quaternionf::Identity();
    return q / length;
}

// 1/s, or 0 where the scale component is (nearly) zero.
Vector3f InverseScaleSafe(const Vector3f& s) {
    return Vector3f(std::fabs(s.x) > kNormalizeEpsilon ? 1.0f / s.x : 0.0f,
                    std::fabs(s.y) > kNormalizeEpsilon ? 1.0f / s.y : 0.0f,
                    std::fabs(s.z) > kNormalizeEpsilon ? 1.0f / s.z : 0.0f);
}

// Adds one level's local type to the type gathered over the path above it.
uint8_t CombineWorldType(uint8_t pathType, uint8_t localType) {
    uint8_t type = uint8_t(((pathType | localType) & (UniformScale | NonUniformScale)) |
                           ((pathType ^ localType) & MirroredScale));
    if (type & NonUniformScale) type &= uint8_t(~UniformScale);
    return type;
}

bool IsFinite(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x7F800000u) != 0x7F800000u;
}

void Zero3x3TranslationColumn(Matrix4x4f& m) {
    m.m_Data[12] = 0.0f;
    m.m_Data[13] = 0.0f;
    m.m_Data[14] = 0.0f;
}

}  // namespace

uint8_t ClassifyLocalScale(const Vector3f& s) {
    if (std::fabs(s.x - s.y) < kScaleEpsilon && std::fabs(s.y - s.z) < kScaleEpsilon) {
        if (std::fabs(s.x - 1.0f) < kScaleEpsilon) return NoScale;
        return s.x < 0.0f ? uint8_t(NonUniformScale | MirroredScale) : uint8_t(UniformScale);
    }
    return s.x * s.y * s.z < 0.0f ? uint8_t(NonUniformScale | MirroredScale) : uint8_t(NonUniformScale);
}

void SetRectTransformPlacementHooks(const RectTransformPlacementHooks& hooks) { s_RectHooks = hooks; }

Transform::Transform(MemoryLabel label, ObjectCreationMode mode)
    : Orvan::Component(label, mode),
      m_LocalRotation(0.0f, 0.0f, 0.0f, 0.0f),
      m_LocalPosition(Vector3f::Zero()),
      m_LocalScale(Vector3f::Zero()),
      m_Children(kMemDynamicArray) {}

Transform::Transform(MemoryLabel label) : Transform(label, kCreateObjectDefault) {}

// A child array borrowed from a stream is not freed: DynamicArray only frees
// what it owns.
Transform::~Transform() = default;

template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kMetaFlagPlainField);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kMetaFlagPlainField);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kMetaFlagPlainField);
    if constexpr (TransferFunction::IsReading()) RecalculateTransformType();
    if (transfer.HasOption(kTransferSkipHierarchyLinks)) return;
    transfer.Transfer(m_Children, "m_Children", kMetaFlagInternal | kMetaFlagFollowReference | kMetaFlagHierarchyLink);
    transfer.Transfer(m_Father, "m_Father", kMetaFlagInternal | kMetaFlagHierarchyLink);
}

ORVAN_DEFINE_TRANSFER(Transform)
ORVAN_INSTANTIATE_TRANSFER(Transform)

// --- Object and component hooks ---

void Transform::Reset() {
    m_LocalRotation = Quaternionf::Identity();
    m_LocalPosition = Vector3f::Zero();
    m_LocalScale = Vector3f::One();
    RecalculateTransformType();
    m_CacheValid = false;
    m_HasChanged = true;
    if (GetGameObjectPtr())
        SendTransformChanged(TransformChangePosition | TransformChangeRotation | TransformChangeScale);
}

namespace {

void ReportHierarchyLoop(const Transform& transform) {
    LogMessage(Format("Transform '%s' is its own ancestor; the link closing the loop was removed.", transform.GetName()),
               0, __FILE__, __LINE__, kLogError, transform.GetInstanceID(), 0);
}

// A hierarchy read from a file may lead back to the transform through its
// parent or child links; each link that closes a loop is removed with an
// error, so that no walk of the hierarchy runs forever.
void CutHierarchyLoops(Transform& self) {
    // Up the parents, with a second walker at half the pace: the two meet on
    // a loop above that does not pass through this transform (one of its own
    // members cuts that one when it is loaded).
    const Transform* slow = &self;
    for (const Transform* fast = self.GetParent(); fast;) {
        if (fast == &self) {
            Transform::ChildList& siblings = self.GetParent()->GetChildrenInternal();
            for (size_t i = siblings.size(); i-- > 0;)
                if (siblings[i].Get() == &self) siblings.Erase(siblings.begin() + i);
            self.SetParentInstanceIDInternal(0);
            ReportHierarchyLoop(self);
            break;
        }
        fast = fast->GetParent();
        if (fast == &self) continue;
        if (fast) fast = fast->GetParent();
        slow = slow->GetParent();
        if (fast == slow) break;
    }

    // Down the children, depth first: a child already on the path from this
    // transform closes a loop. A child met again otherwise (listed twice, or
    // by two parents) is walked once.
    if (self.GetChildrenInternal().empty()) return;
    struct Step {
        Transform* transform;
        size_t next;
    };
    std::vector<Step> path{{&self, 0}};
    std::unordered_set<const Transform*> onPath{&self}, walked{&self};
    while (!path.empty()) {
        Step& step = path.back();
        Transform& parent = *step.transform;
        Transform::ChildList& children = parent.GetChildrenInternal();
        if (step.next >= children.size()) {
            onPath.erase(&parent);
            path.pop_back();
            continue;
        }
        Transform* child = children[step.next].Get();
        if (child && onPath.count(child)) {
            children.Erase(children.begin() + step.next);
            if (child->GetParent() == &parent) child->SetParentInstanceIDInternal(0);
            ReportHierarchyLoop(*child);
            continue;
        }
        ++step.next;
        if (child && walked.insert(child).second) {
            onPath.insert(child);
            path.push_back({child, 0});
        }
    }
}

}  // namespace

void Transform::OnAfterLoad(int mode) {
    Orvan::Component::OnAfterLoad(mode);
    // Only links read from a file can close a loop: SetParent refuses one.
    if (mode & kAfterLoadFromFile) CutHierarchyLoops(*this);
    InvalidateCacheRecursive();
    if (mode & kAfterLoadFromFile) return;
    RecalculateTransformType();
    SendTransformChanged(0x4B);
}

void Transform::CheckConsistency() {
    Orvan::Component::CheckConsistency();

    float* values[10] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                         &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z,
                         &m_LocalScale.x,    &m_LocalScale.y,    &m_LocalScale.z};
    for (float* v : values)
        if (!IsFinite(*v)) *v = 0.0f;
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    RecalculateTransformType();

    if (Transform* parent = m_Father.Get())
        if (parent->FindChild(this) < 0) parent->m_Children.push_back(LazyObjectRef<Transform>(this));

    for (size_t i = 0; i < m_Children.size();) {
        Transform* child = m_Children[i].Get();
        if (!child) {
            LogMessage("CheckConsistency: Transform child can't be loaded", 0, __FILE__, __LINE__, kLogError,
                       GetInstanceID(), 0);
            m_Children.Erase(m_Children.begin() + i);
            continue;
        }
        if (child->m_Father.Get() != this) {
            LogMessage("CheckConsistency: Transform child has another parent", 0, __FILE__, __LINE__, kLogError,
                       child->GetInstanceID(), 0);
            m_Children.Erase(m_Children.begin() + i);
            continue;
        }
        bool removed = false;
        for (size_t j = i + 1; j < m_Children.size();) {
            if (m_Children[j].Get() == child) {
                m_Children.Erase(m_Children.begin() + j);
                removed = true;
            } else {
                ++j;
            }
        }
        if (removed)
            LogMessage("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links "
                       "from parent",
                       0, __FILE__, __LINE__, kLogError, child->GetInstanceID(), 0);
        ++i;
    }
}

uint32_t Transform::CollectGameObjectFlags() {
    GameObject* gameObject = GetGameObjectPtr();
    const bool wanted = gameObject && gameObject->WillHandleMessage(kOnTransformChanged);
    return wanted ? uint32_t(kGameObjectWantsTransformChanged) : 0u;
}

void Transform::OnGameObjectFlagsChanged(uint32_t flags) {
    m_NotifyTransformChanged = (flags & kGameObjectWantsTransformChanged) != 0;
}

void Transform::RecalculateTransformType() { m_LocalScaleType = ClassifyLocalScale(m_LocalScale); }

// --- Local values ---

void Transform::SetLocalPosition(const Vector3f& position) {
    m_LocalPosition = position;
    SendTransformChanged(TransformChangePosition);
}

void Transform::SetLocalRotation(const Quaternionf& rotation) {
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(TransformChangeRotation);
}

void Transform::SetLocalScale(const Vector3f& scale) {
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(TransformChangePosition | TransformChangeRotation | TransformChangeScale);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale) {
    m_LocalPosition = position;
    m_LocalRotation = NormalizeSafe(rotation);
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(TransformChangePosition | TransformChangeRotation | TransformChangeScale);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees * kDegreesToRadians));
}

Vector3f Transform::GetLocalEulerAngles() const {
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kRadiansToDegrees;
}

void Transform::SetLocalPositionWithoutNotification(const Vector3f& position) {
    SetLocalTRSWithoutNotification(&position, nullptr, nullptr);
}

void Transform::SetLocalRotationWithoutNotification(const Quaternionf& rotation) {
    SetLocalTRSWithoutNotification(nullptr, &rotation, nullptr);
}

void Transform::SetLocalScaleWithoutNotification(const Vector3f& scale) {
    SetLocalTRSWithoutNotification(nullptr, nullptr, &scale);
}

void Transform::SendPendingTransformChanged() {
    if (m_PendingChangeMask != 0) {
        SendTransformChanged(m_PendingChangeMask);
        return;
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get()) child->SendPendingTransformChanged();
}

// --- World values ---

Vector3f Transform::GetPosition() const {
    Vector3f p = m_LocalPosition;
    for (const Transform* t = m_Father.Get(); t; t = t->m_Father.Get())
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
    return p;
}

Quaternionf Transform::GetRotation() const {
    Quaternionf q = m_LocalRotation;
    for (const Transform* t = m_Father.Get(); t; t = t->m_Father.Get()) q = t->m_LocalRotation * q;
    return q;
}

Transform::WorldMemo& Transform::CurrentWorldMemo() const {
    if (!m_WorldMemo) m_WorldMemo = std::make_unique<WorldMemo>();
    WorldMemo& memo = *m_WorldMemo;
    const auto same = [](const WorldMemo::Link& link, const Transform& t) {
        return link.transform == &t && std::memcmp(&link.rotation, &t.m_LocalRotation, sizeof(Quaternionf)) == 0 &&
               std::memcmp(&link.position, &t.m_LocalPosition, sizeof(Vector3f)) == 0 &&
               std::memcmp(&link.scale, &t.m_LocalScale, sizeof(Vector3f)) == 0 && link.scaleType == t.m_LocalScaleType;
    };
    size_t i = 0;
    const Transform* t = this;
    for (; t && i < memo.path.size(); t = t->m_Father.Get(), ++i)
        if (!same(memo.path[i], *t)) break;
    if (!t && i == memo.path.size()) return memo;

    memo.path.clear();
    for (t = this; t; t = t->m_Father.Get())
        memo.path.push_back({t, t->m_LocalRotation, t->m_LocalPosition, t->m_LocalScale, t->m_LocalScaleType});
    memo.hasPose = false;
    memo.hasSplit = false;
    return memo;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const {
    // The pose's arithmetic is GetPositionRotationAndType's, step for step.
    (void)GetPositionRotationAndType(position, rotation);
}

TransformType Transform::GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const {
    // The memo is the main thread's: a worker asks the path itself.
    if (!Thread::IsMainThreadOrNoneRecorded()) return ComputePositionRotationAndType(position, rotation);
    WorldMemo& memo = CurrentWorldMemo();
    if (!memo.hasPose) {
        memo.poseType = ComputePositionRotationAndType(memo.position, memo.rotation);
        memo.hasPose = true;
    }
    position = memo.position;
    rotation = memo.rotation;
    return memo.poseType;
}

TransformType Transform::ComputePositionRotationAndType(Vector3f& position, Quaternionf& rotation) const {
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    uint8_t type = CombineWorldType(0, m_LocalScaleType);
    for (const Transform* t = m_Father.Get(); t; t = t->m_Father.Get()) {
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
        q = t->m_LocalRotation * q;
        type = CombineWorldType(type, t->m_LocalScaleType);
    }
    position = p;
    rotation = q;
    return TransformType(type);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const {
    Matrix3x3f local;
    QuaternionToMatrix3x3(m_LocalRotation, local);
    Matrix3x3f scale;
    scale.SetScale(m_LocalScale);
    local = local * scale;
    if (const Transform* parent = m_Father.Get()) return parent->GetWorldRotationAndScale() * local;
    return local;
}

Matrix3x3f Transform::GetWorldScaleMatrix() const {
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetLossyScale() const {
    const Matrix3x3f m = GetWorldScaleMatrix();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

void Transform::SetPositionWithoutNotification(const Vector3f& position) {
    const Transform* parent = m_Father.Get();
    m_LocalPosition = parent ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation) {
    const Transform* parent = m_Father.Get();
    m_LocalRotation = parent ? Conjugate(parent->GetRotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation) {
    SetPositionWithoutNotification(position);
    SetRotationWithoutNotification(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
}

void Transform::SetPosition(const Vector3f& position) {
    SetPositionWithoutNotification(position);
    SendTransformChanged(TransformChangePosition);
}

void Transform::SetRotation(const Quaternionf& rotation) {
    SetRotationWithoutNotification(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    SendTransformChanged(TransformChangeRotation);
}

void Transform::SetRotationRaw(const Quaternionf& rotation) {
    SetRotationWithoutNotification(rotation);
    SendTransformChanged(TransformChangeRotation);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation) {
    SetPositionAndRotationWithoutNotification(position, rotation);
    SendTransformChanged(TransformChangePosition | TransformChangeRotation);
}

void Transform::RotateAroundAxis(const Vector3f& worldAxis, float radians) {
    Vector3f axis = InverseTransformDirection(worldAxis);
    const float sqrLength = SqrMagnitude(axis);
    if (sqrLength <= kNormalizeEpsilon) return;
    axis = axis / std::sqrt(sqrLength);
    const float half = radians * 0.5f;
    const float s = std::sin(half);
    const Quaternionf turn(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    m_LocalRotation = Normalize(m_LocalRotation * turn);
    SendTransformChanged(TransformChangeRotation);
}

Vector3f Transform::ComputePositionForPoint(const Vector3f& worldTarget, const Vector3f& localPoint) const {
    return GetPosition() + worldTarget - TransformPoint(localPoint);
}

void Transform::MovePointTo(const Vector3f& worldTarget, const Vector3f& localPoint) {
    SetPosition(ComputePositionForPoint(worldTarget, localPoint));
}

Vector3f Transform::TransformPoint(const Vector3f& point) const {
    Vector3f p = point;
    for (const Transform* t = this; t; t = t->m_Father.Get())
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
    return p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const {
    Vector3f p = point;
    if (const Transform* parent = m_Father.Get()) p = parent->InverseTransformPoint(p);
    p = RotateVectorByQuat(Conjugate(m_LocalRotation), p - m_LocalPosition);
    if (m_LocalScaleType != NoScale) p = Scale(p, InverseScaleSafe(m_LocalScale));
    return p;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const {
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const {
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

// --- Matrices ---

void Transform::GetLocalMatrix(Matrix4x4f& out) const {
    if (m_LocalScaleType == NoScale)
        out.SetTR(m_LocalPosition, m_LocalRotation);
    else
        out.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
}

TransformType Transform::GetLocalToWorldMatrix(Matrix4x4f& out) const { return CalculateLocalToWorldMatrix(out); }

TransformType Transform::CalculateLocalToWorldMatrix(Matrix4x4f& out) const {
    if (m_CacheValid) {
        out = m_CachedLocalToWorld;
        return TransformType(m_CachedWorldType);
    }

    // The stale part of the path, this transform first; it ends at the first
    // valid ancestor, at the root or at the limit.
    const Transform* chain[kMaxChain + 1];
    int count = 0;
    chain[count++] = this;
    const Transform* start = nullptr;
    const Transform* ancestor = m_Father.Get();
    while (ancestor) {
        if (ancestor->m_CacheValid) {
            start = ancestor;
            break;
        }
        if (count == kMaxChain) break;
        chain[count++] = ancestor;
        ancestor = ancestor->m_Father.Get();
    }

    if (ancestor && !start) {
        // Deeper than the limit: the next ancestor's matrix by the long way,
        // iteratively; only it becomes valid, the ones above stay stale.
        Matrix4x4f world;
        ancestor->GetLocalMatrix(world);
        uint8_t type = CombineWorldType(0, ancestor->m_LocalScaleType);
        for (const Transform* t = ancestor->m_Father.Get(); t; t = t->m_Father.Get()) {
            if (t->m_CacheValid) {
                MultiplyMatrices4x4(t->m_CachedLocalToWorld, world, world);
                type = CombineWorldType(t->m_CachedWorldType, type);
                break;
            }
            Matrix4x4f local;
            t->GetLocalMatrix(local);
            MultiplyMatrices4x4(local, world, world);
            type = CombineWorldType(type, t->m_LocalScaleType);
        }
        ancestor->m_CachedLocalToWorld = world;
        ancestor->m_CachedWorldType = type;
        ancestor->m_CacheValid = true;
        start = ancestor;
    }

    for (int i = count - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        if (start) {
            MultiplyMatrixByTRS(start->m_CachedLocalToWorld.GetPtr(), t->m_LocalPosition.GetPtr(),
                                t->m_LocalRotation.GetPtr(),
                                t->m_LocalScaleType == NoScale ? nullptr : t->m_LocalScale.GetPtr(),
                                t->m_CachedLocalToWorld.GetPtr());
            t->m_CachedWorldType = CombineWorldType(start->m_CachedWorldType, t->m_LocalScaleType);
        } else {
            t->GetLocalMatrix(t->m_CachedLocalToWorld);
            t->m_CachedWorldType = CombineWorldType(0, t->m_LocalScaleType);
        }
        t->m_CacheValid = true;
        start = t;
    }
    out = m_CachedLocalToWorld;
    return TransformType(m_CachedWorldType);
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const {
    Matrix4x4f m;
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_LocalScaleType != NoScale) {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InverseScaleSafe(m_LocalScale));
        m = inverseScale * m;
    }
    if (const Transform* parent = m_Father.Get()) m = m * parent->GetWorldToLocalMatrix();
    return m;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const {
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    m.SetTR(p, q);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const {
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    m.SetTRInverse(p, q);
    return m;
}

TransformType Transform::CalculateWorldMatrixAndScale(Matrix4x4f& outMatrix, Matrix4x4f& outScale,
                                                      float& outUniformScale) const {
    if (!Thread::IsMainThreadOrNoneRecorded()) return ComputeWorldMatrixAndScale(outMatrix, outScale, outUniformScale);
    WorldMemo& memo = CurrentWorldMemo();
    if (!memo.hasSplit) {
        memo.splitType = ComputeWorldMatrixAndScale(memo.splitMatrix, memo.splitScale, memo.splitUniformScale);
        memo.hasSplit = true;
    }
    outMatrix = memo.splitMatrix;
    outScale = memo.splitScale;
    outUniformScale = memo.splitUniformScale;
    return memo.splitType;
}

TransformType Transform::ComputeWorldMatrixAndScale(Matrix4x4f& outMatrix, Matrix4x4f& outScale,
                                                    float& outUniformScale) const {
    Matrix4x4f world;
    GetLocalMatrix(world);
    uint8_t type = CombineWorldType(0, m_LocalScaleType);
    float uniformScale = m_LocalScale.x;
    for (const Transform* t = m_Father.Get(); t; t = t->m_Father.Get()) {
        Matrix4x4f local;
        t->GetLocalMatrix(local);
        MultiplyMatrices4x4(local, world, world);
        type = CombineWorldType(type, t->m_LocalScaleType);
        uniformScale *= t->m_LocalScale.x;
    }
    if (type & NonUniformScale) {
        Vector3f p;
        Quaternionf q;
        GetPositionAndRotation(p, q);
        outMatrix.SetTR(p, q);
        Matrix4x4f inverseTR;
        inverseTR.SetTRInverse(p, q);
        MultiplyMatrices4x4(inverseTR, world, outScale);
        Zero3x3TranslationColumn(outScale);
        outUniformScale = 1.0f;
    } else {
        outMatrix = world;
        outScale.SetIdentity();
        outUniformScale = uniformScale;
    }
    return TransformType(type);
}

TransformType Transform::CalculateScaleMatrix(Matrix4x4f& out) const {
    Matrix4x4f world;
    const TransformType type = GetLocalToWorldMatrix(world);
    if (type & (UniformScale | NonUniformScale)) {
        Matrix4x4f inverseTR = GetWorldToLocalMatrixNoScale();
        MultiplyMatrices4x4(inverseTR, world, out);
        Zero3x3TranslationColumn(out);
    } else {
        out.SetIdentity();
    }
    return type;
}

// --- Notifications ---

void Transform::SendTransformChanged(uint32_t mask) {
    const uint32_t pending = m_PendingChangeMask;
    const uint32_t combined = pending | mask;
    m_PendingChangeMask = 0;
    // A transform with changes of its own is not only following an ancestor.
    const uint32_t own = pending ? (combined & ~uint32_t(TransformChangeFromAncestor)) : combined;
    const uint32_t forChildren = combined | TransformChangePosition | TransformChangeFromAncestor;

    m_CacheValid = false;
    m_HasChanged = true;

    if (m_NotifyTransformChanged || (own & TransformChangeParent)) {
        if (GameObject* gameObject = GetGameObjectPtr()) {
            if (m_NotifyTransformChanged) {
                MessageData data = MessageData::Int(int(own));
                gameObject->SendMessage(kOnTransformChanged, data);
            }
            if (own & (TransformChangeParent | TransformChangeSiblingOrder)) {
                gameObject->TransformParentHasChanged();
                gameObject->SendMessage(kOnTransformParentChanged);
            }
        }
    }
    // The whole subtree, even when nobody listens: every cache below is stale.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get()) child->SendTransformChanged(forChildren);
}

void Transform::SendBeforeTransformParentChanged() {
    if (GameObject* gameObject = GetGameObjectPtr()) gameObject->SendMessage(kOnBeforeTransformParentChanged);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get()) child->SendBeforeTransformParentChanged();
}

void Transform::InvalidateCacheRecursive() {
    m_CacheValid = false;
    m_HasChanged = true;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get()) child->InvalidateCacheRecursive();
}

// --- Hierarchy ---

int Transform::FindChild(const Transform* child) const {
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i].Get() == child) return int(i);
    return -1;
}

void Transform::RemoveChild(Transform* child) {
    const int index = FindChild(child);
    if (index >= 0) m_Children.Erase(m_Children.begin() + index);
}

bool Transform::SetParent(Transform* newParent, int options) {
    GameObject* ownObject = GetGameObjectPtr();
    GameObject* newParentObject = newParent ? newParent->GetGameObjectPtr() : nullptr;
    if ((ownObject && ownObject->IsBeingDestroyed()) || (newParentObject && newParentObject->IsBeingDestroyed()))
        return false;

    Transform* oldParent = m_Father.Get();
    GameObject* oldParentObject = oldParent ? oldParent->GetGameObjectPtr() : nullptr;
    if ((oldParentObject && oldParentObject->IsActivating()) || (newParentObject && newParentObject->IsActivating())) {
        LogMessage("Cannot change GameObject hierarchy while activating or deactivating the parent.", 0, __FILE__,
                   __LINE__, kLogError, GetInstanceID(), 0);
        return false;
    }
    for (const Transform* t = newParent; t; t = t->m_Father.Get())
        if (t == this) return false;

    const bool silent = (options & kSetParentSilently) != 0;
    if (!silent) SendBeforeTransformParentChanged();

    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    const bool isRectTransform = GetClassID() == kClassRectTransform;
    Vector3f rectPosition = Vector3f::Zero();
    float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (isRectTransform && s_RectHooks.capture) s_RectHooks.capture(*this, rectPosition, rect);

    if (oldParent) oldParent->RemoveChild(this);
    if (newParent) newParent->m_Children.push_back(LazyObjectRef<Transform>(this));
    m_Father = newParent;

    if (!silent) {
        if (options & kWorldPositionStays) {
            m_LocalPosition = newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
            m_LocalRotation = NormalizeSafe(newParent ? Conjugate(newParent->GetRotation()) * worldRotation
                                                      : worldRotation);
            // Rebuild the scale that keeps the world scale; shear is dropped.
            m_LocalScale = Vector3f::One();
            Matrix4x4f current;
            current.SetIdentity();
            current.FromMatrix3x3(GetWorldRotationAndScale());
            current.m_Data[15] = 1.0f;
            Matrix4x4f inverse;
            InvertMatrix4x4General(current, inverse);
            Matrix4x4f captured;
            captured.FromMatrix3x3(worldRotationAndScale);
            captured.m_Data[15] = 1.0f;
            const Matrix4x4f scale = inverse * captured;
            m_LocalScale = Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
            RecalculateTransformType();
            if (isRectTransform && s_RectHooks.restore) s_RectHooks.restore(*this, rectPosition, rect);
            SendTransformChanged(TransformChangeParent);
        } else {
            SendTransformChanged(TransformChangePosition | TransformChangeRotation | TransformChangeScale |
                                 TransformChangeParent);
        }
        if (oldParentObject) oldParentObject->SendMessage(kOnTransformChildrenChanged);
        if (newParentObject) newParentObject->SendMessage(kOnTransformChildrenChanged);
    }
    InvalidateCacheRecursive();
    return true;
}

void Transform::RemoveFromParent(bool sendMessages) {
    Transform* parent = m_Father.Get();
    if (!parent) return;
    const bool messages = sendMessages && GetGameObjectPtr();
    if (messages) SendBeforeTransformParentChanged();
    // The last entry first: children are usually removed newest first.
    for (size_t i = parent->m_Children.size(); i-- > 0;) {
        if (parent->m_Children[i].Get() == this) {
            parent->m_Children.Erase(parent->m_Children.begin() + i);
            break;
        }
    }
    if (!messages) return;
    SendTransformChanged(TransformChangeParent);
    if (GameObject* parentObject = parent->GetGameObjectPtr()) parentObject->SendMessage(kOnTransformChildrenChanged);
}

void Transform::SetAsFirstSibling() {
    Transform* parent = m_Father.Get();
    if (!parent || parent->m_Children.size() < 2) return;
    const int index = parent->FindChild(this);
    if (index <= 0) return;
    ChildList& siblings = parent->m_Children;
    for (int i = index; i > 0; --i) siblings[size_t(i)] = siblings[size_t(i - 1)];
    siblings[0] = LazyObjectRef<Transform>(this);
    SendTransformChanged(TransformChangeSiblingOrder);
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (Transform* parent = t->m_Father.Get()) t = parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_Father.Get())
        if (t == other) return true;
    return false;
}

int Transform::GetAncestorCount() const {
    int count = 0;
    for (const Transform* t = m_Father.Get(); t; t = t->m_Father.Get()) ++count;
    return count;
}

void Transform::BroadcastMessage(const MessageIdentifier& message, MessageData& data) {
    if (GameObject* gameObject = GetGameObjectPtr()) gameObject->SendMessage(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get()) child->BroadcastMessage(message, data);
}

// --- Path lookups ---

namespace {

bool NameEquals(const Transform& t, const char* segment, size_t length) {
    const char* name = t.GetName();
    return std::strlen(name) == length && std::memcmp(name, segment, length) == 0;
}

struct FindNestingGuard {
    FindNestingGuard() { ++s_FindNesting; }
    ~FindNestingGuard() { --s_FindNesting; }
    bool Exceeded() const { return s_FindNesting > kMaxFindNesting; }
};

}  // namespace

Transform* Transform::Find(const char* path) {
    FindNestingGuard guard;
    if (guard.Exceeded() || !path) return nullptr;
    if (*path == '\0') return this;
    if (*path == '/') return FindActiveTransformWithPath(path);
    if (path[0] == '.' && path[1] == '.' && (path[2] == '\0' || path[2] == '/')) {
        Transform* parent = m_Father.Get();
        if (!parent) return nullptr;
        return path[2] == '\0' ? parent : parent->Find(path + 3);
    }
    const char* slash = std::strchr(path, '/');
    const size_t segment = slash ? size_t(slash - path) : std::strlen(path);
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* child = m_Children[i].Get();
        if (!child || !NameEquals(*child, path, segment)) continue;
        if (!slash) return child;
        if (Transform* found = child->Find(slash + 1)) return found;
    }
    return nullptr;
}

Transform* FindActiveTransformWithPath(const char* path) {
    Orvan::ActiveGameObjectLists* lists = Orvan::GetActiveGameObjectLists();
    if (!path || !lists) return nullptr;
    const bool rootOnly = *path == '/';
    if (rootOnly) ++path;
    if (*path == '\0') return nullptr;
    const char* slash = std::strchr(path, '/');
    const size_t segment = slash ? size_t(slash - path) : std::strlen(path);

    List<GameObject>* order[2] = {&lists->tagged, &lists->untagged};
    for (List<GameObject>* list : order) {
        for (ListNode<GameObject>* node = list->First(); node; node = list->Next(node)) {
            GameObject* candidate = node->GetOwner();
            const char* name = candidate->GetName();
            if (std::strlen(name) != segment || std::memcmp(name, path, segment) != 0) continue;
            Transform* transform = candidate->QueryTransform();
            if (!transform || (rootOnly && transform->GetParent())) continue;
            Transform* result = slash ? transform->Find(slash + 1) : transform;
            if (!result) continue;
            GameObject* resultObject = result->GetGameObjectPtr();
            if (resultObject && resultObject->IsActive()) return result;
        }
    }
    return nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(Transform)
