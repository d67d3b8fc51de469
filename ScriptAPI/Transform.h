#pragma once
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/IEnumerator.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// Position, rotation and scale of a game object, and its place in the
// hierarchy. Enumerable over its children in child order.
class Transform : public Component {
    SR_CLASS_IN("OrvanEngine", Transform, Component);

public:
    // --- Pose (engine calls) ---
    Vector3 get_position();
    // Taken into the parent's space and stored as the local position.
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    // Degrees, from the world rotation.
    Vector3 get_eulerAngles();
    void set_eulerAngles(Vector3 value);
    // Degrees; reading back what was set gives an equivalent rotation, not
    // necessarily the same angles.
    Vector3 get_localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    Quaternion get_rotation();
    // Normalised; a quaternion shorter than 1e-5 becomes the identity.
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_lossyScale();
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();
    // The world axes of this transform.
    Vector3 get_right();
    Vector3 get_up();
    Vector3 get_forward();
    void set_forward(Vector3 value);
    bool get_hasChanged();
    void set_hasChanged(bool value);

    // relativeTo World moves along the world axes, any other value along
    // this transform's own.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self);
    // Degrees. relativeTo Self turns about the local axes, any other value
    // about the world axes.
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    // World axis, radians; an axis (near) zero in local space does nothing.
    void RotateAroundInternal(Vector3 axis, float angle);
    // Turns the forward axis to the point; a dead target does nothing.
    void LookAt(const sr::Ref<Transform>& target);
    void LookAt(const sr::Ref<Transform>& target, Vector3 worldUp);
    void LookAt(Vector3 worldPosition);
    void LookAt(Vector3 worldPosition, Vector3 worldUp);

    Vector3 TransformDirection(Vector3 direction);
    Vector3 InverseTransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
    Vector3 TransformPoint(float x, float y, float z);
    Vector3 InverseTransformPoint(Vector3 position);

    // --- Hierarchy (engine calls) ---
    sr::Ref<Transform> get_parent();
    int32_t get_childCount();
    sr::Ref<Transform> GetChild(int32_t index);
    // Re-parents keeping the world pose; null makes this a root.
    void set_parent(const sr::Ref<Transform>& parent);
    void SetParent(const sr::Ref<Transform>& parent, bool worldPositionStays = true);
    sr::Ref<Transform> get_root();
    void DetachChildren();
    void SetAsFirstSibling();
    // "/"-separated names below this transform; null when none matches.
    sr::Ref<Transform> Find(const sr::Ref<System::String>& path);
    sr::Ref<Transform> FindChild(const sr::Ref<System::String>& name) { return Find(name); }

    // An enumerator over the children (each Current a Transform).
    sr::Ref<System::Object> GetEnumerator();
};

// The children of a transform, read one by one through the engine calls.
class TransformEnumerator final : public System::Object,
                                  public System::Collections::IEnumerator,
                                  public System::IDisposable {
    SR_CLASS_IN("OrvanEngine", TransformEnumerator, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);
    SR_IMPLEMENTS(System::IDisposable);

public:
    TransformEnumerator() = default;
    explicit TransformEnumerator(sr::Ref<Transform> outer) : m_Outer(std::move(outer)) {}

    // Reads the child count on every step, so children added meanwhile show.
    bool MoveNext() override;
    sr::Ref<System::Object> get_Current() override;
    void Reset() override { m_CurrentIndex = -1; }
    void Dispose() override {}
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);
    SR_METHOD(Dispose);

private:
    SR_PRIVATE_FIELD(sr::Ref<Transform>, m_Outer);
    SR_PRIVATE_FIELD(int32_t, m_CurrentIndex) = -1;
};

}  // namespace OrvanEngine
