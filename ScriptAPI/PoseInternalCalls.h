#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
class Object;
class String;
}  // namespace System

namespace OrvanEngine {

struct Color;
struct Matrix4x4;
struct Quaternion;
struct Ray;
struct Rect;
struct Vector2;
struct Vector3;
struct Vector4;
class Camera;
class Light;
class Object;
class Transform;
enum class CameraClearFlags : int32_t;
enum class DepthTextureMode : int32_t;
enum class DeviceOrientation : int32_t;
enum class IMECompositionMode : int32_t;
enum class RenderingPath : int32_t;
enum class TransparencySortMode : int32_t;

// The pose of transforms, the cameras, the light colour and the rest of the
// input calls. Same conventions as the list of InternalCalls.h; value types
// travel by pointer, the wrapper first for instance members.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_POSE_INTERNAL_CALLS(X)                                                                      \
    X(Transform_GetPosition, "OrvanEngine.Transform::INTERNAL_get_position(OrvanEngine.Vector3&)",                  \
      void(Transform*, Vector3*))                                                                                  \
    X(Transform_SetPosition, "OrvanEngine.Transform::INTERNAL_set_position(OrvanEngine.Vector3&)",                  \
      void(Transform*, const Vector3*))                                                                            \
    X(Transform_GetLocalPosition, "OrvanEngine.Transform::INTERNAL_get_localPosition(OrvanEngine.Vector3&)",        \
      void(Transform*, Vector3*))                                                                                  \
    X(Transform_SetLocalPosition, "OrvanEngine.Transform::INTERNAL_set_localPosition(OrvanEngine.Vector3&)",        \
      void(Transform*, const Vector3*))                                                                            \
    X(Transform_GetLocalEulerAngles, "OrvanEngine.Transform::INTERNAL_get_localEulerAngles(OrvanEngine.Vector3&)",  \
      void(Transform*, Vector3*))                                                                                  \
    X(Transform_SetLocalEulerAngles, "OrvanEngine.Transform::INTERNAL_set_localEulerAngles(OrvanEngine.Vector3&)",  \
      void(Transform*, const Vector3*))                                                                            \
    X(Transform_GetRotation, "OrvanEngine.Transform::INTERNAL_get_rotation(OrvanEngine.Quaternion&)",               \
      void(Transform*, Quaternion*))                                                                               \
    X(Transform_SetRotation, "OrvanEngine.Transform::INTERNAL_set_rotation(OrvanEngine.Quaternion&)",               \
      void(Transform*, const Quaternion*))                                                                         \
    X(Transform_GetLocalRotation, "OrvanEngine.Transform::INTERNAL_get_localRotation(OrvanEngine.Quaternion&)",     \
      void(Transform*, Quaternion*))                                                                               \
    X(Transform_SetLocalRotation, "OrvanEngine.Transform::INTERNAL_set_localRotation(OrvanEngine.Quaternion&)",     \
      void(Transform*, const Quaternion*))                                                                         \
    X(Transform_GetLocalScale, "OrvanEngine.Transform::INTERNAL_get_localScale(OrvanEngine.Vector3&)",              \
      void(Transform*, Vector3*))                                                                                  \
    X(Transform_SetLocalScale, "OrvanEngine.Transform::INTERNAL_set_localScale(OrvanEngine.Vector3&)",              \
      void(Transform*, const Vector3*))                                                                            \
    X(Transform_GetLossyScale, "OrvanEngine.Transform::INTERNAL_get_lossyScale(OrvanEngine.Vector3&)",              \
      void(Transform*, Vector3*))                                                                                  \
    X(Transform_GetWorldToLocalMatrix,                                                                             \
      "OrvanEngine.Transform::INTERNAL_get_worldToLocalMatrix(OrvanEngine.Matrix4x4&)", void(Transform*, Matrix4x4*)) \
    X(Transform_GetLocalToWorldMatrix,                                                                             \
      "OrvanEngine.Transform::INTERNAL_get_localToWorldMatrix(OrvanEngine.Matrix4x4&)", void(Transform*, Matrix4x4*)) \
    X(Transform_SetAsFirstSibling, "OrvanEngine.Transform::SetAsFirstSibling()", void(Transform*))                  \
    X(Transform_GetHasChanged, "OrvanEngine.Transform::get_hasChanged()", bool(Transform*))                        \
    X(Transform_SetHasChanged, "OrvanEngine.Transform::set_hasChanged(System.Boolean)", void(Transform*, bool))     \
    X(Transform_TransformDirection,                                                                                \
      "OrvanEngine.Transform::INTERNAL_CALL_TransformDirection(OrvanEngine.Transform,OrvanEngine.Vector3&)",        \
      Vector3(Transform*, const Vector3*))                                                                         \
    X(Transform_InverseTransformDirection,                                                                         \
      "OrvanEngine.Transform::INTERNAL_CALL_InverseTransformDirection(OrvanEngine.Transform,OrvanEngine.Vector3&)", \
      Vector3(Transform*, const Vector3*))                                                                         \
    X(Transform_TransformPoint,                                                                                    \
      "OrvanEngine.Transform::INTERNAL_CALL_TransformPoint(OrvanEngine.Transform,OrvanEngine.Vector3&)",            \
      Vector3(Transform*, const Vector3*))                                                                         \
    X(Transform_InverseTransformPoint,                                                                             \
      "OrvanEngine.Transform::INTERNAL_CALL_InverseTransformPoint(OrvanEngine.Transform,OrvanEngine.Vector3&)",     \
      Vector3(Transform*, const Vector3*))                                                                         \
    X(Transform_RotateAroundInternal,                                                                              \
      "OrvanEngine.Transform::INTERNAL_CALL_RotateAroundInternal(OrvanEngine.Transform,OrvanEngine.Vector3&,"       \
      "System.Single)",                                                                                            \
      void(Transform*, const Vector3*, float))                                                                     \
    X(Transform_LookAt,                                                                                            \
      "OrvanEngine.Transform::INTERNAL_CALL_LookAt(OrvanEngine.Transform,OrvanEngine.Vector3&,OrvanEngine.Vector3&)", \
      void(Transform*, const Vector3*, const Vector3*))                                                            \
    X(Camera_GetFieldOfView, "OrvanEngine.Camera::get_fieldOfView()", float(Camera*))                              \
    X(Camera_SetFieldOfView, "OrvanEngine.Camera::set_fieldOfView(System.Single)", void(Camera*, float))            \
    X(Camera_GetNearClipPlane, "OrvanEngine.Camera::get_nearClipPlane()", float(Camera*))                          \
    X(Camera_SetNearClipPlane, "OrvanEngine.Camera::set_nearClipPlane(System.Single)", void(Camera*, float))        \
    X(Camera_GetFarClipPlane, "OrvanEngine.Camera::get_farClipPlane()", float(Camera*))                            \
    X(Camera_SetFarClipPlane, "OrvanEngine.Camera::set_farClipPlane(System.Single)", void(Camera*, float))          \
    X(Camera_GetOrthographicSize, "OrvanEngine.Camera::get_orthographicSize()", float(Camera*))                    \
    X(Camera_SetOrthographicSize, "OrvanEngine.Camera::set_orthographicSize(System.Single)", void(Camera*, float))  \
    X(Camera_GetOrthographic, "OrvanEngine.Camera::get_orthographic()", bool(Camera*))                             \
    X(Camera_SetOrthographic, "OrvanEngine.Camera::set_orthographic(System.Boolean)", void(Camera*, bool))          \
    X(Camera_SetRenderingPath, "OrvanEngine.Camera::set_renderingPath(OrvanEngine.RenderingPath)",                  \
      void(Camera*, RenderingPath))                                                                                \
    X(Camera_GetTransparencySortMode, "OrvanEngine.Camera::get_transparencySortMode()",                            \
      TransparencySortMode(Camera*))                                                                               \
    X(Camera_SetTransparencySortMode,                                                                              \
      "OrvanEngine.Camera::set_transparencySortMode(OrvanEngine.TransparencySortMode)",                            \
      void(Camera*, TransparencySortMode))                                                                         \
    X(Camera_GetDepth, "OrvanEngine.Camera::get_depth()", float(Camera*))                                          \
    X(Camera_SetDepth, "OrvanEngine.Camera::set_depth(System.Single)", void(Camera*, float))                        \
    X(Camera_GetAspect, "OrvanEngine.Camera::get_aspect()", float(Camera*))                                        \
    X(Camera_SetAspect, "OrvanEngine.Camera::set_aspect(System.Single)", void(Camera*, float))                      \
    X(Camera_GetCullingMask, "OrvanEngine.Camera::get_cullingMask()", int32_t(Camera*))                            \
    X(Camera_SetCullingMask, "OrvanEngine.Camera::set_cullingMask(System.Int32)", void(Camera*, int32_t))           \
    X(Camera_GetEventMask, "OrvanEngine.Camera::get_eventMask()", int32_t(Camera*))                                \
    X(Camera_SetEventMask, "OrvanEngine.Camera::set_eventMask(System.Int32)", void(Camera*, int32_t))               \
    X(Camera_GetBackgroundColor, "OrvanEngine.Camera::INTERNAL_get_backgroundColor(OrvanEngine.Color&)",            \
      void(Camera*, Color*))                                                                                       \
    X(Camera_SetBackgroundColor, "OrvanEngine.Camera::INTERNAL_set_backgroundColor(OrvanEngine.Color&)",            \
      void(Camera*, const Color*))                                                                                 \
    X(Camera_GetRect, "OrvanEngine.Camera::INTERNAL_get_rect(OrvanEngine.Rect&)", void(Camera*, Rect*))             \
    X(Camera_SetRect, "OrvanEngine.Camera::INTERNAL_set_rect(OrvanEngine.Rect&)", void(Camera*, const Rect*))       \
    X(Camera_GetPixelRect, "OrvanEngine.Camera::INTERNAL_get_pixelRect(OrvanEngine.Rect&)", void(Camera*, Rect*))   \
    X(Camera_GetPixelWidth, "OrvanEngine.Camera::get_pixelWidth()", float(Camera*))                                \
    X(Camera_GetPixelHeight, "OrvanEngine.Camera::get_pixelHeight()", float(Camera*))                              \
    X(Camera_GetTargetTexture, "OrvanEngine.Camera::get_targetTexture()", Object*(Camera*))                        \
    X(Camera_SetTargetTexture, "OrvanEngine.Camera::set_targetTexture(OrvanEngine.RenderTexture)",                  \
      void(Camera*, Object*))                                                                                      \
    X(Camera_GetWorldToCameraMatrix, "OrvanEngine.Camera::INTERNAL_get_worldToCameraMatrix(OrvanEngine.Matrix4x4&)", \
      void(Camera*, Matrix4x4*))                                                                                   \
    X(Camera_SetWorldToCameraMatrix, "OrvanEngine.Camera::INTERNAL_set_worldToCameraMatrix(OrvanEngine.Matrix4x4&)", \
      void(Camera*, const Matrix4x4*))                                                                             \
    X(Camera_GetProjectionMatrix, "OrvanEngine.Camera::INTERNAL_get_projectionMatrix(OrvanEngine.Matrix4x4&)",      \
      void(Camera*, Matrix4x4*))                                                                                   \
    X(Camera_SetProjectionMatrix, "OrvanEngine.Camera::INTERNAL_set_projectionMatrix(OrvanEngine.Matrix4x4&)",      \
      void(Camera*, const Matrix4x4*))                                                                             \
    X(Camera_GetClearFlags, "OrvanEngine.Camera::get_clearFlags()", CameraClearFlags(Camera*))                     \
    X(Camera_SetClearFlags, "OrvanEngine.Camera::set_clearFlags(OrvanEngine.CameraClearFlags)",                     \
      void(Camera*, CameraClearFlags))                                                                             \
    X(Camera_GetDepthTextureMode, "OrvanEngine.Camera::get_depthTextureMode()", DepthTextureMode(Camera*))         \
    X(Camera_SetDepthTextureMode, "OrvanEngine.Camera::set_depthTextureMode(OrvanEngine.DepthTextureMode)",         \
      void(Camera*, DepthTextureMode))                                                                             \
    X(Camera_WorldToScreenPoint,                                                                                   \
      "OrvanEngine.Camera::INTERNAL_CALL_WorldToScreenPoint(OrvanEngine.Camera,OrvanEngine.Vector3&)",              \
      Vector3(Camera*, const Vector3*))                                                                            \
    X(Camera_WorldToViewportPoint,                                                                                 \
      "OrvanEngine.Camera::INTERNAL_CALL_WorldToViewportPoint(OrvanEngine.Camera,OrvanEngine.Vector3&)",            \
      Vector3(Camera*, const Vector3*))                                                                            \
    X(Camera_ViewportToWorldPoint,                                                                                 \
      "OrvanEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint(OrvanEngine.Camera,OrvanEngine.Vector3&)",            \
      Vector3(Camera*, const Vector3*))                                                                            \
    X(Camera_ScreenToWorldPoint,                                                                                   \
      "OrvanEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint(OrvanEngine.Camera,OrvanEngine.Vector3&)",              \
      Vector3(Camera*, const Vector3*))                                                                            \
    X(Camera_ScreenToViewportPoint,                                                                                \
      "OrvanEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint(OrvanEngine.Camera,OrvanEngine.Vector3&)",           \
      Vector3(Camera*, const Vector3*))                                                                            \
    X(Camera_ScreenPointToRay,                                                                                     \
      "OrvanEngine.Camera::INTERNAL_CALL_ScreenPointToRay(OrvanEngine.Camera,OrvanEngine.Vector3&)",                \
      Ray(Camera*, const Vector3*))                                                                                \
    X(Camera_GetMain, "OrvanEngine.Camera::get_main()", Camera*())                                                 \
    X(Camera_GetCurrent, "OrvanEngine.Camera::get_current()", Camera*())                                           \
    X(Camera_GetAllCameras, "OrvanEngine.Camera::get_allCameras()", System::Array*())                              \
    X(Camera_GetAllCamerasCount, "OrvanEngine.Camera::get_allCamerasCount()", int32_t())                           \
    X(Camera_GetAllCamerasInto, "OrvanEngine.Camera::GetAllCameras(OrvanEngine.Camera[])", int32_t(System::Array*)) \
    X(Camera_Render, "OrvanEngine.Camera::Render()", void(Camera*))                                                \
    X(Camera_CalculateObliqueMatrix,                                                                               \
      "OrvanEngine.Camera::INTERNAL_CALL_CalculateObliqueMatrix(OrvanEngine.Camera,OrvanEngine.Vector4&)",          \
      Matrix4x4(Camera*, const Vector4*))                                                                          \
    X(Camera_SetDrawnRegion, "OrvanEngine.Camera::INTERNAL_CALL_SetDrawnRegion(OrvanEngine.Camera,OrvanEngine.Rect&)", \
      void(Camera*, const Rect*))                                                                                  \
    X(Camera_ResetDrawnRegion, "OrvanEngine.Camera::ResetDrawnRegion()", void(Camera*))                            \
    X(Light_GetColor, "OrvanEngine.Light::INTERNAL_get_color(OrvanEngine.Color&)", void(Light*, Color*))            \
    X(Light_SetColor, "OrvanEngine.Light::INTERNAL_set_color(OrvanEngine.Color&)", void(Light*, const Color*))      \
    X(Input_GetKeyUpString, "OrvanEngine.Input::GetKeyUpString(System.String)", bool(System::String*))              \
    X(Input_GetAxis, "OrvanEngine.Input::GetAxis(System.String)", float(System::String*))                           \
    X(Input_GetAxisRaw, "OrvanEngine.Input::GetAxisRaw(System.String)", float(System::String*))                     \
    X(Input_GetButtonDown, "OrvanEngine.Input::GetButtonDown(System.String)", bool(System::String*))                \
    X(Input_GetMousePosition, "OrvanEngine.Input::INTERNAL_get_mousePosition(OrvanEngine.Vector3&)", void(Vector3*)) \
    X(Input_GetMouseScrollDelta, "OrvanEngine.Input::INTERNAL_get_mouseScrollDelta(OrvanEngine.Vector3&)",          \
      void(Vector3*))                                                                                              \
    X(Input_GetAcceleration, "OrvanEngine.Input::INTERNAL_get_acceleration(OrvanEngine.Vector3&)", void(Vector3*))  \
    X(Input_GetDeviceOrientation, "OrvanEngine.Input::get_deviceOrientation()", DeviceOrientation())               \
    X(Input_SetImeCompositionMode, "OrvanEngine.Input::set_imeCompositionMode(OrvanEngine.IMECompositionMode)",     \
      void(IMECompositionMode))                                                                                    \
    X(Input_GetCompositionString, "OrvanEngine.Input::get_compositionString()", System::String*())                 \
    X(Input_SetCompositionCursorPos, "OrvanEngine.Input::INTERNAL_set_compositionCursorPos(OrvanEngine.Vector2&)",  \
      void(const Vector2*))

namespace PoseInternalCalls {
ORVAN_SCRIPT_API_POSE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace PoseInternalCalls

// The full names of the list above.
std::vector<std::string> PoseInternalCallNames();

}  // namespace OrvanEngine
