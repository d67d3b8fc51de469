#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class Object;
class String;
class Type;
}  // namespace System

namespace OrvanEngine {

struct Bounds;
struct Matrix4x4;
struct Quaternion;
struct Ray;
struct Vector3;
class Animation;
class AudioSource;
class Camera;
class Collider;
class Component;
class GameObject;
class GUIText;
class GUITexture;
class Light;
class Object;
class Renderer;
class Rigidbody;
class Transform;
enum class SendMessageOptions : int32_t;

// Every internal call the script API uses: the cell, its full name and the
// engine function's C++ signature. The bodies receive script objects as raw
// pointers (the wrapper first for instance members), by-reference value types
// as pointers, everything else by value; returned script objects are
// uncounted, alive until the next safe point (the wrapper counts them at
// once). The bridge registers a body for each name with sr::AddInternalCall.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_INTERNAL_CALLS(X)                                                                          \
    X(Vector3_Slerp, "OrvanEngine.Vector3::INTERNAL_CALL_Slerp(OrvanEngine.Vector3&,OrvanEngine.Vector3&,System.Single)", \
      Vector3(const Vector3*, const Vector3*, float))                                                                \
    X(Quaternion_AngleAxis, "OrvanEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,OrvanEngine.Vector3&)",   \
      Quaternion(float, const Vector3*))                                                                             \
    X(Quaternion_LookRotation,                                                                                       \
      "OrvanEngine.Quaternion::INTERNAL_CALL_LookRotation(OrvanEngine.Vector3&,OrvanEngine.Vector3&)",               \
      Quaternion(const Vector3*, const Vector3*))                                                                    \
    X(Quaternion_Slerp,                                                                                              \
      "OrvanEngine.Quaternion::INTERNAL_CALL_Slerp(OrvanEngine.Quaternion&,OrvanEngine.Quaternion&,System.Single)",  \
      Quaternion(const Quaternion*, const Quaternion*, float))                                                       \
    X(Quaternion_UnclampedSlerp,                                                                                     \
      "OrvanEngine.Quaternion::INTERNAL_CALL_UnclampedSlerp(OrvanEngine.Quaternion&,OrvanEngine.Quaternion&,"        \
      "System.Single)",                                                                                              \
      Quaternion(const Quaternion*, const Quaternion*, float))                                                       \
    X(Quaternion_Lerp,                                                                                               \
      "OrvanEngine.Quaternion::INTERNAL_CALL_Lerp(OrvanEngine.Quaternion&,OrvanEngine.Quaternion&,System.Single)",   \
      Quaternion(const Quaternion*, const Quaternion*, float))                                                       \
    X(Quaternion_Inverse, "OrvanEngine.Quaternion::INTERNAL_CALL_Inverse(OrvanEngine.Quaternion&)",                  \
      Quaternion(const Quaternion*))                                                                                 \
    X(Quaternion_ToEulerRad, "OrvanEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OrvanEngine.Quaternion&)",   \
      Vector3(const Quaternion*))                                                                                    \
    X(Quaternion_FromEulerRad, "OrvanEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OrvanEngine.Vector3&)",  \
      Quaternion(const Vector3*))                                                                                    \
    X(Matrix4x4_Inverse, "OrvanEngine.Matrix4x4::INTERNAL_CALL_Inverse(OrvanEngine.Matrix4x4&)",                     \
      Matrix4x4(const Matrix4x4*))                                                                                   \
    X(Matrix4x4_Transpose, "OrvanEngine.Matrix4x4::INTERNAL_CALL_Transpose(OrvanEngine.Matrix4x4&)",                 \
      Matrix4x4(const Matrix4x4*))                                                                                   \
    X(Matrix4x4_Invert, "OrvanEngine.Matrix4x4::INTERNAL_CALL_Invert(OrvanEngine.Matrix4x4&,OrvanEngine.Matrix4x4&)", \
      bool(const Matrix4x4*, Matrix4x4*))                                                                            \
    X(Matrix4x4_IsIdentity, "OrvanEngine.Matrix4x4::get_isIdentity()", bool(const Matrix4x4*))                       \
    X(Matrix4x4_TRS,                                                                                                 \
      "OrvanEngine.Matrix4x4::INTERNAL_CALL_TRS(OrvanEngine.Vector3&,OrvanEngine.Quaternion&,OrvanEngine.Vector3&)", \
      Matrix4x4(const Vector3*, const Quaternion*, const Vector3*))                                                  \
    X(Matrix4x4_Ortho,                                                                                               \
      "OrvanEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,"          \
      "System.Single)",                                                                                              \
      Matrix4x4(float, float, float, float, float, float))                                                           \
    X(Matrix4x4_Perspective, "OrvanEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)", \
      Matrix4x4(float, float, float, float))                                                                         \
    X(Bounds_Contains, "OrvanEngine.Bounds::INTERNAL_CALL_Internal_Contains(OrvanEngine.Bounds&,OrvanEngine.Vector3&)", \
      bool(const Bounds*, const Vector3*))                                                                           \
    X(Bounds_SqrDistance,                                                                                            \
      "OrvanEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(OrvanEngine.Bounds&,OrvanEngine.Vector3&)",            \
      float(const Bounds*, const Vector3*))                                                                          \
    X(Bounds_IntersectRay,                                                                                           \
      "OrvanEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(OrvanEngine.Ray&,OrvanEngine.Bounds&,System.Single&)", \
      bool(const Ray*, const Bounds*, float*))                                                                       \
    X(Mathf_NextPowerOfTwo, "OrvanEngine.Mathf::NextPowerOfTwo(System.Int32)", int32_t(int32_t))                     \
    X(Time_DeltaTime, "OrvanEngine.Time::get_deltaTime()", float())                                                  \
    X(Debug_InternalLog, "OrvanEngine.Debug::Internal_Log(System.Int32,System.String,OrvanEngine.Object)",           \
      void(int32_t, System::String*, Object*))                                                                       \
    X(UnhandledExceptionHandler_Native, "OrvanEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()",  \
      void())                                                                                                        \
    X(Component_GameObject, "OrvanEngine.Component::get_gameObject()", GameObject*(Component*))                      \
    X(Component_Transform, "OrvanEngine.Component::get_transform()", Transform*(Component*))                         \
    X(Transform_Parent, "OrvanEngine.Transform::get_parent()", Transform*(Transform*))                               \
    X(Transform_ChildCount, "OrvanEngine.Transform::get_childCount()", int32_t(Transform*))                          \
    X(Transform_GetChild, "OrvanEngine.Transform::GetChild(System.Int32)", Transform*(Transform*, int32_t))          \
    X(GameObject_CreateGameObject, "OrvanEngine.GameObject::Internal_CreateGameObject(OrvanEngine.GameObject,System.String)", \
      void(GameObject*, System::String*))                                                                            \
    X(GameObject_AddComponentWithType, "OrvanEngine.GameObject::Internal_AddComponentWithType(System.Type)",         \
      Component*(GameObject*, System::Type*))                                                                        \
    X(GameObject_AddComponent, "OrvanEngine.GameObject::AddComponent(System.String)",                                \
      Component*(GameObject*, System::String*))                                                                      \
    X(GameObject_GetComponent, "OrvanEngine.GameObject::GetComponent(System.Type)",                                  \
      Component*(GameObject*, System::Type*))                                                                        \
    X(GameObject_GetComponentByName, "OrvanEngine.GameObject::GetComponentByName(System.String)",                    \
      Component*(GameObject*, System::String*))                                                                      \
    X(GameObject_GetComponentsInternal,                                                                              \
      "OrvanEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,"      \
      "System.Boolean)",                                                                                             \
      System::Array*(GameObject*, System::Type*, bool, bool, bool, bool))                                            \
    X(GameObject_GetComponentsForListInternal,                                                                       \
      "OrvanEngine.GameObject::GetComponentsForListInternal(System.Type,System.Type,System.Boolean,System.Boolean,"  \
      "System.Boolean,System.Object)",                                                                               \
      void(GameObject*, System::Type*, System::Type*, bool, bool, bool, System::Object*))                            \
    X(GameObject_SetIsStatic, "OrvanEngine.GameObject::set_isStatic(System.Boolean)", void(GameObject*, bool))       \
    X(GameObject_Transform, "OrvanEngine.GameObject::get_transform()", Transform*(GameObject*))                      \
    X(GameObject_Rigidbody, "OrvanEngine.GameObject::get_rigidbody()", Rigidbody*(GameObject*))                      \
    X(GameObject_Camera, "OrvanEngine.GameObject::get_camera()", Camera*(GameObject*))                               \
    X(GameObject_Light, "OrvanEngine.GameObject::get_light()", Light*(GameObject*))                                  \
    X(GameObject_Animation, "OrvanEngine.GameObject::get_animation()", Animation*(GameObject*))                      \
    X(GameObject_Renderer, "OrvanEngine.GameObject::get_renderer()", Renderer*(GameObject*))                         \
    X(GameObject_Audio, "OrvanEngine.GameObject::get_audio()", AudioSource*(GameObject*))                            \
    X(GameObject_GuiText, "OrvanEngine.GameObject::get_guiText()", GUIText*(GameObject*))                            \
    X(GameObject_GuiTexture, "OrvanEngine.GameObject::get_guiTexture()", GUITexture*(GameObject*))                   \
    X(GameObject_Collider, "OrvanEngine.GameObject::get_collider()", Collider*(GameObject*))                         \
    X(GameObject_GetLayer, "OrvanEngine.GameObject::get_layer()", int32_t(GameObject*))                              \
    X(GameObject_SetLayer, "OrvanEngine.GameObject::set_layer(System.Int32)", void(GameObject*, int32_t))            \
    X(GameObject_SetActive, "OrvanEngine.GameObject::SetActive(System.Boolean)", void(GameObject*, bool))            \
    X(GameObject_ActiveSelf, "OrvanEngine.GameObject::get_activeSelf()", bool(GameObject*))                          \
    X(GameObject_ActiveInHierarchy, "OrvanEngine.GameObject::get_activeInHierarchy()", bool(GameObject*))            \
    X(GameObject_GetTag, "OrvanEngine.GameObject::get_tag()", System::String*(GameObject*))                          \
    X(GameObject_CompareTag, "OrvanEngine.GameObject::CompareTag(System.String)", bool(GameObject*, System::String*)) \
    X(GameObject_FindGameObjectWithTag, "OrvanEngine.GameObject::FindGameObjectWithTag(System.String)",              \
      GameObject*(System::String*))                                                                                  \
    X(GameObject_FindGameObjectsWithTag, "OrvanEngine.GameObject::FindGameObjectsWithTag(System.String)",            \
      System::Array*(System::String*))                                                                               \
    X(GameObject_Find, "OrvanEngine.GameObject::Find(System.String)", GameObject*(System::String*))                  \
    X(GameObject_SendMessage,                                                                                        \
      "OrvanEngine.GameObject::SendMessage(System.String,System.Object,OrvanEngine.SendMessageOptions)",             \
      void(GameObject*, System::String*, System::Object*, SendMessageOptions))                                       \
    X(GameObject_BroadcastMessage,                                                                                   \
      "OrvanEngine.GameObject::BroadcastMessage(System.String,System.Object,OrvanEngine.SendMessageOptions)",        \
      void(GameObject*, System::String*, System::Object*, SendMessageOptions))

namespace InternalCalls {
ORVAN_SCRIPT_API_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace InternalCalls

// Every cell of the script API, in the order above.
const std::vector<InternalCallCellBase*>& AllInternalCalls();
// The full names of every internal call the script API uses.
std::vector<std::string> InternalCallNames();
// The names of the list that the runtime's internal-call table resolves in
// neither form; the player's start-up check expects none.
std::vector<std::string> UnregisteredInternalCalls();
std::vector<std::string> UnregisteredInternalCalls(const std::vector<std::string>& names);

// Registers body under the cell's name, checked against its signature.
template<class F>
void RegisterInternalCall(InternalCallCell<F>& cell, typename InternalCallCell<F>::Function body) {
    sr::AddInternalCall(cell.Name(), body);
}

}  // namespace OrvanEngine
