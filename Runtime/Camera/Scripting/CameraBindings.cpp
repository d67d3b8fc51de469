// Bodies of OrvanEngine.Camera.
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Camera/Scripting/CameraScriptingModule.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace {

using ScriptColor = OrvanEngine::Color;
using ScriptMatrix4x4 = OrvanEngine::Matrix4x4;
using ScriptRay = OrvanEngine::Ray;
using ScriptRect = OrvanEngine::Rect;
using ScriptVector3 = OrvanEngine::Vector3;
using ScriptVector4 = OrvanEngine::Vector4;

constexpr uint32_t kMainCameraTag = 5;
// What the script render asks of the camera: set its render target.
constexpr int kScriptRenderFlags = Camera::kRenderFlagSetRenderTarget;

Camera& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Camera>(self); }

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

Vector3f ToNative(const ScriptVector3* v) { return Vector3f(v->x, v->y, v->z); }
ScriptVector3 ToScript(const Vector3f& v) { return ScriptVector3(v.x, v.y, v.z); }

Matrix4x4f ToNative(const ScriptMatrix4x4* m) {
    Matrix4x4f out;
    for (int i = 0; i < 16; ++i) out[i] = m->get_Item(i);
    return out;
}
ScriptMatrix4x4 ToScript(const Matrix4x4f& m) {
    ScriptMatrix4x4 out;
    for (int i = 0; i < 16; ++i) out.set_Item(i, m[i]);
    return out;
}

ScriptRect ToScript(const Rectf& r) { return ScriptRect(r.x, r.y, r.width, r.height); }

// --- Projection fields ---
float Camera_get_fieldOfView(ScriptingObjectPtr self) { return Self(self).GetFov(); }
void Camera_set_fieldOfView(ScriptingObjectPtr self, float value) { Self(self).SetFov(value); }
float Camera_get_nearClipPlane(ScriptingObjectPtr self) { return Self(self).GetNear(); }
void Camera_set_nearClipPlane(ScriptingObjectPtr self, float value) { Self(self).SetNear(value); }
float Camera_get_farClipPlane(ScriptingObjectPtr self) { return Self(self).GetFar(); }
void Camera_set_farClipPlane(ScriptingObjectPtr self, float value) { Self(self).SetFar(value); }
float Camera_get_orthographicSize(ScriptingObjectPtr self) { return Self(self).GetOrthographicSize(); }
void Camera_set_orthographicSize(ScriptingObjectPtr self, float value) { Self(self).SetOrthographicSize(value); }
bool Camera_get_orthographic(ScriptingObjectPtr self) { return Self(self).GetOrthographic(); }
void Camera_set_orthographic(ScriptingObjectPtr self, bool value) { Self(self).SetOrthographic(value); }
void Camera_set_renderingPath(ScriptingObjectPtr self, int value) { Self(self).SetRenderingPath(value); }
int Camera_get_transparencySortMode(ScriptingObjectPtr self) { return Self(self).GetTransparencySortMode(); }
void Camera_set_transparencySortMode(ScriptingObjectPtr self, int value) { Self(self).SetTransparencySortMode(value); }
float Camera_get_depth(ScriptingObjectPtr self) { return Self(self).GetDepth(); }
void Camera_set_depth(ScriptingObjectPtr self, float value) { Self(self).SetDepth(value); }
float Camera_get_aspect(ScriptingObjectPtr self) { return Self(self).GetAspect(); }
void Camera_set_aspect(ScriptingObjectPtr self, float value) { Self(self).SetAspect(value); }
int Camera_get_cullingMask(ScriptingObjectPtr self) { return int(Self(self).GetCullingMask()); }
void Camera_set_cullingMask(ScriptingObjectPtr self, int value) { Self(self).SetCullingMask(value); }
int Camera_get_eventMask(ScriptingObjectPtr self) { return int(Self(self).GetEventMask()); }
void Camera_set_eventMask(ScriptingObjectPtr self, int value) { Self(self).SetEventMask(value); }
int Camera_get_clearFlags(ScriptingObjectPtr self) { return int(Self(self).GetClearFlags()); }
void Camera_set_clearFlags(ScriptingObjectPtr self, int value) { Self(self).SetClearFlags(value); }
int Camera_get_depthTextureMode(ScriptingObjectPtr self) { return Self(self).GetDepthTextureMode(); }
void Camera_set_depthTextureMode(ScriptingObjectPtr self, int value) { Self(self).SetDepthTextureMode(value); }

