#include "Runtime/Graphics/Texture.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/GfxDevice/GfxDevice.h"

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Texture::~Texture() {
    if (m_TexID.IsValid() && IsGfxDevicePresent()) GetGfxDevice().FreeTextureID(m_TexID);
}

TextureID Texture::GetTextureID() {
    if (!m_TexID.IsValid() && IsGfxDevicePresent()) m_TexID = GetGfxDevice().CreateTextureID();
    return m_TexID;
}

Vector2f Texture::GetTexelSize() const {
    const float x = m_GLWidth > 0 ? 1.f / float(m_GLWidth) : 0.f;
    const float y = m_GLHeight > 0 ? 1.f / float(m_GLHeight) : 0.f;
    return Vector2f(x, m_FlippedY ? -y : y);
}

void Texture::SetSizes(int width, int height) {
    m_DataWidth = m_GLWidth = width;
    m_DataHeight = m_GLHeight = height;
}

ORVAN_DEFINE_OBJECT_PRODUCE(Texture)
