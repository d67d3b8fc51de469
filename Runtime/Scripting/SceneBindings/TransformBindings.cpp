// Bodies of the pose calls of OrvanEngine.Transform.
#include <cmath>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace {

using ScriptVector3 = OrvanEngine::Vector3;
using ScriptQuaternion = OrvanEngine::Quaternion;
using ScriptMatrix4x4 = OrvanEngine::Matrix4x4;

constexpr float kLookEpsilon = 1e-5f;

Transform& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Transform>(self); }

Vector3f ToNative(const ScriptVector3* v) { return Vector3f(v->x, v->y, v->z); }
Quaternionf ToNative(const ScriptQuaternion* q) { return Quaternionf(q->x, q->y, q->z, q->w); }
ScriptVector3 ToScript(const Vector3f& v) { return ScriptVector3(v.x, v.y, v.z); }
void Write(const Vector3f& v, ScriptVector3* out) { *out = ToScript(v); }
void Write(const Quaternionf& q, ScriptQuaternion* out) { *out = ScriptQuaternion(q.x, q.y, q.z, q.w); }
void Write(const Matrix4x4f& m, ScriptMatrix4x4* out) {
    // Both store the sixteen floats column by column.
    for (int i = 0; i < 16; ++i) out->set_Item(i, m[i]);
}

void Transform_INTERNAL_get_position(ScriptingObjectPtr self, ScriptVector3* out) {
    Write(Self(self).GetPosition(), out);
}
void Transform_INTERNAL_set_position(ScriptingObjectPtr self, const ScriptVector3* value) {
    Self(self).SetPosition(ToNative(value));
}
void Transform_INTERNAL_get_localPosition(ScriptingObjectPtr self, ScriptVector3* out) {
    Write(Self(self).GetLocalPosition(), out);
}
void Transform_INTERNAL_set_localPosition(ScriptingObjectPtr self, const ScriptVector3* value) {
    Self(self).SetLocalPosition(ToNative(value));
}
void Transform_INTERNAL_get_localEulerAngles(ScriptingObjectPtr self, ScriptVector3* out) {
    Write(Self(self).GetLocalEulerAngles(), out);
}
void Transform_INTERNAL_set_localEulerAngles(ScriptingObjectPtr self, const ScriptVector3* value) {
    Self(self).SetLocalEulerAngles(ToNative(value));
}
void Transform_INTERNAL_get_rotation(ScriptingObjectPtr self, ScriptQuaternion* out) {
    Write(Self(self).GetRotation(), out);
}
void Transform_INTERNAL_set_rotation(ScriptingObjectPtr self, const ScriptQuaternion* value) {
    Self(self).SetRotation(ToNative(value));
}
void Transform_INTERNAL_get_localRotation(ScriptingObjectPtr self, ScriptQuaternion* out) {
    Write(Self(self).GetLocalRotation(), out);
}
void Transform_INTERNAL_set_localRotation(ScriptingObjectPtr self, const ScriptQuaternion* value) {
    Self(self).SetLocalRotation(ToNative(value));
}
void Transform_INTERNAL_get_localScale(ScriptingObjectPtr self, ScriptVector3* out) {
    Write(Self(self).GetLocalScale(), out);
}
void Transform_INTERNAL_set_localScale(ScriptingObjectPtr self, const ScriptVector3* value) {
    Self(self).SetLocalScale(ToNative(value));
}
void Transform_INTERNAL_get_lossyScale(ScriptingObjectPtr self, ScriptVector3* out) {
    Write(Self(self).GetLossyScale(), out);
}
void Transform_INTERNAL_get_worldToLocalMatrix(ScriptingObjectPtr self, ScriptMatrix4x4* out) {
    Write(Self(self).GetWorldToLocalMatrix(), out);
}
void Transform_INTERNAL_get_localToWorldMatrix(ScriptingObjectPtr self, ScriptMatrix4x4* out) {
    Write(Self(self).GetLocalToWorldMatrix(), out);
}