void Camera_INTERNAL_get_backgroundColor(ScriptingObjectPtr self, ScriptColor* out) {
    const ColorRGBAf& c = Self(self).GetBackgroundColor();
    *out = ScriptColor(c.r, c.g, c.b, c.a);
}
void Camera_INTERNAL_set_backgroundColor(ScriptingObjectPtr self, const ScriptColor* value) {
    Self(self).SetBackgroundColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}

// --- Viewport and target ---
void Camera_INTERNAL_get_rect(ScriptingObjectPtr self, ScriptRect* out) {
    *out = ToScript(Self(self).GetNormalizedViewportRect());
}
void Camera_INTERNAL_set_rect(ScriptingObjectPtr self, const ScriptRect* value) {
    Self(self).SetNormalizedViewportRect(Rectf(value->x, value->y, value->width, value->height));
}
void Camera_INTERNAL_get_pixelRect(ScriptingObjectPtr self, ScriptRect* out) {
    *out = ToScript(Self(self).GetPixelViewportRect());
}
float Camera_get_pixelWidth(ScriptingObjectPtr self) { return Self(self).GetPixelViewportRect().width; }
float Camera_get_pixelHeight(ScriptingObjectPtr self) { return Self(self).GetPixelViewportRect().height; }

ScriptingObjectPtr Camera_get_targetTexture(ScriptingObjectPtr self) {
    return WrapperOf(Self(self).GetTargetTexture());
}
void Camera_set_targetTexture(ScriptingObjectPtr self, ScriptingObjectPtr texture) {
    Camera& camera = Self(self);
    camera.SetTargetTexture(ScriptingObjectToNative<RenderTexture>(texture));
}

// --- Matrices ---
void Camera_INTERNAL_get_worldToCameraMatrix(ScriptingObjectPtr self, ScriptMatrix4x4* out) {
    *out = ToScript(Self(self).GetWorldToCameraMatrix());
}
void Camera_INTERNAL_set_worldToCameraMatrix(ScriptingObjectPtr self, const ScriptMatrix4x4* value) {
    Self(self).SetWorldToCameraMatrix(ToNative(value));
}
void Camera_INTERNAL_get_projectionMatrix(ScriptingObjectPtr self, ScriptMatrix4x4* out) {
    *out = ToScript(Self(self).GetProjectionMatrix());
}
void Camera_INTERNAL_set_projectionMatrix(ScriptingObjectPtr self, const ScriptMatrix4x4* value) {
    Self(self).SetProjectionMatrix(ToNative(value));
}

// --- Point conversions ---
ScriptVector3 Camera_WorldToScreenPoint(ScriptingObjectPtr self, const ScriptVector3* p) {
    return ToScript(Self(self).WorldToScreenPoint(ToNative(p)));
}
ScriptVector3 Camera_WorldToViewportPoint(ScriptingObjectPtr self, const ScriptVector3* p) {
    return ToScript(Self(self).WorldToViewportPoint(ToNative(p)));
}
ScriptVector3 Camera_ViewportToWorldPoint(ScriptingObjectPtr self, const ScriptVector3* p) {
    return ToScript(Self(self).ViewportToWorldPoint(ToNative(p)));
}
ScriptVector3 Camera_ScreenToWorldPoint(ScriptingObjectPtr self, const ScriptVector3* p) {
    return ToScript(Self(self).ScreenToWorldPoint(ToNative(p)));
}
ScriptVector3 Camera_ScreenToViewportPoint(ScriptingObjectPtr self, const ScriptVector3* p) {
    return ToScript(Self(self).ScreenToViewportPoint(ToNative(p)));
}
ScriptRay Camera_ScreenPointToRay(ScriptingObjectPtr self, const ScriptVector3* p) {
    const Ray ray = Self(self).ScreenPointToRay(p->x, p->y);
    ScriptRay out;  // the camera's direction is unit length already
    out.origin = ToScript(ray.origin);
    out.direction = ToScript(ray.direction);
    return out;
}

// --- The scene's cameras ---
ScriptingObjectPtr Camera_get_main() {
    std::vector<Orvan::GameObject*> tagged;
    FindGameObjectsWithTag(kMainCameraTag, tagged);
    for (Orvan::GameObject* gameObject : tagged) {
        auto* camera = static_cast<Camera*>(gameObject->FindComponentOfExactClass(kClassCamera));
        if (camera && camera->IsAddedToManager()) return GetOrCreateScriptingWrapper(camera);
    }
    return nullptr;
}

