#include "Runtime/Shaders/Tintwork/GrabPassServices.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

namespace Tintwork {

namespace {

class PoolGrabPassServices final : public GrabPassServices {
public:
    bool GetCurrentCamera(CameraInfo& out) override {
        RenderManager* manager = FindRenderManager();
        const Camera* camera = manager ? manager->GetCurrentCamera() : nullptr;
        if (!camera) return false;
        out.hdr = camera->CalculateUsingHDR();
        out.renderRect = RoundRectToPixels(camera->GetPixelViewportRect(false));
        out.projection = camera->GetProjectionMatrix();
        return true;
    }
    RenderTexture* GetTemporary(int width, int height, int depth, int format, int flags, int colorSpace,
                                int antiAliasing) override {
        TempRenderTexturePool* pool = GetTempRenderTexturePool();
        return pool ? pool->GetTemporary(width, height, depth, format, flags, colorSpace, antiAliasing) : nullptr;
    }
    void ReleaseTemporary(RenderTexture* texture) override {
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool()) pool->ReleaseTemporary(texture);
    }
    void Grab(RenderTexture* texture, const RectInt& rect) override {
        if (texture) texture->CopyFromCurrentTarget(rect.x, rect.y, rect.width, rect.height);
    }
    void PublishGlobalTexture(int propertyID, RenderTexture* texture, const Matrix4x4f& matrix, int texGen) override {
        PropertySheet* sheet = GetGlobalPropertySheet();
        if (!sheet) return;
        sheet->SetTexture(propertyID, texture);
        if (TexEnv* env = sheet->FindTexEnv(propertyID)) {
            env->SetMatrix(matrix.GetPtr());
            env->SetTexGenMode(texGen);
        }
    }
};

PoolGrabPassServices s_Services;

// RenderTexture::BindAsGlobalTexture: identity matrix, scale 1, offset 0.
void BindGlobalTexture(const char* name, Texture* texture) {
    PropertySheet* sheet = GetGlobalPropertySheet();
    if (!sheet) return;
    const int id = FastPropertyName(name).index;
    sheet->SetTexture(id, texture);
    if (TexEnv* env = sheet->FindTexEnv(id)) {
        Matrix4x4f identity;
        identity.SetIdentity();
        env->SetMatrix(identity.GetPtr());
    }
    sheet->SetTextureScale(id, 1.f, 1.f);
    sheet->SetTextureOffset(id, 0.f, 0.f);
}

}  // namespace

void InstallPoolGrabPassServices() {
    SetGrabPassServices(&s_Services);
    RenderTexture::SetGlobalTextureBinder(&BindGlobalTexture);
}

void UninstallPoolGrabPassServices() {
    RenderTexture::SetGlobalTextureBinder(nullptr);
    if (GetGrabPassServices() == &s_Services) SetGrabPassServices(nullptr);
}

}  // namespace Tintwork