void Transform_SetAsFirstSibling(ScriptingObjectPtr self) { Self(self).SetAsFirstSibling(); }
bool Transform_get_hasChanged(ScriptingObjectPtr self) { return Self(self).GetHasChanged(); }
void Transform_set_hasChanged(ScriptingObjectPtr self, bool value) { Self(self).SetHasChanged(value); }

ScriptVector3 Transform_TransformDirection(ScriptingObjectPtr self, const ScriptVector3* direction) {
    return ToScript(Self(self).TransformDirection(ToNative(direction)));
}
ScriptVector3 Transform_InverseTransformDirection(ScriptingObjectPtr self, const ScriptVector3* direction) {
    return ToScript(Self(self).InverseTransformDirection(ToNative(direction)));
}
ScriptVector3 Transform_TransformPoint(ScriptingObjectPtr self, const ScriptVector3* point) {
    return ToScript(Self(self).TransformPoint(ToNative(point)));
}
ScriptVector3 Transform_InverseTransformPoint(ScriptingObjectPtr self, const ScriptVector3* point) {
    return ToScript(Self(self).InverseTransformPoint(ToNative(point)));
}

void Transform_RotateAroundInternal(ScriptingObjectPtr self, const ScriptVector3* axis, float radians) {
    Self(self).RotateAroundAxis(ToNative(axis), radians);
}

void Transform_LookAt(ScriptingObjectPtr self, const ScriptVector3* worldPosition, const ScriptVector3* worldUp) {
    Transform& transform = Self(self);
    const Vector3f forward = ToNative(worldPosition) - transform.GetPosition();
    Quaternionf rotation;
    if (!LookRotation(forward, ToNative(worldUp), rotation)) {
        // Forward along up (or zero): the shortest turn of +z onto forward.
        const float length = Magnitude(forward);
        if (length <= kLookEpsilon) return;
        Matrix3x3f turn;
        turn.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), forward / length);
        rotation = MatrixToQuaternion(turn);
    }
    transform.SetRotation(rotation);
}

}  // namespace

void RegisterTransformBindings() {
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_position", &Transform_INTERNAL_get_position);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_set_position", &Transform_INTERNAL_set_position);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_localPosition", &Transform_INTERNAL_get_localPosition);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_set_localPosition", &Transform_INTERNAL_set_localPosition);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_localEulerAngles", &Transform_INTERNAL_get_localEulerAngles);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_set_localEulerAngles", &Transform_INTERNAL_set_localEulerAngles);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_rotation", &Transform_INTERNAL_get_rotation);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_set_rotation", &Transform_INTERNAL_set_rotation);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_localRotation", &Transform_INTERNAL_get_localRotation);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_set_localRotation", &Transform_INTERNAL_set_localRotation);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_localScale", &Transform_INTERNAL_get_localScale);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_set_localScale", &Transform_INTERNAL_set_localScale);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_lossyScale", &Transform_INTERNAL_get_lossyScale);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_worldToLocalMatrix",
                    &Transform_INTERNAL_get_worldToLocalMatrix);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_get_localToWorldMatrix",
                    &Transform_INTERNAL_get_localToWorldMatrix);
    AddInternalCall("OrvanEngine.Transform::SetAsFirstSibling", &Transform_SetAsFirstSibling);
    AddInternalCall("OrvanEngine.Transform::get_hasChanged", &Transform_get_hasChanged);
    AddInternalCall("OrvanEngine.Transform::set_hasChanged", &Transform_set_hasChanged);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_CALL_TransformDirection", &Transform_TransformDirection);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
                    &Transform_InverseTransformDirection);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_CALL_TransformPoint", &Transform_TransformPoint);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_CALL_InverseTransformPoint", &Transform_InverseTransformPoint);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_CALL_RotateAroundInternal", &Transform_RotateAroundInternal);
    AddInternalCall("OrvanEngine.Transform::INTERNAL_CALL_LookAt", &Transform_LookAt);
}
