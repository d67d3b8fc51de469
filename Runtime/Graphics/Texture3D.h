#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture.h"

// A volume texture: width x height x depth pixels of one uncompressed format
// (1-9), level 0 as depth slices of rows, then the smaller levels of a volume
// mip chain. The CPU copy is always kept; devices without 3D textures get no
// device copy.
class Texture3D : public Texture {
    ORVAN_DECLARE_OBJECT_CLASS(Texture3D, Texture)
    ORVAN_DECLARE_TRANSFER

public:
    Texture3D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture3D() override;

    bool ReleaseOnMainThread() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;

    TextureDimension GetDimension() const override { return kTexDim3D; }
    bool ExtractImage(ImageReference* image, int imageIndex = 0) override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_Width; }
    int GetGLHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool forced) override;
    void UploadToGfxDevice() override;

    // Power-of-two sides up to 1024, formats 1-9; sizes whose total does not
    // fit 32 bits answer false without a message.
    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipMaps);
    void Apply(bool updateMipMaps);
    void UploadTexture(bool reupload);
    void DestroyTexture();
    void RebuildMipMap();

    int GetDepth() const { return m_Depth; }
    TextureFormat GetTextureFormat() const { return TextureFormat(m_Format); }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetImageData() { return m_ImageData; }
    bool IsUploaded() const { return m_Uploaded; }

    // Bytes of `levels` levels of a volume, in 64 bits.
    static uint64_t CalculateDataSize(int width, int height, int depth, TextureFormat format, int levels);

private:
    uint8_t* Allocate(uint64_t size, TextureFormat format, bool fill);
    void FreeImageData();

    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    uint32_t m_Format = kTexFormatARGB32;
    uint8_t* m_ImageData = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
};
