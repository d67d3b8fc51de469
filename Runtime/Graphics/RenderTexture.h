#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"

// A texture that cameras, image filters, shadows and grab passes draw into.
// It owns up to three device surfaces: colour, resolved colour (only for a
// multisampled colour surface the device does not resolve by itself) and
// depth. They are made on demand from the settings (Create, or the first
// SetActive or CopyFromCurrentTarget); while they exist the settings are
// frozen and each setter refuses with its own message.
class RenderTexture : public Texture {
    ORVAN_DECLARE_OBJECT_CLASS(RenderTexture, Texture)
    ORVAN_DECLARE_TRANSFER

public:
    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;

    // Sanitises the settings and joins the list of every render texture.
    void OnAfterLoad(int mode) override;
    // Antialiasing times the surfaces' bytes.
    size_t GetOwnedDataSize() const override;

    TextureDimension GetDimension() const override { return TextureDimension(m_TextureDimension); }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_Width; }
    int GetGLHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetVolumeSlices() const { return m_VolumeSlices; }
    RenderTextureFormat GetColorFormat() const { return m_ColorFormat; }
    DepthBufferFormat GetDepthFormat() const { return DepthBufferFormat(m_DepthFormat); }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool GetMarkSurfacesOnCreate() const { return m_MarkSurfacesOnCreate; }
    void SetMarkSurfacesOnCreate(bool mark) { m_MarkSurfacesOnCreate = mark; }
    bool GetDepthSurfaceRequestFlag() const { return m_DepthSurfaceRequestFlag; }
    void SetDepthSurfaceRequestFlag(bool flag) { m_DepthSurfaceRequestFlag = flag; }
    bool IsDepthTexture() const { return m_DepthIsTexture; }
    TextureID GetDepthTextureID() const { return m_DepthTextureID; }
    int GetRegisteredMemorySize() const { return m_RegisteredMemorySize; }

    // Each setter is refused (with its message) once the texture is created.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int format);  // 0 none, 1 16-bit, 2 24-bit
    // 7 becomes the device's default format; a depth format turns the
    // anisotropy off.
    void SetFormat(RenderTextureFormat format);
    void SetDimension(int dimension);  // 2, 3 (volume) or 4 (cube)
    // 1, 2, 4 or 8.
    void SetAntiAliasing(int samples);
    // Only where the device makes mip-mapped targets of the dimension.
    void SetMipMap(bool mipMap);
    // sRGB only under linear rendering and for other than the HDR format.
    void SetSRGBReadWrite(bool sRGB);
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }

    // Makes the surfaces from the settings (again); false, with a message
    // naming the reason, when the device cannot. Silent when render textures
    // are unavailable.
    bool Create();
    // Destroys the surfaces (the active texture is unbound first, with an
    // error).
    void Release();
    void FreeSurfaces();
    bool IsCreated() const { return m_ColorSurface.IsValid() || m_DepthSurface.IsValid(); }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorSurface; }
    RenderSurfaceHandle GetResolvedSurfaceHandle() const { return m_ResolvedSurface; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthSurface; }

    void DiscardContents();  // both, when created
    void DiscardContents(bool color, bool depth);
    // Copies a rectangle of the current target into the texture (created
    // first when needed).
    void CopyFromCurrentTarget(int x, int y, int width, int height);
    // On a device whose render textures are stored top-down: the sign of the
    // texel height (negative: the texture is read flipped).
    void SetTexelHeightSign(bool positive);
    // Binds the texture to the global shader properties under the name, with
    // an identity texture matrix, scale (1, 1) and offset (0, 0).
    void BindAsGlobalTexture(const char* propertyName);
    void ResolveMultisampledSurface();

    // Render textures are usable on this device.
    static bool IsEnabled();
    // Null when unusable or null; the texture once it is (or can be) created.
    static RenderTexture* EnsureCreated(RenderTexture* texture);
    // Makes the texture's surfaces (for null, the back buffer's) the target;
    // a texture that cannot be created binds the back buffer.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, CubemapFace face = kCubeFaceUnknown,
                          uint32_t flags = 0);
    // Binds `count` colour surfaces and a depth surface; `textures` (count
    // entries, any may be null) become the active render textures. False
    // when the target did not change. Flags: 0x1 keep the viewport, 0x2
    // resolve the textures left even when they stay bound.
    static bool SetActiveSurfaces(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  RenderTexture* const* textures, int mipLevel = 0, CubemapFace face = kCubeFaceUnknown,
                                  uint32_t flags = 0);
    // The first active render texture; null is the back buffer.
    static RenderTexture* GetActive();
    static RenderTexture* GetActive(int index);
    // The bytes of every created render texture's surfaces.
    static int64_t GetCreatedSurfaceBytes();
    static int GetActiveCount();
    // sRGB writes on exactly when rendering is linear and the texture (not
    // the back buffer) holds sRGB values.
    static void SetSRGBWriteForTarget(RenderTexture* texture);
    // Unbinds every target and releases every render texture (device reset).
    static void ReleaseEveryRenderTexture();
    // The bytes the surfaces of all created render textures take.
    static int64_t GetTotalRegisteredMemory();

    // The viewport of the back buffer (the window rectangle, flipped for
    // the device), installed by the cameras' module; none leaves the
    // viewport when the back buffer is bound.
    using BackBufferViewportFunction = bool (*)(RectInt& out);
    static void SetBackBufferViewportFunction(BackBufferViewportFunction function);
    // Binds a texture to the global shader properties under a name (the
    // shader system's). None: BindAsGlobalTexture does nothing.
    using GlobalTextureBinder = void (*)(const char* name, Texture* texture);
    static void SetGlobalTextureBinder(GlobalTextureBinder binder);

private:
    void RefreshTexelSize();
    bool IsDepthTextureMode() const;
    void SetActiveEntry(int index, RenderTexture* texture);

    int m_Width = 256;
    int m_Height = 256;
    int m_AntiAliasing = 1;
    int m_VolumeSlices = 1;
    RenderTextureFormat m_ColorFormat = kRTFormatARGB32;
    int m_DepthFormat = kDepthFormat24;
    int m_TextureDimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_MarkSurfacesOnCreate = false;
    bool m_DepthSurfaceRequestFlag = false;
    bool m_DepthIsTexture = false;
    TextureID m_DepthTextureID;
    RenderSurfaceHandle m_ColorSurface;
    RenderSurfaceHandle m_ResolvedSurface;
    RenderSurfaceHandle m_DepthSurface;
    int m_RegisteredMemorySize = 0;
    bool m_InList = false;  // in the list of every loaded render texture, newest first
};

// The bytes of a render texture's surfaces (without antialiasing).
int GetRenderTextureMemorySize(int width, int height, int slices, RenderTextureFormat format, int depthFormat,
                               int dimension, bool mipMap);
