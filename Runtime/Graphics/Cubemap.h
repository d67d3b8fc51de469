#pragma once
#include <vector>

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

// A cube texture: six square faces kept as the six images of a 2D texture
// (face i is image i, each with its own mip chain), uploaded as one device
// cube. Cube maps are never scaled or padded, never skip mip levels, and
// always clamp.
class Cubemap : public Texture2D {
    ORVAN_DECLARE_OBJECT_CLASS(Cubemap, Texture2D)
    ORVAN_DECLARE_TRANSFER

public:
    Cubemap(MemoryLabel label, ObjectCreationMode mode);

    TextureDimension GetDimension() const override { return kTexDimCUBE; }

    // Power-of-two square sizes only; always six faces, whatever the count.
    bool InitTexture(int width, int height, TextureFormat format, int flags = 0, int imageCount = 6,
                     intptr_t nativeTexture = 0) override;
    void UploadTexture(bool reupload) override;
    void RebuildMipMap() override;

    // The textures the faces were made from; kept, not used.
    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

    static constexpr int kFaceCount = 6;

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};
