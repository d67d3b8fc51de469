#include "ScriptAPI/Transform.h"

#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/PoseInternalCalls.h"

namespace OrvanEngine {

namespace {
// Degrees to radians as the axis form of Rotate has it (the float just below
// the one the engine's Euler accessors use).
constexpr float kRotateDegreesToRadians = 0.017453292f;
}  // namespace

using PoseInternalCalls::Transform_GetLocalPosition;
using PoseInternalCalls::Transform_GetLocalRotation;
using PoseInternalCalls::Transform_GetPosition;
using PoseInternalCalls::Transform_GetRotation;

Vector3 Transform::get_position() {
    Vector3 value;
    Transform_GetPosition(this, &value);
    return value;
}
void Transform::set_position(Vector3 value) { PoseInternalCalls::Transform_SetPosition(this, &value); }

Vector3 Transform::get_localPosition() {
    Vector3 value;
    Transform_GetLocalPosition(this, &value);
    return value;
}
void Transform::set_localPosition(Vector3 value) { PoseInternalCalls::Transform_SetLocalPosition(this, &value); }

Vector3 Transform::get_eulerAngles() { return get_rotation().get_eulerAngles(); }
void Transform::set_eulerAngles(Vector3 value) { set_rotation(Quaternion::Euler(value)); }

Vector3 Transform::get_localEulerAngles() {
    Vector3 value;
    PoseInternalCalls::Transform_GetLocalEulerAngles(this, &value);
    return value;
}
void Transform::set_localEulerAngles(Vector3 value) { PoseInternalCalls::Transform_SetLocalEulerAngles(this, &value); }

Quaternion Transform::get_rotation() {
    Quaternion value;
    Transform_GetRotation(this, &value);
    return value;
}
void Transform::set_rotation(Quaternion value) { PoseInternalCalls::Transform_SetRotation(this, &value); }

Quaternion Transform::get_localRotation() {
    Quaternion value;
    Transform_GetLocalRotation(this, &value);
    return value;
}
void Transform::set_localRotation(Quaternion value) { PoseInternalCalls::Transform_SetLocalRotation(this, &value); }

Vector3 Transform::get_localScale() {
    Vector3 value;
    PoseInternalCalls::Transform_GetLocalScale(this, &value);
    return value;
}
void Transform::set_localScale(Vector3 value) { PoseInternalCalls::Transform_SetLocalScale(this, &value); }

Vector3 Transform::get_lossyScale() {
    Vector3 value;
    PoseInternalCalls::Transform_GetLossyScale(this, &value);
    return value;
}

Matrix4x4 Transform::get_worldToLocalMatrix() {
    Matrix4x4 value;
    PoseInternalCalls::Transform_GetWorldToLocalMatrix(this, &value);
    return value;
}

Matrix4x4 Transform::get_localToWorldMatrix() {
    Matrix4x4 value;
    PoseInternalCalls::Transform_GetLocalToWorldMatrix(this, &value);
    return value;
}

Vector3 Transform::get_right() { return get_rotation() * Vector3::get_right(); }
Vector3 Transform::get_up() { return get_rotation() * Vector3::get_up(); }
Vector3 Transform::get_forward() { return get_rotation() * Vector3::get_forward(); }
void Transform::set_forward(Vector3 value) { set_rotation(Quaternion::LookRotation(value)); }

bool Transform::get_hasChanged() { return PoseInternalCalls::Transform_GetHasChanged(this); }
void Transform::set_hasChanged(bool value) { PoseInternalCalls::Transform_SetHasChanged(this, value); }

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World)
        set_position(get_position() + translation);
    else
        set_position(get_position() + TransformDirection(translation));
}

void Transform::Translate(float x, float y, float z, Space relativeTo) { Translate(Vector3(x, y, z), relativeTo); }

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        set_localRotation(get_localRotation() * q);
        return;
    }
    const Quaternion r = get_rotation();
    set_rotation(r * ((Quaternion::Inverse(r) * q) * r));
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo) {
    Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) axis = get_transform()->TransformDirection(axis);
    RotateAroundInternal(axis, angle * kRotateDegreesToRadians);
}

void Transform::RotateAroundInternal(Vector3 axis, float angle) {
    PoseInternalCalls::Transform_RotateAroundInternal(this, &axis, angle);
}

void Transform::LookAt(const sr::Ref<Transform>& target) { LookAt(target, Vector3::get_up()); }

void Transform::LookAt(const sr::Ref<Transform>& target, Vector3 worldUp) {
    if (target == nullptr) return;
    LookAt(target->get_position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition) { LookAt(worldPosition, Vector3::get_up()); }

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    PoseInternalCalls::Transform_LookAt(this, &worldPosition, &worldUp);
}

Vector3 Transform::TransformDirection(Vector3 direction) {
    return PoseInternalCalls::Transform_TransformDirection(this, &direction);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) {
    return PoseInternalCalls::Transform_InverseTransformDirection(this, &direction);
}

Vector3 Transform::TransformPoint(Vector3 position) {
    return PoseInternalCalls::Transform_TransformPoint(this, &position);
}

Vector3 Transform::TransformPoint(float x, float y, float z) { return TransformPoint(Vector3(x, y, z)); }

Vector3 Transform::InverseTransformPoint(Vector3 position) {
    return PoseInternalCalls::Transform_InverseTransformPoint(this, &position);
}

sr::Ref<Transform> Transform::get_parent() { return sr::Ref<Transform>(InternalCalls::Transform_Parent(this)); }

int32_t Transform::get_childCount() { return InternalCalls::Transform_ChildCount(this); }

sr::Ref<Transform> Transform::GetChild(int32_t index) {
    return sr::Ref<Transform>(InternalCalls::Transform_GetChild(this, index));
}

void Transform::SetAsFirstSibling() { PoseInternalCalls::Transform_SetAsFirstSibling(this); }

sr::Ref<System::Object> Transform::GetEnumerator() {
    return sr::New<TransformEnumerator>(sr::Ref<Transform>(this));
}

bool TransformEnumerator::MoveNext() {
    int32_t count = m_Outer->get_childCount();
    return ++m_CurrentIndex < count;
}

sr::Ref<System::Object> TransformEnumerator::get_Current() { return m_Outer->GetChild(m_CurrentIndex); }

}  // namespace OrvanEngine
