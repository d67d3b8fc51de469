#include "Runtime/Graphics/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Threads/WakeSignal.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ETCDecoding.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageServices.h"

namespace {

constexpr int kMaxTextureSide = 10000;
constexpr int kAfterLoadThreaded = 2;

struct PendingUploads {
    Mutex mutex;
    std::vector<Texture2D*> textures;
};

// Never destroyed: the engine's exit clean-up still empties the queue once
// the process's statics are gone.
PendingUploads& GetPendingUploads() {
    static PendingUploads* const pending = new PendingUploads;
    return *pending;
}

int NextPowerOfTwo(int x) {
    if (x <= 0) return 0;
    int p = 1;
    while (p < x && p < (1 << 30)) p <<= 1;
    return p;
}

uint32_t ImageSizeFor(int width, int height, TextureFormat format, bool mipMaps) {
    return mipMaps ? CalculateFullMipChainSize(width, height, format) : CalculateImageSize(width, height, format);
}

}  // namespace

bool IsNPOTTextureAllowed(bool mipMaps) {
    const int support = GetGraphicsCaps().npotTextures;
    return mipMaps ? support == 2 : support > 0;
}

int CalculateGLTextureSize(int size, bool mipMaps, TextureFormat format) {
    const int block = GetTextureFormatBlockSize(format);
    const int rounded = (size + block - 1) / block * block;
    return IsNPOTTextureAllowed(mipMaps) ? rounded : NextPowerOfTwo(rounded);
}

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {
    if (IsGfxDevicePresent()) m_UnscaledTextureID = GetGfxDevice().CreateTextureID();
}

Texture2D::~Texture2D() {
    FreeTextureData();
    DestroyTexture();
    if (m_UnscaledTextureID.IsValid() && IsGfxDevicePresent()) GetGfxDevice().FreeTextureID(m_UnscaledTextureID);
    m_UnscaledTextureID = TextureID();
}

bool Texture2D::ReleaseOnMainThread() {
    DestroyTexture();
    if (m_UnscaledTextureID.IsValid() && IsGfxDevicePresent()) GetGfxDevice().FreeTextureID(m_UnscaledTextureID);
    m_UnscaledTextureID = TextureID();
    return Super::ReleaseOnMainThread();
}

void Texture2D::Reset() {
    Super::Reset();
    m_TextureSettings.Reset();
}

TextureID Texture2D::GetTextureID() { return m_UnscaledTextureUploaded ? m_UnscaledTextureID : GetUnderlyingTextureID(); }

bool Texture2D::SupportsNPOT() const {
    if (GetGraphicsCaps().npotTextures == 0) return false;
    return IsNPOTTextureAllowed(HasMipMap());
}

int Texture2D::CountMipmaps() const { return m_MipMap ? CalculateMipLevelCount(m_GLWidth, m_GLHeight) : 1; }

int Texture2D::CountDataMipmaps() const { return m_MipMap ? CalculateMipLevelCount(m_Width, m_Height) : 1; }

void Texture2D::ApplySettings() {
    const int colorSpace = GetColorSpaceArgument();
    m_TextureSettings.Apply(GetUnderlyingTextureID(), GetDimension(), HasMipMap(), colorSpace);
    if (m_UnscaledTextureUploaded) m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), colorSpace);
    NotifyMipBiasChanged();
}

void Texture2D::UnloadFromGfxDevice(bool forced) {
    if (m_IsUnreloadable && !forced) return;
    DestroyTexture();
}

void Texture2D::UploadToGfxDevice() {
    if (m_IsUnreloadable) return;
    // Without a CPU copy there is nothing to upload from here; a texture
    // read from a file gets its pixels back when the file is read again.
    if (m_ImageData || m_IsReadable) UploadTexture(true);
}

