#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace {

bool s_Enabled = true;
// By instance ID: a destroyed active texture reads as the back buffer.
int s_ActiveTexture = 0;

}  // namespace

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

RenderTexture::~RenderTexture() {
    if (s_ActiveTexture == GetInstanceID()) s_ActiveTexture = 0;
    Release();
}

bool RenderTexture::Create() {
    Release();
    if (!IsGfxDevicePresent() || m_GLWidth <= 0 || m_GLHeight <= 0) return false;
    GfxDevice& device = GetGfxDevice();
    const TextureID texture = GetTextureID();
    m_ColorHandle = device.CreateRenderColorSurface(texture, m_GLWidth, m_GLHeight, m_AntiAliasing, m_Dimension,
                                                    m_ColorFormat, 0);
    m_DepthHandle = device.CreateRenderDepthSurface(TextureID(), m_GLWidth, m_GLHeight, m_AntiAliasing, m_Dimension,
                                                    m_DepthFormat, 0);
    if (!m_ColorHandle.IsValid()) {
        Release();
        return false;
    }
    return true;
}

void RenderTexture::Release() {
    if (!IsGfxDevicePresent()) {
        m_ColorHandle = RenderSurfaceHandle();
        m_DepthHandle = RenderSurfaceHandle();
        return;
    }
    GfxDevice& device = GetGfxDevice();
    if (m_ColorHandle.IsValid()) device.DestroyRenderSurface(m_ColorHandle);
    if (m_DepthHandle.IsValid()) device.DestroyRenderSurface(m_DepthHandle);
    m_ColorHandle = RenderSurfaceHandle();
    m_DepthHandle = RenderSurfaceHandle();
}

bool RenderTexture::IsEnabled() { return s_Enabled && GetGraphicsCaps().supportsRenderTextures; }
void RenderTexture::SetEnabled(bool enabled) { s_Enabled = enabled; }

RenderTexture* RenderTexture::GetActive() {
    RenderTexture* texture = PPtr<RenderTexture>(s_ActiveTexture).Get();
    if (!texture) s_ActiveTexture = 0;
    return texture;
}

void RenderTexture::SetActive(RenderTexture* texture, int mipLevel, CubemapFace face, uint32_t flags) {
    if (texture && !texture->IsCreated()) texture->Create();
    if (texture && !texture->IsCreated()) texture = nullptr;
    s_ActiveTexture = texture ? texture->GetInstanceID() : 0;
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle color = texture ? texture->m_ColorHandle : device.GetBackBufferColorSurface();
    RenderSurfaceHandle depth = texture ? texture->m_DepthHandle : device.GetBackBufferDepthSurface();
    device.SetRenderTargetsWithFlags(1, &color, depth, mipLevel, face, flags);
}

void RenderTexture::SetActiveSurfaces(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      RenderTexture* owner) {
    s_ActiveTexture = owner ? owner->GetInstanceID() : 0;
    if (!IsGfxDevicePresent()) return;
    GetGfxDevice().SetRenderTargets(colorCount, colors, depth, 0, kCubeFaceUnknown);
}

RenderTexture* RenderTexture::GetReadyTarget(RenderTexture* texture) {
    if (!texture || !IsEnabled()) return nullptr;
    if (!texture->IsCreated() && !texture->Create()) return nullptr;
    return texture;
}

ORVAN_DEFINE_OBJECT_PRODUCE(RenderTexture)
