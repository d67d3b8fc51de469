#pragma once
#include "Runtime/Graphics/Texture.h"

// A texture that cameras and image filters draw into: its size, dimension
// (2D or cube map), antialiasing and sRGB flag, and the colour and depth
// surfaces the device makes for it. Only what cameras need so far; the
// texture's own transfers and the temporary-texture pool come with the
// textures themselves.
class RenderTexture : public Texture {
    ORVAN_DECLARE_OBJECT_CLASS(RenderTexture, Texture)

public:
    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;

    TextureDimension GetDimension() const override { return m_Dimension; }
    void SetDimension(TextureDimension dimension) { m_Dimension = dimension; }
    int GetWidth() const { return m_GLWidth; }
    int GetHeight() const { return m_GLHeight; }
    // Takes effect at the next Create.
    void SetSize(int width, int height) { SetSizes(width, height); }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    void SetAntiAliasing(int samples) { m_AntiAliasing = samples < 1 ? 1 : samples; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    void SetSRGBReadWrite(bool sRGB) { m_SRGB = sRGB; }
    RenderTextureFormat GetColorFormat() const { return m_ColorFormat; }
    void SetColorFormat(RenderTextureFormat format) { m_ColorFormat = format; }
    DepthBufferFormat GetDepthFormat() const { return m_DepthFormat; }
    void SetDepthFormat(DepthBufferFormat format) { m_DepthFormat = format; }

    // Makes the device surfaces (again); false without a device or when the
    // device refuses.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorHandle.IsValid(); }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }

    // Render textures are usable on this device (and not switched off).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    // The current target: null is the back buffer.
    static RenderTexture* GetActive();
    // Makes the texture's surfaces (or, for null, the back buffer's) the
    // device's targets; creates the texture first when needed.
    static void SetActive(RenderTexture* texture, int mipLevel = 0, CubemapFace face = kCubeFaceUnknown,
                          uint32_t flags = 0);
    // Makes the surfaces the device's targets; `owner` (null for the back
    // buffer's) becomes the active texture.
    static void SetActiveSurfaces(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture* owner);
    // The texture when render textures are usable and it is (or can be)
    // created; null otherwise.
    static RenderTexture* GetReadyTarget(RenderTexture* texture);

private:
    TextureDimension m_Dimension = kTexDim2D;
    int m_AntiAliasing = 1;
    bool m_SRGB = false;
    RenderTextureFormat m_ColorFormat = kRTFormatARGB32;
    DepthBufferFormat m_DepthFormat = kDepthFormat24;
    RenderSurfaceHandle m_ColorHandle;
    RenderSurfaceHandle m_DepthHandle;
};
