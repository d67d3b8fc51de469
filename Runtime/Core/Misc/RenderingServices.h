#pragma once
#include <map>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"

inline Matrix4x4f IdentityMatrix4x4f() {
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// A rectangle in pixels or in normalised viewport units.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// What super-size screenshots need of the render manager and its cameras
// (cameras named by instance ID). The rendering layer installs its own; until
// then a recording stand-in with cameras of its own answers.
class IRenderingServices {
public:
    virtual ~IRenderingServices() = default;
    virtual ScreenRect GetWindowRect() = 0;
    virtual std::vector<int> GetCameras() = 0;
    virtual bool CameraExists(int camera) = 0;
    virtual ScreenRect GetNormalizedViewportRect(int camera) = 0;
    virtual void SetNormalizedViewportRect(int camera, const ScreenRect& rect) = 0;
    virtual ScreenRect GetPixelViewportRect(int camera) = 0;
    virtual bool IsOrthographic(int camera) = 0;
    // Back to the automatic projection, its matrices to be recomputed.
    virtual void ResetProjectionMatrix(int camera) = 0;
    virtual Matrix4x4f GetProjectionMatrix(int camera) = 0;
    // Makes the projection explicit.
    virtual void SetProjectionMatrix(int camera, const Matrix4x4f& matrix) = 0;
    virtual void RenderCameras() = 0;
};

IRenderingServices& GetRenderingServices();
// Null restores the stand-in. Not owned.
void SetRenderingServices(IRenderingServices* services);

class RecordingRenderingServices : public IRenderingServices {
public:
    struct CameraState {
        ScreenRect normalizedViewport{0, 0, 1, 1};
        bool orthographic = false;
        bool explicitProjection = false;
        Matrix4x4f automaticProjection = IdentityMatrix4x4f();
        Matrix4x4f projection = IdentityMatrix4x4f();
        std::vector<Matrix4x4f> rendered;  // the projection at each RenderCameras
    };

    ScreenRect GetWindowRect() override { return m_Window; }
    std::vector<int> GetCameras() override;
    bool CameraExists(int camera) override { return m_Cameras.count(camera) != 0; }
    ScreenRect GetNormalizedViewportRect(int camera) override { return m_Cameras[camera].normalizedViewport; }
    void SetNormalizedViewportRect(int camera, const ScreenRect& rect) override;
    ScreenRect GetPixelViewportRect(int camera) override;
    bool IsOrthographic(int camera) override { return m_Cameras[camera].orthographic; }
    void ResetProjectionMatrix(int camera) override;
    Matrix4x4f GetProjectionMatrix(int camera) override { return m_Cameras[camera].projection; }
    void SetProjectionMatrix(int camera, const Matrix4x4f& matrix) override;
    void RenderCameras() override;

    void SetWindowRect(const ScreenRect& rect) { m_Window = rect; }
    CameraState& AddCamera(int camera) { return m_Cameras[camera]; }
    void RemoveCamera(int camera) { m_Cameras.erase(camera); }
    CameraState& GetCamera(int camera) { return m_Cameras[camera]; }
    int GetRenderCount() const { return m_Renders; }
    void Reset();

private:
    ScreenRect m_Window{0, 0, 0, 0};
    std::map<int, CameraState> m_Cameras;
    int m_Renders = 0;
};

RecordingRenderingServices& GetRecordingRenderingServices();
