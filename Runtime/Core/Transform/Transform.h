#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/PPtr.h"

class MessageIdentifier;
struct MessageData;

// The scale classification of a matrix, returned with every local-to-world
// matrix. A world type never has both UniformScale and NonUniformScale.
enum TransformType : uint8_t {
    NoScale = 0,          // every scale on the path is 1 (within 1e-4)
    UniformScale = 1,     // some scale is uniform and not 1; none is non-uniform
    NonUniformScale = 2,  // some scale has unequal components
    MirroredScale = 4,    // flag: the path mirrors an odd number of times
};

// Change bits passed to SendTransformChanged and delivered with
// "OnTransformChanged".
enum TransformChangeMask : uint32_t {
    TransformChangePosition = 0x001,
    TransformChangeRotation = 0x002,
    TransformChangeScale = 0x008,
    TransformChangeParent = 0x020,
    TransformChangeSiblingOrder = 0x080,
    TransformChangeFromAncestor = 0x100,
};

// SetParent options.
enum SetParentOptions : int {
    kWorldPositionStays = 0x1,
    kSetParentSilently = 0x8,  // no messages, no notification, no world pose kept
};

// Position, rotation and scale of a game object relative to its parent, its
// place in the hierarchy and a cached local-to-world matrix. Main thread
// only: even the queries write (references resolve in place, caches refresh).
class Transform : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Transform, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    using ChildList = DynamicArray<LazyObjectRef<Transform>>;

    Transform(MemoryLabel label, ObjectCreationMode mode);
    explicit Transform(MemoryLabel label);
    ~Transform() override;

    // --- Object and component hooks ---
    // Identity pose, cache invalid, hasChanged set; notifies 0x0B when the
    // transform has a game object.
    void Reset() override;
    // Invalidates the subtree; when not just read from a file (mode bit 0),
    // also recomputes the scale type and notifies 0x4B.
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    uint32_t CollectGameObjectFlags() override;
    void OnGameObjectFlagsChanged(uint32_t flags) override;

    // --- Local values ---
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    // Normalised (shorter than 1e-5 becomes the identity).
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees);
    // Wrapped into [0, 360) degrees (with the Euler conversion's 1e-4 radian
    // tolerance at both ends).
    Vector3f GetLocalEulerAngles() const;
    // Deferred: record the change in the pending mask; no notification and no
    // cache invalidation until SendPendingTransformChanged.
    void SetLocalPositionWithoutNotification(const Vector3f& position);
    void SetLocalRotationWithoutNotification(const Quaternionf& rotation);
    void SetLocalScaleWithoutNotification(const Vector3f& scale);
    // The deferred setters' one body: the parts given (a null part is left
    // as it is) in position, rotation, scale order, the pending bits
    // gathered and stored once. Write-backs that visit each transform once
    // call it with all three.
    void SetLocalTRSWithoutNotification(const Vector3f* position, const Quaternionf* rotation,
                                        const Vector3f* scale) {
        // Each part as its own setter takes it: q and -q are the same
        // rotation, and a NaN is always a change.
        uint32_t pending = m_PendingChangeMask;
        if (position && !(SqrMagnitude(*position - m_LocalPosition) < kDeferredChangeEpsilon)) {
            m_LocalPosition = *position;
            pending |= TransformChangePosition;
        }
        if (rotation && !(SqrMagnitude(m_LocalRotation - *rotation) < kDeferredChangeEpsilon ||
                         SqrMagnitude(m_LocalRotation + *rotation) < kDeferredChangeEpsilon)) {
            m_LocalRotation = *rotation;
            pending |= TransformChangeRotation;
            if (m_CachedWorldType & MirroredScale) pending |= TransformChangeScale;
        }
        if (scale && !(SqrMagnitude(*scale - m_LocalScale) < kDeferredChangeEpsilon)) {
            m_LocalScale = *scale;
            pending |= TransformChangeScale;
            RecalculateTransformType();
        }
        m_PendingChangeMask = uint8_t(pending);
    }
    // Notifies, depth first, each highest transform with pending changes.
    void SendPendingTransformChanged();
    uint32_t GetPendingChangeMask() const { return m_PendingChangeMask; }
    TransformType GetLocalScaleType() const { return TransformType(m_LocalScaleType); }

    // --- World values ---
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;  // not normalised
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    TransformType GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScaleMatrix() const;
    Vector3f GetLossyScale() const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    // Without normalisation (the 3D physics components).
    void SetRotationRaw(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    // The same conversions, stored only: the caller notifies.
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    // About a world axis; an axis (near) zero in local space is ignored.
    void RotateAroundAxis(const Vector3f& worldAxis, float radians);
    // Moves the transform so that its local point lands on the world target.
    void MovePointTo(const Vector3f& worldTarget, const Vector3f& localPoint);
    Vector3f ComputePositionForPoint(const Vector3f& worldTarget, const Vector3f& localPoint) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    // Scale components of magnitude at most 1e-5 invert to 0.
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // --- Matrices ---
    // The cached matrix; stale caches up the path are refreshed top-down.
    TransformType GetLocalToWorldMatrix(Matrix4x4f& out) const;
    Matrix4x4f GetLocalToWorldMatrix() const {
        Matrix4x4f m;
        GetLocalToWorldMatrix(m);
        return m;
    }
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    // For renderers of scaled meshes: with a non-uniform scale, the world TR
    // and the remaining scale; otherwise the full world matrix and identity.
    TransformType CalculateWorldMatrixAndScale(Matrix4x4f& outMatrix, Matrix4x4f& outScale,
                                               float& outUniformScale) const;
    // The same split, under the name renderers use.
    TransformType CalculateMatrixSplitScale(Matrix4x4f& outMatrix, Matrix4x4f& outScale, float& outUniformScale) const {
        return CalculateWorldMatrixAndScale(outMatrix, outScale, outUniformScale);
    }
    TransformType CalculateScaleMatrix(Matrix4x4f& out) const;
    // The cache as it is, for checks.
    bool IsCacheValid() const { return m_CacheValid; }
    bool GetHasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool value) { m_HasChanged = value; }

    // --- Hierarchy ---
    Transform* GetParent() const { return m_Father.Get(); }
    int GetChildrenCount() const { return int(m_Children.size()); }
    Transform* GetChild(int index) const { return m_Children[size_t(index)].Get(); }
    ChildList& GetChildrenInternal() { return m_Children; }
    // Unresolved: looked up on first use.
    void SetParentInstanceIDInternal(int instanceID) { m_Father.SetInstanceID(instanceID); }
    // Options: kWorldPositionStays, kSetParentSilently. False (nothing
    // changed) while either game object is being destroyed or activated, or
    // when the new parent lies below this transform.
    bool SetParent(Transform* newParent, int options = kWorldPositionStays);
    // Leaves m_Father as it is (the destroy rules use it).
    void RemoveFromParent(bool sendMessages);
    // No messages; the child's m_Father is untouched.
    void RemoveChild(Transform* child);
    // The position of the child, or -1.
    int FindChild(const Transform* child) const;
    void SetAsFirstSibling();
    Transform* GetRoot();
    // True for this transform and its ancestors.
    bool IsChildOf(const Transform* other) const;
    int GetAncestorCount() const;
    // "a/b", ".." and "/root/path" lookups; null when not found.
    Transform* Find(const char* path);
    // To this game object, then to each child's subtree.
    void BroadcastMessage(const MessageIdentifier& message, MessageData& data);

    // --- Notifications ---
    void SendTransformChanged(uint32_t mask);
    void SendBeforeTransformParentChanged();
    void InvalidateCacheRecursive();

    // Recomputes the local scale type from m_LocalScale.
    void RecalculateTransformType();

