#include "Runtime/Graphics/Texture3D.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ETCDecoding.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/SparseTexture.h"

namespace {

constexpr int kMaxVolumeSide = 1024;
constexpr TextureFormat kLastVolumeFormat = kTexFormatLuminanceAlpha16;

}  // namespace

Texture3D::Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

Texture3D::~Texture3D() {
    FreeImageData();
    DestroyTexture();
}

bool Texture3D::ReleaseOnMainThread() {
    DestroyTexture();
    return Super::ReleaseOnMainThread();
}

void Texture3D::Reset() {
    Super::Reset();
    m_TextureSettings.Reset();
}

int Texture3D::CountMipmaps() const {
    return m_MipMap ? std::max(MipLevelCount(unsigned(m_Width), unsigned(m_Height), unsigned(m_Depth)), 1) : 1;
}

uint64_t Texture3D::CalculateDataSize(int width, int height, int depth, TextureFormat format, int levels) {
    const uint64_t bpp = uint64_t(GetTextureFormatBytesPerPixel(format));
    uint64_t total = 0;
    for (int level = 0; level < levels; ++level)
        total += uint64_t(std::max(1, width >> level)) * uint64_t(std::max(1, height >> level)) *
                 uint64_t(std::max(1, depth >> level)) * bpp;
    return total;
}

