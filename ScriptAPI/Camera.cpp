#include "ScriptAPI/Camera.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/PoseInternalCalls.h"

namespace OrvanEngine {

namespace calls = PoseInternalCalls;

float Camera::get_fieldOfView() { return calls::Camera_GetFieldOfView(this); }
void Camera::set_fieldOfView(float value) { calls::Camera_SetFieldOfView(this, value); }
float Camera::get_nearClipPlane() { return calls::Camera_GetNearClipPlane(this); }
void Camera::set_nearClipPlane(float value) { calls::Camera_SetNearClipPlane(this, value); }
float Camera::get_farClipPlane() { return calls::Camera_GetFarClipPlane(this); }
void Camera::set_farClipPlane(float value) { calls::Camera_SetFarClipPlane(this, value); }
float Camera::get_orthographicSize() { return calls::Camera_GetOrthographicSize(this); }
void Camera::set_orthographicSize(float value) { calls::Camera_SetOrthographicSize(this, value); }
bool Camera::get_orthographic() { return calls::Camera_GetOrthographic(this); }
void Camera::set_orthographic(bool value) { calls::Camera_SetOrthographic(this, value); }
void Camera::set_renderingPath(RenderingPath value) { calls::Camera_SetRenderingPath(this, value); }
TransparencySortMode Camera::get_transparencySortMode() { return calls::Camera_GetTransparencySortMode(this); }
void Camera::set_transparencySortMode(TransparencySortMode value) {
    calls::Camera_SetTransparencySortMode(this, value);
}
float Camera::get_depth() { return calls::Camera_GetDepth(this); }
void Camera::set_depth(float value) { calls::Camera_SetDepth(this, value); }
float Camera::get_aspect() { return calls::Camera_GetAspect(this); }
void Camera::set_aspect(float value) { calls::Camera_SetAspect(this, value); }
int32_t Camera::get_cullingMask() { return calls::Camera_GetCullingMask(this); }
void Camera::set_cullingMask(int32_t value) { calls::Camera_SetCullingMask(this, value); }
int32_t Camera::get_eventMask() { return calls::Camera_GetEventMask(this); }
void Camera::set_eventMask(int32_t value) { calls::Camera_SetEventMask(this, value); }

Color Camera::get_backgroundColor() {
    Color value;
    calls::Camera_GetBackgroundColor(this, &value);
    return value;
}
void Camera::set_backgroundColor(Color value) { calls::Camera_SetBackgroundColor(this, &value); }

Rect Camera::get_rect() {
    Rect value;
    calls::Camera_GetRect(this, &value);
    return value;
}
void Camera::set_rect(Rect value) { calls::Camera_SetRect(this, &value); }

Rect Camera::get_pixelRect() {
    Rect value;
    calls::Camera_GetPixelRect(this, &value);
    return value;
}
float Camera::get_pixelWidth() { return calls::Camera_GetPixelWidth(this); }
float Camera::get_pixelHeight() { return calls::Camera_GetPixelHeight(this); }

sr::Ref<Object> Camera::get_targetTexture() { return sr::Ref<Object>(calls::Camera_GetTargetTexture(this)); }
void Camera::set_targetTexture(const sr::Ref<Object>& value) { calls::Camera_SetTargetTexture(this, value.get()); }

Matrix4x4 Camera::get_worldToCameraMatrix() {
    Matrix4x4 value;
    calls::Camera_GetWorldToCameraMatrix(this, &value);
    return value;
}
void Camera::set_worldToCameraMatrix(Matrix4x4 value) { calls::Camera_SetWorldToCameraMatrix(this, &value); }

Matrix4x4 Camera::get_projectionMatrix() {
    Matrix4x4 value;
    calls::Camera_GetProjectionMatrix(this, &value);
    return value;
}
void Camera::set_projectionMatrix(Matrix4x4 value) { calls::Camera_SetProjectionMatrix(this, &value); }

CameraClearFlags Camera::get_clearFlags() { return calls::Camera_GetClearFlags(this); }
void Camera::set_clearFlags(CameraClearFlags value) { calls::Camera_SetClearFlags(this, value); }
DepthTextureMode Camera::get_depthTextureMode() { return calls::Camera_GetDepthTextureMode(this); }
void Camera::set_depthTextureMode(DepthTextureMode value) { calls::Camera_SetDepthTextureMode(this, value); }

Vector3 Camera::WorldToScreenPoint(Vector3 position) { return calls::Camera_WorldToScreenPoint(this, &position); }
Vector3 Camera::WorldToViewportPoint(Vector3 position) { return calls::Camera_WorldToViewportPoint(this, &position); }
Vector3 Camera::ViewportToWorldPoint(Vector3 position) { return calls::Camera_ViewportToWorldPoint(this, &position); }
Vector3 Camera::ScreenToWorldPoint(Vector3 position) { return calls::Camera_ScreenToWorldPoint(this, &position); }
Vector3 Camera::ScreenToViewportPoint(Vector3 position) { return calls::Camera_ScreenToViewportPoint(this, &position); }
Ray Camera::ScreenPointToRay(Vector3 position) { return calls::Camera_ScreenPointToRay(this, &position); }

sr::Ref<Camera> Camera::get_main() { return sr::Ref<Camera>(calls::Camera_GetMain()); }
sr::Ref<Camera> Camera::get_current() { return sr::Ref<Camera>(calls::Camera_GetCurrent()); }

Camera::CameraArray Camera::get_allCameras() {
    return GameObject::ArrayAs<Camera>(sr::Ref<System::Array>(calls::Camera_GetAllCameras()));
}

int32_t Camera::get_allCamerasCount() { return calls::Camera_GetAllCamerasCount(); }

int32_t Camera::GetAllCameras(const CameraArray& cameras) { return calls::Camera_GetAllCamerasInto(cameras.get()); }

void Camera::Render() { calls::Camera_Render(this); }

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) {
    return calls::Camera_CalculateObliqueMatrix(this, &clipPlane);
}

void Camera::SetDrawnRegion(Rect region) { calls::Camera_SetDrawnRegion(this, &region); }

void Camera::ResetDrawnRegion() { calls::Camera_ResetDrawnRegion(this); }

}  // namespace OrvanEngine