private:
    // Squared distances below this (the float square of 1e-5) are no change
    // to the deferred setters.
    static constexpr float kDeferredChangeEpsilon = 1e-10f;

    // The object model's structure rules (merging surplus transforms,
    // linking clones) set the hierarchy links and change bits directly.
    friend struct TransformInternals;

    TransformType CalculateLocalToWorldMatrix(Matrix4x4f& out) const;
    void GetLocalMatrix(Matrix4x4f& out) const;

    // The world pose and the split world matrix as last worked out, with
    // what they were worked out from: each transform of the path to the
    // root, this one first, and its local rotation, position, scale and
    // scale type, bit for bit. Both are pure functions of those values, so
    // a path that reads the same gives the same answers; nothing relies on
    // the setters telling anyone. Made on the first question, and read and
    // written on the main thread only (a worker works the answer out).
    struct WorldMemo {
        struct Link {
            const Transform* transform;
            Quaternionf rotation;
            Vector3f position;
            Vector3f scale;
            uint32_t scaleType;
        };
        std::vector<Link> path;
        bool hasPose = false;
        bool hasSplit = false;
        TransformType poseType = NoScale;
        TransformType splitType = NoScale;
        Vector3f position;
        Quaternionf rotation;
        float splitUniformScale = 1.f;
        Matrix4x4f splitMatrix;
        Matrix4x4f splitScale;
    };
    // The memo, emptied of its answers first when the path no longer reads
    // as it did.
    WorldMemo& CurrentWorldMemo() const;
    TransformType ComputePositionRotationAndType(Vector3f& position, Quaternionf& rotation) const;
    TransformType ComputeWorldMatrixAndScale(Matrix4x4f& outMatrix, Matrix4x4f& outScale,
                                             float& outUniformScale) const;

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    mutable Matrix4x4f m_CachedLocalToWorld;
    mutable uint8_t m_CachedWorldType = 0;
    mutable bool m_CacheValid = false;
    bool m_HasChanged = false;
    uint8_t m_PendingChangeMask = 0x0B;
    uint8_t m_LocalScaleType = 0;
    bool m_NotifyTransformChanged = false;
    ChildList m_Children;
    LazyObjectRef<Transform> m_Father;
    mutable std::unique_ptr<WorldMemo> m_WorldMemo;
};

// The local scale type of a scale alone: 0, 1, 2 or 6.
uint8_t ClassifyLocalScale(const Vector3f& scale);

// Lookup from the active root game objects (tagged list first, oldest link
// first); a leading "/" requires a root.
Transform* FindActiveTransformWithPath(const char* path);

// The rectangle transform's re-parenting steps, installed by the UI module;
// none until then.
struct RectTransformPlacementHooks {
    void (*capture)(Transform& rectTransform, Vector3f& outWorldPosition, float outRect[4]);
    void (*restore)(Transform& rectTransform, const Vector3f& worldPosition, const float rect[4]);
};
void SetRectTransformPlacementHooks(const RectTransformPlacementHooks& hooks);
