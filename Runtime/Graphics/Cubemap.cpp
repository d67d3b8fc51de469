#include "Runtime/Graphics/Cubemap.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageOperations.h"

Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kFaceCount) {}

bool Cubemap::InitTexture(int width, int height, TextureFormat format, int flags, int /*imageCount*/,
                          intptr_t nativeTexture) {
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height)) {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height) {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, nativeTexture);
}

void Cubemap::UploadTexture(bool reupload) {
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kFaceCount) {
        ErrorString("GetGLWidth() != GetGLHeight() || m_ImageCount != 6");
        return;
    }
    if (!m_ImageData) {
        ErrorString("No Texture memory available to upload");
        return;
    }
    const uint32_t uploadFlags = (reupload || !m_TextureUploaded) ? 1u : 0u;
    if (IsGfxDevicePresent()) {
        GetGfxDevice().UploadTextureCube(GetUnderlyingTextureID(), m_ImageData, kFaceCount * m_CompleteImageSize,
                                         m_CompleteImageSize, GetGLWidth(), m_TextureFormat, CountMipmaps(),
                                         uploadFlags, TextureColorSpace(GetColorSpaceArgument()));
    }
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_TextureUploaded = IsGfxDevicePresent();
    if (!m_IsReadable) {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap() {
    if (!m_ImageData || !m_MipMap) return;
    if (IsAnyCompressedTextureFormat(m_TextureFormat)) {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kFaceCount) {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    for (int face = 0; face < kFaceCount; ++face)
        CreateMipMap(m_ImageData + size_t(face) * size_t(m_CompleteImageSize), m_Width, m_Width, 1, m_TextureFormat);
}

template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(Cubemap)
ORVAN_INSTANTIATE_TRANSFER(Cubemap)
ORVAN_DEFINE_OBJECT_PRODUCE(Cubemap)