ScriptingObjectPtr Camera_get_current() {
    RenderManager* manager = FindRenderManager();
    return manager ? WrapperOf(manager->GetCurrentCamera()) : nullptr;
}

int CameraCount() {
    RenderManager* manager = FindRenderManager();
    return manager ? int(manager->GetOnscreenCameras().size() + manager->GetOffscreenCameras().size()) : 0;
}

// On-screen cameras in list order, then the off-screen ones; a listed camera
// that no longer resolves leaves its slot null.
void FillCameras(ScriptingArrayPtr array) {
    RenderManager* manager = FindRenderManager();
    if (!manager) return;
    int index = 0;
    for (const RenderManager::CameraList* list : {&manager->GetOnscreenCameras(), &manager->GetOffscreenCameras()})
        for (int instanceID : *list)
            ScriptingArraySetReference(array, index++, WrapperOf(PPtr<Camera>(instanceID).Get()));
}

ScriptingArrayPtr Camera_get_allCameras() {
    ScriptingManager* scripting = GetScriptingManager();
    ScriptingClassPtr cameraClass = scripting ? scripting->GetCommonClasses().camera : nullptr;
    ScriptingArrayPtr array = ScriptingArrayNew(cameraClass, sizeof(void*), CameraCount());
    FillCameras(array);
    return array;
}

int Camera_get_allCamerasCount() { return CameraCount(); }

int Camera_GetAllCameras(ScriptingArrayPtr cameras) {
    if (!cameras) RaiseNullReferenceException("(null)");
    const int count = CameraCount();
    const int length = ScriptingArrayLength(cameras);
    if (length < count)
        RaiseArgumentException(
            "Passed in array to fill with cameras is to small to hold the number of cameras. Use "
            "Camera.allCamerasCount to get the needed size.");
    FillCameras(cameras);
    for (int i = count; i < length; ++i) ScriptingArraySetReference(cameras, i, nullptr);
    return count;
}

void Camera_Render(ScriptingObjectPtr self) { Self(self).StandaloneRender(kScriptRenderFlags, nullptr, ""); }

void Camera_SetDrawnRegion(ScriptingObjectPtr self, const ScriptRect* region) {
    Self(self).SetDrawnRegion(Rectf(region->x, region->y, region->width, region->height));
}
void Camera_ResetDrawnRegion(ScriptingObjectPtr self) { Self(self).ResetDrawnRegion(); }

float Sign(float f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); }

// The near plane of the projection moved onto the clip plane (camera space).
// A singular projection is not caught: its inverse is zero and k infinite.
ScriptMatrix4x4 Camera_CalculateObliqueMatrix(ScriptingObjectPtr self, const ScriptVector4* plane) {
    const Matrix4x4f m = Self(self).GetProjectionMatrix();
    Matrix4x4f inverse;
    InvertMatrix4x4General(m, inverse);
    const float s[2] = {Sign(plane->x), Sign(plane->y)};
    float q[4];
    for (int row = 0; row < 4; ++row)
        q[row] = ((inverse.Get(row, 0) * s[0] + inverse.Get(row, 1) * s[1]) + inverse.Get(row, 2)) +
                 inverse.Get(row, 3);
    const float k = 2.0f / (((plane->x * q[0] + plane->y * q[1]) + plane->z * q[2]) + plane->w * q[3]);
    Matrix4x4f result = m;
    result[2] = plane->x * k - m[3];
    result[6] = plane->y * k - m[7];
    result[10] = plane->z * k - m[11];
    result[14] = plane->w * k - m[15];
    return ToScript(result);
}

}  // namespace