void Texture2D::DestroyTexture() {
    if (!IsGfxDevicePresent()) {
        m_TextureUploaded = m_UnscaledTextureUploaded = false;
        return;
    }
    if (m_TextureUploaded) {
        GetGfxDevice().DeleteTexture(GetUnderlyingTextureID());
        m_TextureUploaded = false;
    }
    if (m_UnscaledTextureUploaded) {
        GetGfxDevice().DeleteTexture(GetTextureID());
        m_UnscaledTextureUploaded = false;
    }
}

uint8_t* Texture2D::AllocateTextureData(size_t size, TextureFormat format, NewData fill) {
    const size_t spare = IsAnyCompressedTextureFormat(format) ? 0 : size_t(GetTextureFormatBytesPerPixel(format));
    const MemoryLabel label = GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
    // Zeros come from the allocator: a large buffer the system maps fresh is
    // zeroed already and is not written over.
    auto* buffer = static_cast<uint8_t*>(
        (fill == NewData::kZeros ? MallocZeroedWithLabel : MallocWithLabel)(
            size + spare, 32, label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (buffer && fill == NewData::kDefaultPattern) std::memset(buffer, 0xCD, size + spare);
    return buffer;
}

void Texture2D::FreeTextureData() {
    if (m_ImageData) FreeWithLabel(m_ImageData, GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture);
    m_ImageData = nullptr;
}

void Texture2D::UpdatePOTStatus() {
    m_IsPowerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
    if (!m_IsPowerOfTwo && !m_MipMap && GetGraphicsCaps().npotTextures == 1) m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void Texture2D::DeriveDeviceSize() {
    m_GLWidth = CalculateGLTextureSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = CalculateGLTextureSize(m_Height, m_MipMap, m_TextureFormat);
    m_TexelSize = Vector2f(m_GLWidth > 0 ? 1.f / float(m_GLWidth) : 0.f, m_GLHeight > 0 ? 1.f / float(m_GLHeight) : 0.f);
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                            intptr_t nativeTexture) {
    if (uint32_t(width) > uint32_t(kMaxTextureSide) || height < 0 || height > kMaxTextureSide) {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format)) {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const uint32_t imageSize = ImageSizeFor(width, height, format, (flags & kTextureInitMipMaps) != 0);
    const uint64_t total = uint64_t(uint32_t(std::max(imageCount, 0))) * uint64_t(imageSize);
    const uint64_t spare = IsAnyCompressedTextureFormat(format) ? 0 : uint64_t(GetTextureFormatBytesPerPixel(format));
    if (total > 0xFFFFFFFFull || total + spare > 0xFFFFFFFFull) return false;

    uint8_t* buffer = nullptr;
    if (nativeTexture != 0) {
        if (IsGfxDevicePresent()) GetGfxDevice().RegisterNativeTexture(GetUnderlyingTextureID(), nativeTexture);
    } else {
        buffer = AllocateTextureData(size_t(total), format,
                                     (flags & kTextureInitZeroed) ? NewData::kZeros : NewData::kDefaultPattern);
    }
    InitTextureInternal(width, height, format, imageSize, buffer, flags, imageCount);
    return true;
}

void Texture2D::InitTextureInternal(int width, int height, TextureFormat format, uint32_t imageSize, uint8_t* buffer,
                                    int flags, int imageCount) {
    if (!(flags & kTextureInitKeepOldData)) {
        FreeTextureData();
        DestroyTexture();
    }
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = int(imageSize);
    m_ImageData = buffer;
    m_MipMap = (flags & kTextureInitMipMaps) != 0;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    UpdatePOTStatus();
    DeriveDeviceSize();
}

void Texture2D::SetSize(int width, int height) {
    m_Width = width;
    m_Height = height;
    m_TextureDimension = kTexDim2D;
    UpdatePOTStatus();
    DeriveDeviceSize();
}

int CalculateClosestMipLevel(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight) {
    auto log2Pot = [](int side) {
        const int pot = std::max(NextPowerOfTwo(side), 1);
        return 31 - __builtin_clz(unsigned(pot));
    };
    const int byWidth = log2Pot(sourceWidth) - log2Pot(destinationWidth);
    const int byHeight = log2Pot(sourceHeight) - log2Pot(destinationHeight);
    return std::max({0, byWidth, byHeight});
}

const uint8_t* Texture2D::GetLevelData(int imageIndex, int mipLevel) const {
    return m_ImageData + size_t(imageIndex) * size_t(m_CompleteImageSize) +
           CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
}

int Texture2D::ChooseSourceLevel(int destinationWidth, int destinationHeight) const {
    const int highest = m_MipMap ? MipLevelCount(unsigned(m_Width), unsigned(m_Height), 1) - 1 : 0;
    return std::min(CalculateClosestMipLevel(m_Width, m_Height, destinationWidth, destinationHeight),
                    std::max(highest, 0));
}

bool Texture2D::ExtractImageInternal(ImageReference* destination, bool scaled, int imageIndex) const {
    if (!m_ImageData) {
        ErrorString("Texture is not accessible.");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount) return false;
    const int level = ChooseSourceLevel(destination->GetWidth(), destination->GetHeight());
    const int w = std::max(1, m_Width >> level);
    const int h = std::max(1, m_Height >> level);
    const uint8_t* levelData = GetLevelData(imageIndex, level);

    Image decoded;
    ImageReference source;
    if (IsAnyCompressedTextureFormat(m_TextureFormat)) {
        const int paddedWidth = (w + 3) / 4 * 4, paddedHeight = (h + 3) / 4 * 4;
        decoded.SetImageSize(paddedWidth, paddedHeight, kTexFormatRGBA32, true);
        if (decoded.IsEmpty() ||
            !GetImageServices().DecompressTextureImage(m_TextureFormat, w, h, levelData, paddedWidth, paddedHeight,
                                                       decoded.GetImageData()))
            return false;
        source = decoded.ClipImage(0, 0, w, h);
    } else {
        source = ImageReference(w, h, GetRowBytesFromWidthAndFormat(w, m_TextureFormat), m_TextureFormat,
                                const_cast<uint8_t*>(levelData));
    }
    if (scaled) {
        destination->BlitImage(source, kBlitBilinear);
    } else {
        destination->BlitImage(source, kBlitCopy);
        PadImageEdges(destination->GetFormat(), destination->GetWidth(), destination->GetHeight(),
                      destination->GetRowBytes(), destination->GetImageData(), w, h);
    }
    return true;
}

void Texture2D::CopyCompressedMipPadded(uint8_t* destination, int width, int height, int imageIndex) const {
    if (!m_ImageData) {
        ErrorString("Texture data can not be accessed");
        return;
    }
    const int level = ChooseSourceLevel(width, height);
    const int w = std::max(1, m_Width >> level);
    const int h = std::max(1, m_Height >> level);
    CopyBlocksPadded(m_TextureFormat, GetLevelData(imageIndex, level), w, h, destination, width, height, true);
}

void Texture2D::AllocateUploadImage(UploadImage& image, TextureFormat format) {
    image.format = format;
    image.width = CalculateGLTextureSize(m_Width, m_MipMap, format);
    image.height = CalculateGLTextureSize(m_Height, m_MipMap, format);
    image.imageSize = int(ImageSizeFor(image.width, image.height, format, m_MipMap));
    const size_t total = size_t(std::max(m_ImageCount, 0)) * size_t(image.imageSize);
    image.data = static_cast<uint8_t*>(
        MallocWithLabel(std::max<size_t>(total, 1), 32, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                        __LINE__));
}

void Texture2D::FillUploadMip(const UploadImage& image, int imageIndex, int mipLevel, bool padded, bool scaled) {
    if (image.width == 0 || image.height == 0 || !image.data) return;
    // A copy of another size may have fewer levels than the device's count.
    if (mipLevel >= CalculateMipLevelCount(image.width, image.height)) return;
    uint8_t* level = image.data + size_t(imageIndex) * size_t(image.imageSize) +
                     CalculateMipChainSize(image.width, image.height, image.format, mipLevel);
    const int w = std::max(1, image.width >> mipLevel);
    const int h = std::max(1, image.height >> mipLevel);
    if (padded && IsAnyCompressedTextureFormat(image.format)) {
        CopyCompressedMipPadded(level, w, h, imageIndex);
        return;
    }
    ImageReference destination(w, h, GetRowBytesFromWidthAndFormat(w, image.format), image.format, level);
    ExtractImageInternal(&destination, scaled, imageIndex);
}

void Texture2D::PrepareUploadImages(UploadImage& main, UploadImage& unscaled) {
    if (m_TextureDimension == 1) m_TextureDimension = kTexDim2D;
    UploadImage own;
    own.data = m_ImageData;
    own.width = m_Width;
    own.height = m_Height;
    own.format = m_TextureFormat;
    own.imageSize = m_CompleteImageSize;

    const int block = GetTextureFormatBlockSize(m_TextureFormat);
    if (m_Width % block == 0 && m_Height % block == 0 && (m_IsPowerOfTwo || SupportsNPOT())) {
        main = unscaled = own;
        m_TexelSize = Vector2f(1.f / float(m_Width), 1.f / float(m_Height));
        return;
    }
    const bool paddedOnly = m_LightmapFormat == kTexUsageAlwaysPadded;
    if (!paddedOnly)
        AllocateUploadImage(main, IsAnyCompressedTextureFormat(m_TextureFormat) ? kTexFormatRGBA32 : m_TextureFormat);
    AllocateUploadImage(unscaled, m_TextureFormat);
    const int mipCount = CountMipmaps();
    for (int i = 0; i < m_ImageCount; ++i) {
        for (int j = 0; j < mipCount; ++j) {
            if (!paddedOnly) FillUploadMip(main, i, j, false, true);
            FillUploadMip(unscaled, i, j, true, false);
        }
    }
    if (paddedOnly) {
        main = unscaled;
        unscaled = own;
    }
}

void Texture2D::ReleaseUploadImages(UploadImage& main, UploadImage& unscaled) {
    if (main.data && main.data != m_ImageData) FreeWithLabel(main.data, kMemTexture);
    if (unscaled.data && unscaled.data != m_ImageData && unscaled.data != main.data)
        FreeWithLabel(unscaled.data, kMemTexture);
    main = unscaled = UploadImage();
    if (!m_IsReadable) {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}

void Texture2D::UploadTexture(bool reupload) {
    if (!m_ImageData) {
        ErrorString("No Texture memory available to upload");
        return;
    }
    if (m_Width == 0 || m_Height == 0) return;

    UploadImage main, unscaled;
    PrepareUploadImages(main, unscaled);
    const bool paddedOnly = m_LightmapFormat == kTexUsageAlwaysPadded && main.data != m_ImageData;
    if (paddedOnly) {
        m_GLWidth = main.width;
        m_GLHeight = main.height;
        m_TexelSize = Vector2f(1.f / float(m_GLWidth), 1.f / float(m_GLHeight));
    }
    const int mipCount = CountMipmaps();
    const int skip = std::max(std::min(GetMasterTextureLimit(), mipCount - 1), 0);
    uint32_t uploadFlags = (reupload || !m_TextureUploaded) ? 1u : 0u;
    if (m_InitFlags & kTextureInitUploadFlag) uploadFlags |= 2u;
    const int colorSpace = GetColorSpaceArgument();
    if (IsGfxDevicePresent() && main.data) {
        GfxDevice& device = GetGfxDevice();
        device.UploadTexture2D(GetUnderlyingTextureID(), GetDimension(), main.data, main.imageSize, main.width,
                               main.height, main.format, mipCount, uploadFlags, skip, TextureUsageMode(m_LightmapFormat),
                               TextureColorSpace(colorSpace));
        m_TextureSettings.Apply(GetUnderlyingTextureID(), GetDimension(), m_MipMap, colorSpace);
        m_TextureUploaded = true;

        if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && !paddedOnly && unscaled.data) {
            uint32_t unscaledFlags = (reupload || !m_UnscaledTextureUploaded) ? 1u : 0u;
            if (m_InitFlags & kTextureInitUploadFlag) unscaledFlags |= 2u;
            m_UnscaledTextureUploaded = true;
            device.UploadTexture2D(GetTextureID(), GetDimension(), unscaled.data, unscaled.imageSize, unscaled.width,
                                   unscaled.height, unscaled.format, mipCount, unscaledFlags, skip,
                                   TextureUsageMode(m_LightmapFormat), TextureColorSpace(colorSpace));
            m_TextureSettings.Apply(GetTextureID(), GetDimension(), m_MipMap, colorSpace);
        }
    }
    ReleaseUploadImages(main, unscaled);
}

void Texture2D::RebuildMipMap() {
    if (!m_ImageData || !m_MipMap) return;
    if (IsAnyCompressedTextureFormat(m_TextureFormat)) {
        ErrorString("Rebuilding mipmaps of compressed textures is not supported");
        return;
    }
    for (int i = 0; i < m_ImageCount; ++i)
        CreateMipMap(m_ImageData + size_t(i) * size_t(m_CompleteImageSize), m_Width, m_Height, 1, m_TextureFormat);
}

void Texture2D::ApplyWithMipMaps() {
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::ApplyWithoutMipMaps() { UploadTexture(false); }

void Texture2D::Apply(bool updateMipMaps, bool makeNoLongerReadable) {
    if (makeNoLongerReadable) {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }
    if (updateMipMaps && !IsAnyCompressedTextureFormat(m_TextureFormat))
        ApplyWithMipMaps();
    else
        ApplyWithoutMipMaps();
}

bool Texture2D::GetImageReference(ImageReference* image, int imageIndex, int mipLevel) {
    if (!m_ImageData || IsAnyCompressedTextureFormat(m_TextureFormat)) return false;
    if (imageIndex < 0 || imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountDataMipmaps()) return false;
    uint8_t* level = m_ImageData + size_t(imageIndex) * size_t(m_CompleteImageSize) +
                     CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    const int w = std::max(1, m_Width >> mipLevel);
    const int h = std::max(1, m_Height >> mipLevel);
    *image = ImageReference(w, h, GetRowBytesFromWidthAndFormat(w, m_TextureFormat), m_TextureFormat, level);
    return true;
}

bool Texture2D::CheckHasPixelData() const {
    if (m_ImageData) return true;
    if (m_IsReadable)
        ErrorStringObject(Format("Texture '%s' has no data", GetName()), GetInstanceID());
    else
        ErrorStringObject(Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                                 "You can make the texture readable in the Texture Import Settings.",
                                 GetName()),
                          GetInstanceID());
    return false;
}

bool Texture2D::EncodeTo(DynamicArray<uint8_t>& output, int kind, int quality) {
    if (IsAnyCompressedTextureFormat(m_TextureFormat)) {
        ErrorString("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8");
        return false;
    }
    ImageReference image;
    if (!GetImageReference(&image, 0, 0)) {
        ErrorString("Unable to retrieve image reference");
        return false;
    }
    const bool encoded = kind == 1 ? EncodeJPG(image, output, quality) : EncodePNG(image, output);
    if (!encoded) ErrorString(Format("Failed to encode to %s", kind == 1 ? "JPG" : "PNG"));
    return encoded;
}

namespace {

bool ImageIndexValid(int imageIndex, int imageCount, const char* operation) {
    if (imageIndex >= 0 && imageIndex < imageCount) return true;
    ErrorString(Format("%s called on an undefined image (valid values are 0 - %d", operation, imageCount - 1));
    return false;
}

}  // namespace

void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& colour) {
    if (!CheckHasPixelData()) return;
    if (!ImageIndexValid(imageIndex, m_ImageCount, "SetPixel")) return;
    ImageReference image;
    if (!GetImageReference(&image, imageIndex, 0)) {
        ErrorString(IsAnyCompressedTextureFormat(m_TextureFormat)
                        ? "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"
                        : "Unable to retrieve image reference");
        return;
    }
    SetImagePixel(image, x, y, GetWrapMode() == kTexWrapClamp, colour);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, int colourCount, const ColorRGBAf* colours,
                          int mipLevel, int imageIndex) {
    if (blockWidth == 0 || blockHeight == 0) return;
    if (!CheckHasPixelData()) return;
    if (mipLevel < 0 || mipLevel >= CountMipmaps() || mipLevel >= CountDataMipmaps()) {
        ErrorString("Invalid mip level");
        return;
    }
    if (!ImageIndexValid(imageIndex, m_ImageCount, "SetPixels")) return;
    SetImagePixels(const_cast<uint8_t*>(GetLevelData(imageIndex, mipLevel)), std::max(1, m_Width >> mipLevel),
                   std::max(1, m_Height >> mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight, colourCount,
                   colours);
}

ColorRGBAf Texture2D::GetPixelBilinear(int imageIndex, float u, float v) {
    const ColorRGBAf white(1.f, 1.f, 1.f, 1.f);
    if (!CheckHasPixelData()) return white;
    if (!ImageIndexValid(imageIndex, m_ImageCount, "GetPixelBilinear")) return white;
    return GetImagePixelBilinear(GetLevelData(imageIndex, 0), m_Width, m_Height, m_TextureFormat,
                                 GetWrapMode() == kTexWrapClamp, u, v);
}

bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* output) const {
    if (!m_ImageData || !output || mipLevel < 0 || mipLevel >= CountDataMipmaps()) return false;
    const int w = std::max(1, m_Width >> mipLevel);
    const int h = std::max(1, m_Height >> mipLevel);
    ImageReference destination(w, h, w * 4, kTexFormatRGBA32, output);
    const uint8_t* level = GetLevelData(0, mipLevel);
    if (!IsAnyCompressedTextureFormat(m_TextureFormat)) {
        const ImageReference source(w, h, GetRowBytesFromWidthAndFormat(w, m_TextureFormat), m_TextureFormat,
                                    const_cast<uint8_t*>(level));
        destination.BlitImage(source, kBlitCopy);
        return true;
    }
    const int minimum = std::max(GetTextureFormatMinimumDecodeSize(m_TextureFormat), 1);
    const int dw = std::max((w + minimum - 1) / minimum * minimum, minimum);
    const int dh = std::max((h + minimum - 1) / minimum * minimum, minimum);
    Image decoded(dw, dh, kTexFormatRGBA32);
    if (decoded.IsEmpty() ||
        !GetImageServices().DecompressTextureImage(m_TextureFormat, w, h, level, dw, dh, decoded.GetImageData()))
        return false;
    destination.BlitImage(decoded.ClipImage(0, 0, w, h), kBlitCopy);
    return true;
}

void Texture2D::SetPixels32(int mipLevel, const ColorRGBA32* pixels, int pixelCount) {
    ImageReference level;
    if (!pixels || !GetImageReference(&level, 0, mipLevel)) return;
    if (pixelCount != level.GetWidth() * level.GetHeight()) return;
    const ImageReference source(level.GetWidth(), level.GetHeight(), level.GetWidth() * 4, kTexFormatRGBA32,
                                const_cast<ColorRGBA32*>(pixels));
    level.BlitImage(source, kBlitCopy);
}

bool Texture2D::Resize(int width, int height, TextureFormat format, bool mipMaps) {
    if (!m_IsReadable) {
        ErrorString("Texture is not readable.");
        return false;
    }
    if (IsAnyCompressedTextureFormat(format)) {
        ErrorStringObject("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, mipMaps ? kTextureInitMipMaps : 0, 1, 0);
}

void Texture2D::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if ((mode & ~kAfterLoadCreatedFromCode) == 0 && !m_ImageData) return;
    if ((mode & kAfterLoadThreaded) && m_TextureUploaded) return;
    // A texture stored without a size or pixels (a dynamic font's glyph
    // texture) has nothing to upload yet: its owner gives it a size and
    // content and uploads it then.
    if (!m_ImageData && (m_Width == 0 || m_Height == 0)) return;
    UploadTexture(false);
}

void Texture2D::OnAfterLoadThreaded() {
    Super::OnAfterLoadThreaded();
    PendingUploads& pending = GetPendingUploads();
    pending.mutex.Lock();
    pending.textures.push_back(this);
    pending.mutex.Unlock();
    // A main-thread loading wait sleeps until the loading threads announce
    // work for it: this upload is some. The notification is the whole
    // hand-over: the loading thread reads on while the main thread uploads.
    GetLoadingWakeSignal().Notify();
}

bool Texture2D::UploadPendingTextures() {
    PendingUploads& pending = GetPendingUploads();
    pending.mutex.Lock();
    std::vector<Texture2D*> textures;
    textures.swap(pending.textures);
    uint64_t bytes = 0;
    for (Texture2D* texture : textures) bytes += uint64_t(std::max(texture->m_CompleteImageSize, 0));
    bool locked = true;
    if (textures.empty() || bytes <= uint64_t(kPendingUploadLockThreshold)) {
        pending.mutex.Unlock();
        locked = false;
    }
    for (Texture2D* texture : textures)
        if (texture->m_ImageData) texture->UploadTexture(false);
    if (locked) pending.mutex.Unlock();
    return !textures.empty();
}

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapping()) return;
    transfer.Transfer(m_Width, "m_Width", kMetaFlagReadOnly);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagReadOnly);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kMetaFlagReadOnly);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", kMetaFlagInternal);
    transfer.Transfer(m_MipMap, "m_MipMap", kMetaFlagReadOnly);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kMetaFlagReadOnly);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kMetaFlagReadOnly);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kMetaFlagInternal);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    if constexpr (TransferFunction::IsReading()) {
        int32_t byteCount = 0;
        transfer.TransferTypeless(byteCount, "image data", kMetaFlagInternal);
        FreeTextureData();
        DestroyTexture();
        // The block must be what the fields describe; anything else leaves
        // the texture without pixels rather than reading past them later.
        const bool validFields = uint32_t(m_Width) <= uint32_t(kMaxTextureSide) &&
                                 uint32_t(m_Height) <= uint32_t(kMaxTextureSide) &&
                                 IsValidTextureFormat(m_TextureFormat) && m_ImageCount >= 0;
        const uint64_t expectedImage = validFields ? ImageSizeFor(m_Width, m_Height, m_TextureFormat, m_MipMap) : 0;
        const uint64_t expectedTotal = uint64_t(std::max(m_ImageCount, 0)) * uint64_t(std::max(m_CompleteImageSize, 0));
        const bool matches = validFields && uint64_t(std::max(m_CompleteImageSize, 0)) == expectedImage &&
                             uint64_t(std::max(byteCount, 0)) == expectedTotal;
        if (byteCount > 0 && !matches) {
            ErrorStringObject(Format("Texture '%s' has %d bytes of image data where its size and format give %llu",
                                     GetName(), int(byteCount),
                                     (unsigned long long)(uint64_t(std::max(m_ImageCount, 0)) * expectedImage)),
                              GetInstanceID());
            transfer.TransferTypelessData(byteCount, nullptr);
            m_CompleteImageSize = 0;
        } else if (byteCount > 0) {
            m_ImageData = AllocateTextureData(size_t(byteCount), m_TextureFormat, NewData::kUnfilled);
            transfer.TransferTypelessData(byteCount, m_ImageData);
        }
        DeriveDeviceSize();
        UpdatePOTStatus();
    } else {
        int32_t byteCount = m_ImageData ? int32_t(int64_t(m_ImageCount) * m_CompleteImageSize) : 0;
        transfer.TransferTypeless(byteCount, "image data", kMetaFlagInternal);
        transfer.TransferTypelessData(byteCount, m_ImageData);
    }
}

ORVAN_DEFINE_TRANSFER(Texture2D)
ORVAN_INSTANTIATE_TRANSFER(Texture2D)
ORVAN_DEFINE_OBJECT_PRODUCE(Texture2D)
