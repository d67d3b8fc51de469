#pragma once
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The base of every texture: its device ID and the sizes of its data and of
// its device texture. Only what cameras, render settings and the built-in
// textures use so far; the texture classes' own data, uploads and transfers
// come with the textures themselves.
class Texture : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Texture, NamedObject)

public:
    Texture(MemoryLabel label, ObjectCreationMode mode);
    ~Texture() override;

    virtual TextureDimension GetDimension() const = 0;

    // Handed out by the device on first use; invalid without a device.
    TextureID GetTextureID();
    int GetDataWidth() const { return m_DataWidth; }
    int GetDataHeight() const { return m_DataHeight; }
    int GetGLWidth() const { return m_GLWidth; }
    int GetGLHeight() const { return m_GLHeight; }
    // (1 / GL width, 1 / GL height), the height negative while the texture is
    // stored flipped.
    Vector2f GetTexelSize() const;
    bool IsFlippedY() const { return m_FlippedY; }
    void SetFlippedY(bool flipped) { m_FlippedY = flipped; }
    // 0 point, 1 bilinear, 2 trilinear.
    int GetFilterMode() const { return m_FilterMode; }
    void SetFilterMode(int mode) { m_FilterMode = mode; }

protected:
    // Data and device texture of one size.
    void SetSizes(int width, int height);

    TextureID m_TexID;
    int m_DataWidth = 0;
    int m_DataHeight = 0;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    int m_FilterMode = 1;
    bool m_FlippedY = false;
};
