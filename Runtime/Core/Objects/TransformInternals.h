#pragma once
#include "Runtime/Core/Transform/Transform.h"

// The hierarchy links and change bits of a transform, for the object
// model's structure rules (the single-transform merge, linking clones). They
// write the fields without any notification: the callers keep the hierarchy
// consistent and notify themselves. Main thread only.
struct TransformInternals {
    static void SetParentLink(Transform& transform, Transform* parent) { transform.m_Father = parent; }
    static Transform::ChildList& Children(Transform& transform) { return transform.m_Children; }
    static bool WantsTransformChanged(const Transform& transform) { return transform.m_NotifyTransformChanged; }
    static void SetWantsTransformChanged(Transform& transform, bool wants) {
        transform.m_NotifyTransformChanged = wants;
    }
    static void AddPendingChanges(Transform& transform, uint32_t bits) {
        transform.m_PendingChangeMask = uint8_t(transform.m_PendingChangeMask | bits);
    }
    static void SetLocalPositionRaw(Transform& transform, const Vector3f& position) {
        transform.m_LocalPosition = position;
    }
    static void SetLocalRotationRaw(Transform& transform, const Quaternionf& rotation) {
        transform.m_LocalRotation = rotation;
    }
    static void SetLocalScaleRaw(Transform& transform, const Vector3f& scale) { transform.m_LocalScale = scale; }
};
