#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Image/TextureFormat.h"


// The sampler settings serialized with a texture.
struct GLTextureSettings {
    int m_FilterMode = kTexFilterBilinear;  // 0 point, 1 bilinear, 2 trilinear
    int m_Aniso = 1;                        // 0 means none
    float m_MipBias = 0.f;
    int m_WrapMode = kTexWrapRepeat;  // 0 repeat, 1 clamp

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
    void Reset() { *this = GLTextureSettings(); }
    // Filter clamped to 0..2, wrap to 0..1.
    void CheckConsistency();
    // The anisotropy the device is given: 1 for "none" or point filtering,
    // else the asked level inside the global limits.
    int GetEffectiveAniso() const;
    // Sends the settings of `texture` to the device.
    void Apply(TextureID texture, TextureDimension dimension, bool hasMipMaps, int colorSpace) const;
};

// A material texture slot that shows a texture: it records its owner and its
// index in the owner's user list, and takes the owner's mip bias and uv
// scale when they change. The material layer derives its slots from it.
class TextureUser {
public:
    virtual ~TextureUser() = default;
    virtual void SetMipBias(float bias) = 0;
    virtual void SetUVScale(const Vector2f& scale) = 0;

    class Texture* m_Owner = nullptr;
    int m_UserIndex = -1;
};

// The base of every texture asset: its sampler settings, device texture ID,
// texel size and uv scale, and the texture slots that show it. Also holds the
// process-wide anisotropy mode and the master texture limit.
class ImageReference;

// The side check of every texture kind: true for 0 and the powers of two.
// In unsigned arithmetic, so that any int a file holds (the most negative
// one too) is safe to test.
inline bool IsPowerOfTwoSide(int side) {
    const uint32_t u = uint32_t(side);
    return (u & (u - 1)) == 0;
}

class Texture : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Texture, NamedObject)

public:
    Texture(MemoryLabel label, ObjectCreationMode mode);
    ~Texture() override;

    bool ReleaseOnMainThread() override;
    void CheckConsistency() override;
    void Reset() override;

    virtual TextureDimension GetDimension() const = 0;
    // The ID to bind when the pixels must be shown at their own size.
    virtual TextureID GetTextureID();
    virtual int GetDataWidth() const { return m_DataWidth; }
    virtual int GetDataHeight() const { return m_DataHeight; }
    virtual bool SupportsNPOT() const { return false; }
    virtual int GetGLWidth() const { return m_GLWidth; }
    virtual int GetGLHeight() const { return m_GLHeight; }
    virtual bool HasMipMap() const { return false; }
    virtual int CountMipmaps() const { return 1; }
    virtual void ApplySettings();
    virtual void UnloadFromGfxDevice(bool /*forced*/) {}
    virtual void UploadToGfxDevice() {}
    // Level 0 of an image (slice 0 of a volume) resampled into `image`;
    // false when the texture keeps no pixels.
    virtual bool ExtractImage(ImageReference* image, int imageIndex = 0) {
        (void)image;
        (void)imageIndex;
        return false;
    }

    // The device ID of the texture itself.
    TextureID GetUnderlyingTextureID();
    // (1 / GL width, 1 / GL height); a render texture's height is negative
    // while it is stored flipped (RenderTexture::SetTexelHeightSign).
    Vector2f GetTexelSize() const { return m_TexelSize; }
    const Vector2f& GetUVScale() const { return m_UVScale; }

    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    void SetFilterMode(int mode);
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    void SetWrapMode(int mode);
    float GetMipMapBias() const { return m_TextureSettings.m_MipBias; }
    void SetMipMapBias(float bias);
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    void SetLightmapFormat(int format);
    int GetColorSpace() const { return m_ColorSpace; }
    void SetColorSpace(int colorSpace);
    // Without re-applying (before the first upload).
    void SetStoredColorSpace(int colorSpace) { m_ColorSpace = colorSpace; }
    // m_ColorSpace under linear rendering, else 0.
    int GetColorSpaceArgument() const;

    intptr_t GetNativeTexturePtr();

    void AddTextureUser(TextureUser* user);
    void RemoveTextureUser(TextureUser* user, int index);
    void ClearTextureUsers();
    int GetTextureUserCount() const { return int(m_TextureUsers.size()); }
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();

    // Process-wide state.
    static void SetAnisotropicFilteringMode(int mode, bool force);
    static int GetAnisotropicFilteringMode();
    static void SetAnisoLimits(int minimum, int maximum);
    static void GetAnisoLimits(int& minimum, int& maximum);
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();
    static void ReloadAll(bool unload, bool upload, bool forced);
    // Procedural textures reload through their materials (unload, upload).
    using ProceduralReloadFunction = void (*)(bool unload, bool upload);
    static void SetProceduralReloadFunction(ProceduralReloadFunction function);
    // The renderer's colour space (1 linear); gamma until the player says.
    using ActiveColorSpaceFunction = int (*)();
    static void SetActiveColorSpaceFunction(ActiveColorSpaceFunction function);
    // The renderer's colour space through that function (0 gamma without one).
    static int GetActiveColorSpace();

protected:
    // Data and device texture of one size (render textures).
    void SetSizes(int width, int height);

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID;
    int m_LightmapFormat = 0;  // 6: always padded, never rescaled
    int m_ColorSpace = 0;
    Vector2f m_UVScale{1.f, 1.f};
    Vector2f m_TexelSize{1.f, 1.f};
    std::vector<TextureUser*> m_TextureUsers;
    int m_DataWidth = 0;
    int m_DataHeight = 0;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
};

// The usage mode of textures that are always padded.
constexpr int kTexUsageAlwaysPadded = 6;
