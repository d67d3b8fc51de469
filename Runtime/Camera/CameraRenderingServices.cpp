#include "Runtime/Camera/CameraRenderingServices.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Misc/RenderingServices.h"

namespace {

ScreenRect ToScreenRect(const Rectf& r) { return {r.x, r.y, r.width, r.height}; }
Rectf ToServiceRectf(const ScreenRect& r) { return Rectf(r.x, r.y, r.width, r.height); }

class CameraRenderingServices : public IRenderingServices {
public:
    ScreenRect GetWindowRect() override { return ToScreenRect(GetRenderManager().GetWindowRect()); }
    std::vector<int> GetCameras() override {
        std::vector<int> ids;
        for (Camera* camera : GetRenderManager().GetAllCameras()) ids.push_back(camera->GetInstanceID());
        return ids;
    }
    bool CameraExists(int camera) override { return Find(camera) != nullptr; }
    ScreenRect GetNormalizedViewportRect(int camera) override {
        Camera* c = Find(camera);
        return c ? ToScreenRect(c->GetNormalizedViewportRect()) : ScreenRect{};
    }
    void SetNormalizedViewportRect(int camera, const ScreenRect& rect) override {
        if (Camera* c = Find(camera)) c->SetNormalizedViewportRect(ToServiceRectf(rect));
    }
    ScreenRect GetPixelViewportRect(int camera) override {
        Camera* c = Find(camera);
        return c ? ToScreenRect(c->GetPixelViewportRect(false)) : ScreenRect{};
    }
    bool IsOrthographic(int camera) override {
        Camera* c = Find(camera);
        return c && c->GetOrthographic();
    }
    void ResetProjectionMatrix(int camera) override {
        if (Camera* c = Find(camera)) c->ResetProjectionMatrix();
    }
    Matrix4x4f GetProjectionMatrix(int camera) override {
        Camera* c = Find(camera);
        return c ? c->GetProjectionMatrix() : IdentityMatrix4x4f();
    }
    void SetProjectionMatrix(int camera, const Matrix4x4f& matrix) override {
        if (Camera* c = Find(camera)) c->SetProjectionMatrix(matrix);
    }
    void RenderCameras() override { GetRenderManager().RenderCameras(); }

private:
    static Camera* Find(int camera) { return PPtr<Camera>(camera).Get(); }
};

CameraRenderingServices s_Services;

}  // namespace

void InstallCameraRenderingServices() { SetRenderingServices(&s_Services); }
void UninstallCameraRenderingServices() { SetRenderingServices(nullptr); }