void RegisterCameraBindings() {
    AddInternalCall("OrvanEngine.Camera::get_fieldOfView", &Camera_get_fieldOfView);
    AddInternalCall("OrvanEngine.Camera::set_fieldOfView", &Camera_set_fieldOfView);
    AddInternalCall("OrvanEngine.Camera::get_nearClipPlane", &Camera_get_nearClipPlane);
    AddInternalCall("OrvanEngine.Camera::set_nearClipPlane", &Camera_set_nearClipPlane);
    AddInternalCall("OrvanEngine.Camera::get_farClipPlane", &Camera_get_farClipPlane);
    AddInternalCall("OrvanEngine.Camera::set_farClipPlane", &Camera_set_farClipPlane);
    AddInternalCall("OrvanEngine.Camera::get_orthographicSize", &Camera_get_orthographicSize);
    AddInternalCall("OrvanEngine.Camera::set_orthographicSize", &Camera_set_orthographicSize);
    AddInternalCall("OrvanEngine.Camera::get_orthographic", &Camera_get_orthographic);
    AddInternalCall("OrvanEngine.Camera::set_orthographic", &Camera_set_orthographic);
    AddInternalCall("OrvanEngine.Camera::set_renderingPath", &Camera_set_renderingPath);
    AddInternalCall("OrvanEngine.Camera::get_transparencySortMode", &Camera_get_transparencySortMode);
    AddInternalCall("OrvanEngine.Camera::set_transparencySortMode", &Camera_set_transparencySortMode);
    AddInternalCall("OrvanEngine.Camera::get_depth", &Camera_get_depth);
    AddInternalCall("OrvanEngine.Camera::set_depth", &Camera_set_depth);
    AddInternalCall("OrvanEngine.Camera::get_aspect", &Camera_get_aspect);
    AddInternalCall("OrvanEngine.Camera::set_aspect", &Camera_set_aspect);
    AddInternalCall("OrvanEngine.Camera::get_cullingMask", &Camera_get_cullingMask);
    AddInternalCall("OrvanEngine.Camera::set_cullingMask", &Camera_set_cullingMask);
    AddInternalCall("OrvanEngine.Camera::get_eventMask", &Camera_get_eventMask);
    AddInternalCall("OrvanEngine.Camera::set_eventMask", &Camera_set_eventMask);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_get_backgroundColor", &Camera_INTERNAL_get_backgroundColor);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_set_backgroundColor", &Camera_INTERNAL_set_backgroundColor);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_get_rect", &Camera_INTERNAL_get_rect);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_set_rect", &Camera_INTERNAL_set_rect);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_get_pixelRect", &Camera_INTERNAL_get_pixelRect);
    AddInternalCall("OrvanEngine.Camera::get_pixelWidth", &Camera_get_pixelWidth);
    AddInternalCall("OrvanEngine.Camera::get_pixelHeight", &Camera_get_pixelHeight);
    AddInternalCall("OrvanEngine.Camera::get_targetTexture", &Camera_get_targetTexture);
    AddInternalCall("OrvanEngine.Camera::set_targetTexture", &Camera_set_targetTexture);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_get_worldToCameraMatrix", &Camera_INTERNAL_get_worldToCameraMatrix);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_set_worldToCameraMatrix", &Camera_INTERNAL_set_worldToCameraMatrix);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_get_projectionMatrix", &Camera_INTERNAL_get_projectionMatrix);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_set_projectionMatrix", &Camera_INTERNAL_set_projectionMatrix);
    AddInternalCall("OrvanEngine.Camera::get_clearFlags", &Camera_get_clearFlags);
    AddInternalCall("OrvanEngine.Camera::set_clearFlags", &Camera_set_clearFlags);
    AddInternalCall("OrvanEngine.Camera::get_depthTextureMode", &Camera_get_depthTextureMode);
    AddInternalCall("OrvanEngine.Camera::set_depthTextureMode", &Camera_set_depthTextureMode);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", &Camera_WorldToScreenPoint);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", &Camera_WorldToViewportPoint);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", &Camera_ViewportToWorldPoint);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", &Camera_ScreenToWorldPoint);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", &Camera_ScreenToViewportPoint);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_ScreenPointToRay", &Camera_ScreenPointToRay);
    AddInternalCall("OrvanEngine.Camera::get_main", &Camera_get_main);
    AddInternalCall("OrvanEngine.Camera::get_current", &Camera_get_current);
    AddInternalCall("OrvanEngine.Camera::get_allCameras", &Camera_get_allCameras);
    AddInternalCall("OrvanEngine.Camera::get_allCamerasCount", &Camera_get_allCamerasCount);
    AddInternalCall("OrvanEngine.Camera::GetAllCameras", &Camera_GetAllCameras);
    AddInternalCall("OrvanEngine.Camera::Render", &Camera_Render);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_SetDrawnRegion", &Camera_SetDrawnRegion);
    AddInternalCall("OrvanEngine.Camera::ResetDrawnRegion", &Camera_ResetDrawnRegion);
    AddInternalCall("OrvanEngine.Camera::INTERNAL_CALL_CalculateObliqueMatrix", &Camera_CalculateObliqueMatrix);
}
