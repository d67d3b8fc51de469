#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture.h"

// Flags of Texture2D::InitTexture.
enum : int {
    kTextureInitMipMaps = 1 << 0,
    kTextureInitKeepOldData = 1 << 2,  // the old buffer and device copies stay
    kTextureInitUploadFlag = 1 << 3,   // passed on to the device as upload flag bit 1
    kTextureInitZeroed = 1 << 4,       // the new buffer is filled with zeros, not the 0xCD pattern
};

// A two-dimensional texture: a CPU copy of its pixels (every mip level of one
// or more images in one format), uploaded to the device lazily, dropped after
// upload when the texture is not readable.
class Texture2D : public Texture {
    ORVAN_DECLARE_OBJECT_CLASS(Texture2D, Texture)
    ORVAN_DECLARE_TRANSFER

public:
    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    bool ReleaseOnMainThread() override;
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;
    void Reset() override;

    TextureDimension GetDimension() const override { return TextureDimension(m_TextureDimension); }
    TextureID GetTextureID() override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool SupportsNPOT() const override;
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool forced) override;
    void UploadToGfxDevice() override;
    bool ExtractImage(ImageReference* image, int imageIndex = 0) override {
        return ExtractImageInternal(image, true, imageIndex);
    }

    // Sizes above 10000 and invalid formats are refused with a message;
    // sizes that overflow silently. `nativeTexture` non-zero wraps a device
    // texture and keeps no pixels.
    virtual bool InitTexture(int width, int height, TextureFormat format, int flags = 0, int imageCount = 1,
                             intptr_t nativeTexture = 0);
    virtual void UploadTexture(bool reupload);
    virtual void ApplyWithMipMaps();
    virtual void ApplyWithoutMipMaps();
    // Rebuilds levels 1 and up from level 0.
    virtual void RebuildMipMap();

    // Uploads; with `makeNoLongerReadable` the CPU copy goes after the upload
    // and unloads keep the device copy from then on.
    void Apply(bool updateMipMaps, bool makeNoLongerReadable);
    // A reference to a level of an image; false without pixels or for a
    // compressed format.
    bool GetImageReference(ImageReference* image, int imageIndex = 0, int mipLevel = 0);
    // False (with the message the state calls for) without pixels.
    bool CheckHasPixelData() const;
    // kind 0 PNG, 1 JPG.
    bool EncodeTo(DynamicArray<uint8_t>& output, int kind, int quality = 75);
    int CountDataMipmaps() const;

    // Fills `destination` from the closest mip level of an image: resampled
    // bilinearly to its size (scaled), or copied into its corner with the
    // last row and column repeated over the rest.
    bool ExtractImageInternal(ImageReference* destination, bool scaled, int imageIndex) const;

    // Pixel operations of scripts. Refused calls log and change nothing.
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& colour);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, int colourCount, const ColorRGBAf* colours,
                   int mipLevel = 0, int imageIndex = 0);
    // White when refused.
    ColorRGBAf GetPixelBilinear(int imageIndex, float u, float v);
    // `output` holds the level's width x height RGBA32 pixels.
    bool GetPixels32(int mipLevel, ColorRGBA32* output) const;
    void SetPixels32(int mipLevel, const ColorRGBA32* pixels, int pixelCount);
    bool Resize(int width, int height, TextureFormat format, bool mipMaps);

    // Packs the textures (null entries and repeats allowed) into `atlas`,
    // at most maxAtlasSize a side, and writes each entry's rectangle in atlas
    // coordinates (0, 0, 0, 0 for null). With `upload` the atlas gets its
    // mip maps and goes to the device. Implemented with the atlas packer.
    static bool PackTextures(Texture2D& atlas, int maxAtlasSize, int count, Texture2D* const* textures,
                             Rectf* rects, int padding, bool upload, bool makeNoLongerReadable);
    // A size without pixels, for textures whose texels come from elsewhere
    // (the built-in lookups until they are generated).
    void SetSize(int width, int height);

    uint8_t* GetRawImageData() { return m_ImageData; }
    const uint8_t* GetRawImageData() const { return m_ImageData; }
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    int GetInitFlags() const { return m_InitFlags; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    void SetIsUnreloadable(bool unreloadable) { m_IsUnreloadable = unreloadable; }
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
    bool IsPowerOfTwo() const { return m_IsPowerOfTwo; }

    // Main thread: uploads the textures the loading threads queued.
    // True when it uploaded a texture.
    static bool UploadPendingTextures();
    // Above this many queued bytes the queue stays locked during the uploads.
    static constexpr int kPendingUploadLockThreshold = 524288;

protected:
    // One of the two images an upload sends: the texture's own data or a
    // temporary copy.
    struct UploadImage {
        uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        TextureFormat format = kTexFormatARGB32;
        int imageSize = 0;
    };
    void PrepareUploadImages(UploadImage& main, UploadImage& unscaled);
    void AllocateUploadImage(UploadImage& image, TextureFormat format);
    void FillUploadMip(const UploadImage& image, int imageIndex, int mipLevel, bool padded, bool scaled);
    void CopyCompressedMipPadded(uint8_t* destination, int width, int height, int imageIndex) const;
    void ReleaseUploadImages(UploadImage& main, UploadImage& unscaled);
    // The mip level whose size is closest above the wanted one.
    int ChooseSourceLevel(int destinationWidth, int destinationHeight) const;
    const uint8_t* GetLevelData(int imageIndex, int mipLevel) const;

    void DestroyTexture();
    // What a new buffer holds before its texels are written.
    enum class NewData { kUnfilled, kDefaultPattern, kZeros };
    uint8_t* AllocateTextureData(size_t size, TextureFormat format, NewData fill);
    void FreeTextureData();
    void InitTextureInternal(int width, int height, TextureFormat format, uint32_t imageSize, uint8_t* buffer,
                             int flags, int imageCount);
    void UpdatePOTStatus();
    void DeriveDeviceSize();

    uint8_t* m_ImageData = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    TextureFormat m_TextureFormat = kTexFormatARGB32;
    int m_CompleteImageSize = 0;
    TextureID m_UnscaledTextureID;
    int m_ImageCount = 0;
    int m_TextureDimension = 0;
    int m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_IsPowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_IsUnreloadable = false;
};

// Whether the device shows non-power-of-two textures (with mip maps: full
// support only).
bool IsNPOTTextureAllowed(bool mipMaps);
// The size the device holds for a side: whole blocks, then the next power
// of two unless the device allows the size.
int CalculateGLTextureSize(int size, bool mipMaps, TextureFormat format);
// The mip level of a source that best fills a destination of the size.
int CalculateClosestMipLevel(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight);
