// The structure rules of a game object's component list: every entry exists
// and belongs to it, and exactly one transform comes first.
#include <algorithm>
#include <cmath>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/SingleTransformRule.h"
#include "Runtime/Core/Objects/TransformInternals.h"

namespace {

RectTransformAnchoredPositionSetter s_AnchoredPositionSetter = nullptr;

bool IsTransformClass(int classID) { return classID == kClassTransform || classID == kClassRectTransform; }

}  // namespace

void SetRectTransformAnchoredPositionSetter(RectTransformAnchoredPositionSetter setter) {
    s_AnchoredPositionSetter = setter;
}

void SetRectTransformAnchoredPosition(Transform& rectTransform, const Vector2f& position) {
    if (s_AnchoredPositionSetter) s_AnchoredPositionSetter(rectTransform, position);
}

bool NearlyEqual(const Vector2f& a, const Vector2f& b) {
    for (int i = 0; i < 2; ++i) {
        const float tolerance = std::max(1e-6f * std::max(std::fabs(a[i]), std::fabs(b[i])), 8e-5f);
        if (!(std::fabs(b[i] - a[i]) < tolerance)) return false;
    }
    return true;
}

void MergeTransformInto(Transform& surplus, Transform& kept, bool copyLocalValues) {
    using TI = TransformInternals;
    const Vector3f position = surplus.GetLocalPosition();
    const Quaternionf rotation = surplus.GetLocalRotation();
    const Vector3f scale = surplus.GetLocalScale();
    TI::SetWantsTransformChanged(kept, TI::WantsTransformChanged(surplus));

    // A kept transform hanging below the surplus one would be left with a
    // dangling parent: it counts as having none and takes the surplus one's place.
    if (kept.GetParent() == &surplus) TI::SetParentLink(kept, nullptr);

    if (Transform* parent = surplus.GetParent()) {
        TI::SetParentLink(surplus, nullptr);
        Transform::ChildList& siblings = TI::Children(*parent);
        const int slot = parent->FindChild(&surplus);
        if (!kept.GetParent() && parent != &kept) {
            if (slot >= 0) {
                siblings[size_t(slot)] = &kept;
            } else {
                siblings.push_back(LazyObjectRef<Transform>(&kept));
            }
            TI::SetParentLink(kept, parent);
        } else if (slot >= 0) {
            siblings.Erase(siblings.begin() + slot);
        }
    }

    Transform::ChildList& children = TI::Children(surplus);
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i].Get();
        if (!child || child == &kept || kept.FindChild(child) >= 0) continue;
        TI::SetParentLink(*child, &kept);
        TI::Children(kept).push_back(LazyObjectRef<Transform>(child));
    }
    children.Clear();

    if (copyLocalValues) {
        TI::SetLocalPositionRaw(kept, position);
        TI::AddPendingChanges(kept, TransformChangePosition);
        if (kept.GetClassID() == kClassRectTransform)
            SetRectTransformAnchoredPosition(kept, Vector2f(position.x, position.y));
        TI::SetLocalRotationRaw(kept, rotation);
        TI::SetLocalScaleRaw(kept, scale);
        TI::AddPendingChanges(kept, TransformChangeRotation | TransformChangeScale);
        kept.RecalculateTransformType();
    }
    // The kept transform's subtree now hangs elsewhere or moved.
    kept.InvalidateCacheRecursive();
}

namespace Orvan {

void GameObject::CheckConsistency() {
    const int selfID = GetInstanceID();
    for (size_t i = 0; i < m_Component.size();) {
        const int id = m_Component[i].component.GetInstanceID();
        if (!InstanceIDExists(id)) {
            LogMessage(Format("Component %s could not be loaded when loading game object. Cleaning up!",
                              Object::ClassIDToString(m_Component[i].classID)),
                       0, __FILE__, __LINE__, kLogError, selfID, 0);
            m_Component.erase(m_Component.begin() + std::ptrdiff_t(i));
            ComponentsChanged();
            continue;
        }
        ++i;
    }
    for (ComponentPair& entry : m_Component) entry.component.Get();

    for (size_t i = 0; i < m_Component.size();) {
        Component* component = m_Component[i].component.Get();
        if (!component) {
            LogMessage(Format("Failed to load component (%s)! Removing it!", Object::ClassIDToString(m_Component[i].classID)),
                       0, __FILE__, __LINE__, kLogError, selfID, 0);
            m_Component.erase(m_Component.begin() + std::ptrdiff_t(i));
            ComponentsChanged();
            continue;
        }
        GameObject* owner = component->GetGameObjectPtr();
        if (owner == this) {
            ++i;
            continue;
        }
        if (!owner) {
            component->SetGameObjectInternal(this);
            LogMessage(Format("Component (%s) has a broken GameObject reference. Fixing!", component->GetClassName()), 0,
                       __FILE__, __LINE__, kLogError, selfID, 0);
            ++i;
            continue;
        }
        // It belongs to another game object: hidden and dropped, not destroyed.
        LogMessage(Format("Failed to load component (%s)! Removing it!", component->GetClassName()), 0, __FILE__, __LINE__,
                   kLogError, selfID, 0);
        component->SetHideFlags(13);
        m_Component.erase(m_Component.begin() + std::ptrdiff_t(i));
        ComponentsChanged();
    }

    EnsureSingleTransformFirst(false, false);
}

void GameObject::EnsureSingleTransformFirst(bool keepLaterOnMismatch, bool fixPersistent) {
    Transform* kept = nullptr;
    size_t keptIndex = 0;
    bool mismatchHandled = false;
    for (size_t i = 0; i < m_Component.size();) {
        Component* component = m_Component[i].component.Get();
        if (!component || !IsTransformClass(component->GetClassID())) {
            ++i;
            continue;
        }
        auto* transform = static_cast<Transform*>(component);
        if (!kept) {
            kept = transform;
            keptIndex = i;
            ++i;
            continue;
        }
        if (!fixPersistent && IsPersistent()) return;

        const bool sameClass = transform->GetClassID() == kept->GetClassID();
        if (sameClass || mismatchHandled) {
            MergeTransformInto(*transform, *kept, false);
            m_Component.erase(m_Component.begin() + std::ptrdiff_t(i));
            ComponentsChanged();
            DestroySingleObject(transform);
            continue;
        }
        mismatchHandled = true;
        if (kept->GetClassID() == kClassRectTransform && !keepLaterOnMismatch) {
            MergeTransformInto(*transform, *kept, true);
            m_Component.erase(m_Component.begin() + std::ptrdiff_t(i));
            ComponentsChanged();
            DestroySingleObject(transform);
            continue;
        }
        MergeTransformInto(*kept, *transform, true);
        m_Component.erase(m_Component.begin() + std::ptrdiff_t(keptIndex));
        ComponentsChanged();
        DestroySingleObject(kept);
        kept = transform;
        keptIndex = i - 1;
    }

    if (!kept) {
        LogMessage("Transform component could not be found on game object. Adding one!", 0, __FILE__, __LINE__,
                   kLogError, GetInstanceID(), 0);
        EngineString error;
        CreateAndAddComponent(*this, kClassTransform, nullptr, &error);
        // The addition applies this rule itself; find where the transform ended up.
        kept = QueryTransform();
        if (!kept) return;
        keptIndex = size_t(GetComponentIndex(kept));
    }
    if (keptIndex != 0 && keptIndex < m_Component.size()) {
        std::swap(m_Component[0], m_Component[keptIndex]);
        ComponentsChanged();
    }
}

}  // namespace Orvan
