#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

enum class RenderingPath : int32_t {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
};
SR_ENUM(RenderingPath, "OrvanEngine", "RenderingPath");

enum class TransparencySortMode : int32_t {
    Default = 0,
    Perspective = 1,
    Orthographic = 2,
};
SR_ENUM(TransparencySortMode, "OrvanEngine", "TransparencySortMode");

enum class CameraClearFlags : int32_t {
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};
SR_ENUM(CameraClearFlags, "OrvanEngine", "CameraClearFlags");

// Bits.
enum class DepthTextureMode : int32_t {
    None = 0,
    Depth = 1,
    DepthNormals = 2,
};
SR_ENUM(DepthTextureMode, "OrvanEngine", "DepthTextureMode");

// A camera component: its projection, viewport, target and matrices, point
// conversions between world, viewport and screen space, and the cameras of
// the scene. Every member is an engine call.
class Camera : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Camera, Behaviour);

public:
    using CameraArray = sr::Ref<sr::Array<sr::Ref<Camera>>>;

    // The projection setters let the camera recompute its matrices (unless
    // a matrix was set explicitly).
    float get_fieldOfView();
    void set_fieldOfView(float value);
    float get_nearClipPlane();
    void set_nearClipPlane(float value);
    float get_farClipPlane();
    void set_farClipPlane(float value);
    float get_orthographicSize();
    void set_orthographicSize(float value);
    bool get_orthographic();
    void set_orthographic(bool value);
    void set_renderingPath(RenderingPath value);
    TransparencySortMode get_transparencySortMode();
    void set_transparencySortMode(TransparencySortMode value);
    float get_depth();
    // Re-sorts the scene's cameras by depth.
    void set_depth(float value);
    float get_aspect();
    // From then on the aspect no longer follows the viewport.
    void set_aspect(float value);
    int32_t get_cullingMask();
    void set_cullingMask(int32_t value);
    int32_t get_eventMask();
    void set_eventMask(int32_t value);
    Color get_backgroundColor();
    void set_backgroundColor(Color value);
    // The viewport in 0..1 units of the target.
    Rect get_rect();
    void set_rect(Rect value);
    Rect get_pixelRect();
    float get_pixelWidth();
    float get_pixelHeight();
    // The render texture drawn into; null for the screen.
    sr::Ref<Object> get_targetTexture();
    void set_targetTexture(const sr::Ref<Object>& value);
    Matrix4x4 get_worldToCameraMatrix();
    // Explicit from then on: no longer derived from the transform.
    void set_worldToCameraMatrix(Matrix4x4 value);
    Matrix4x4 get_projectionMatrix();
    // Explicit from then on: no longer derived from the projection fields.
    void set_projectionMatrix(Matrix4x4 value);
    CameraClearFlags get_clearFlags();
    void set_clearFlags(CameraClearFlags value);
    DepthTextureMode get_depthTextureMode();
    void set_depthTextureMode(DepthTextureMode value);

    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 WorldToViewportPoint(Vector3 position);
    Vector3 ViewportToWorldPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Vector3 ScreenToViewportPoint(Vector3 position);
    // Through the screen point (x and y; z is not used).
    Ray ScreenPointToRay(Vector3 position);

    // The enabled camera of the first game object tagged "MainCamera" that
    // has one; null when none.
    static sr::Ref<Camera> get_main();
    // The camera rendering now; null between renders.
    static sr::Ref<Camera> get_current();
    // On-screen cameras by depth, then the off-screen ones.
    static CameraArray get_allCameras();
    static int32_t get_allCamerasCount();
    // Fills the array from index 0 and nulls the rest; NullReferenceException
    // for null, ArgumentException when it is too short. The camera count.
    static int32_t GetAllCameras(const CameraArray& cameras);

    // Culls and renders now.
    void Render();
    // The projection with its near plane replaced by the camera-space plane;
    // the camera itself is not changed.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane);
    // The part of the view (0 to 1 across and up) whose pixels are read
    // afterwards: renderers wholly outside it are culled as ever but not
    // drawn, until ResetDrawnRegion.
    void SetDrawnRegion(Rect region);
    void ResetDrawnRegion();
};

}  // namespace OrvanEngine
