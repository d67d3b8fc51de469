#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"

// The stored description of a tiled texture: size, mip count, format,
// colour space and sampler settings. It loads, answers its size and mip
// queries and binds like any texture; nothing here creates or fills its
// device storage.
class SparseTexture : public Texture {
    ORVAN_DECLARE_OBJECT_CLASS(SparseTexture, Texture)
    ORVAN_DECLARE_TRANSFER

public:
    SparseTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    TextureDimension GetDimension() const override { return kTexDim2D; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipCount > 1; }
    int CountMipmaps() const override { return m_MipCount; }

    void SetDescription(int width, int height, int mipCount, TextureFormat format) {
        m_Width = width;
        m_Height = height;
        m_MipCount = mipCount;
        m_Format = uint32_t(format);
    }
    TextureFormat GetTextureFormat() const { return TextureFormat(m_Format); }

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_MipCount = 1;
    uint32_t m_Format = kTexFormatARGB32;
};