uint8_t* Texture3D::Allocate(uint64_t size, TextureFormat format, bool fill) {
    const uint64_t total = size + uint64_t(GetTextureFormatBytesPerPixel(format));
    auto* buffer = static_cast<uint8_t*>(
        MallocWithLabel(size_t(total), 32, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (buffer && fill) std::memset(buffer, 0xCD, size_t(total));
    return buffer;
}

void Texture3D::FreeImageData() {
    if (m_ImageData) FreeWithLabel(m_ImageData, kMemTexture);
    m_ImageData = nullptr;
}

bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipMaps) {
    // The most negative side passes here; the range checks below refuse it.
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height) || !IsPowerOfTwoSide(depth)) {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (format > kLastVolumeFormat || !IsValidTextureFormat(format)) {
        ErrorStringObject("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (uint32_t(width) > uint32_t(kMaxVolumeSide) || height < 0 || height > kMaxVolumeSide || depth < 0 ||
        depth > kMaxVolumeSide) {
        ErrorStringObject("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int levels = mipMaps ? std::max(MipLevelCount(unsigned(width), unsigned(height), unsigned(depth)), 1) : 1;
    const uint64_t size = CalculateDataSize(width, height, depth, format, levels);
    // The stored size is 32 bits; larger volumes cannot be described.
    if (size + uint64_t(GetTextureFormatBytesPerPixel(format)) > 0xFFFFFFFFull) return false;
    uint8_t* buffer = Allocate(size, format, true);
    if (!buffer) return false;

    FreeImageData();
    DestroyTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = uint32_t(format);
    m_MipMap = mipMaps;
    m_ImageData = buffer;
    m_DataSize = uint32_t(size);
    m_TexelSize = Vector2f(width > 0 ? 1.f / float(width) : 0.f, height > 0 ? 1.f / float(height) : 0.f);
    return true;
}

void Texture3D::Apply(bool updateMipMaps) {
    if (updateMipMaps) RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::UploadTexture(bool reupload) {
    if (!GetGraphicsCaps().has3DTextures || !IsGfxDevicePresent() || !m_ImageData) return;
    const uint32_t uploadFlags = (reupload || !m_Uploaded) ? 1u : 0u;
    GetGfxDevice().UploadTexture3D(GetUnderlyingTextureID(), m_ImageData, int(m_DataSize), m_Width, m_Height, m_Depth,
                                   TextureFormat(m_Format), CountMipmaps(), uploadFlags);
    ApplySettings();
    m_Uploaded = true;
}

void Texture3D::DestroyTexture() {
    if (!m_Uploaded) return;
    if (IsGfxDevicePresent()) GetGfxDevice().DeleteTexture(GetUnderlyingTextureID());
    m_Uploaded = false;
}

void Texture3D::RebuildMipMap() {
    if (!m_MipMap || !m_ImageData) return;
    if (IsAnyCompressedTextureFormat(TextureFormat(m_Format))) {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    CreateMipMap(m_ImageData, m_Width, m_Height, m_Depth, TextureFormat(m_Format));
}

bool Texture3D::ExtractImage(ImageReference* image, int /*imageIndex*/) {
    if (!m_ImageData || !image) return false;
    const TextureFormat format = TextureFormat(m_Format);
    const ImageReference slice(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, format), format, m_ImageData);
    image->BlitImage(slice, kBlitBilinear);
    return true;
}

void Texture3D::UnloadFromGfxDevice(bool /*forced*/) { DestroyTexture(); }

void Texture3D::UploadToGfxDevice() { UploadTexture(true); }

void Texture3D::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if ((mode & ~kAfterLoadCreatedFromCode) == 0 && !m_ImageData) return;
    UploadTexture(false);
}

template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapping()) return;
    transfer.Transfer(m_Width, "m_Width", kMetaFlagReadOnly);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagReadOnly);
    transfer.Transfer(m_Depth, "m_Depth", kMetaFlagReadOnly);
    transfer.Transfer(m_Format, "m_Format", kMetaFlagReadOnly);
    transfer.Transfer(m_MipMap, "m_MipMap", kMetaFlagReadOnly);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", kMetaFlagReadOnly);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");

    if constexpr (TransferFunction::IsReading()) {
        int32_t byteCount = 0;
        transfer.TransferTypeless(byteCount, "image data", kMetaFlagInternal);
        FreeImageData();
        DestroyTexture();
        // The block must be what the size and format describe, or the device
        // would read past it.
        const TextureFormat format = TextureFormat(m_Format);
        const bool validFields = uint32_t(m_Width) <= uint32_t(kMaxVolumeSide) &&
                                 uint32_t(m_Height) <= uint32_t(kMaxVolumeSide) &&
                                 uint32_t(m_Depth) <= uint32_t(kMaxVolumeSide) && m_Format >= 1 &&
                                 m_Format <= uint32_t(kLastVolumeFormat);
        const uint64_t expected = validFields ? CalculateDataSize(m_Width, m_Height, m_Depth, format, CountMipmaps()) : 0;
        if (byteCount > 0 && uint64_t(byteCount) != expected) {
            ErrorStringObject(Format("Texture '%s' has %d bytes of image data where its size and format give %llu",
                                     GetName(), int(byteCount), (unsigned long long)expected),
                              GetInstanceID());
            transfer.TransferTypelessData(byteCount, nullptr);
            m_DataSize = 0;
        } else {
            m_DataSize = uint32_t(std::max(byteCount, 0));
            if (byteCount > 0) {
                m_ImageData = Allocate(uint64_t(byteCount), format, false);
                transfer.TransferTypelessData(byteCount, m_ImageData);
            }
        }
        m_TexelSize = Vector2f(m_Width > 0 ? 1.f / float(m_Width) : 0.f, m_Height > 0 ? 1.f / float(m_Height) : 0.f);
    } else {
        int32_t byteCount = m_ImageData ? int32_t(m_DataSize) : 0;
        transfer.TransferTypeless(byteCount, "image data", kMetaFlagInternal);
        transfer.TransferTypelessData(byteCount, m_ImageData);
    }
}

ORVAN_DEFINE_TRANSFER(Texture3D)
ORVAN_INSTANTIATE_TRANSFER(Texture3D)
ORVAN_DEFINE_OBJECT_PRODUCE(Texture3D)

// --- Sparse textures: the description alone.

template <class TransferFunction>
void SparseTexture::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapping()) return;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MipCount, "m_MipCount");
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

ORVAN_DEFINE_TRANSFER(SparseTexture)
ORVAN_INSTANTIATE_TRANSFER(SparseTexture)
ORVAN_DEFINE_OBJECT_PRODUCE(SparseTexture)
