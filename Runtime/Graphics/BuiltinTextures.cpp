#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

int s_White = 0;
int s_LightAttenuation = 0;
int s_HaloFalloff = 0;

// Hidden and kept out of saving and unloading.
constexpr int kHideFlagsBuiltin = 13;

int CreateDefaultTexture2D(int width, int height) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) return 0;
    texture->Reset();
    texture->SetHideFlags(kHideFlagsBuiltin);
    texture->SetSize(width, height);
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    return texture->GetInstanceID();
}

// A texture of one colour in RGBA32, without mip maps; uploaded on first
// use when no device is present yet.
int CreateSolidTexture2D(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) return 0;
    texture->Reset();
    texture->SetHideFlags(kHideFlagsBuiltin);
    if (!texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1)) return 0;
    uint8_t* texels = texture->GetRawImageData();
    for (int i = 0; i < width * height; ++i) {
        texels[4 * i + 0] = r;
        texels[4 * i + 1] = g;
        texels[4 * i + 2] = b;
        texels[4 * i + 3] = a;
    }
    texture->GetSettings().m_Aniso = 0;
    // Uploads when a device is present.
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    return texture->GetInstanceID();
}

}  // namespace

void CreateDefaultTextures() {
    if (!PPtr<Texture2D>(s_White).Get()) s_White = CreateSolidTexture2D(4, 4, 255, 255, 255, 255);
    if (!PPtr<Texture2D>(s_LightAttenuation).Get()) s_LightAttenuation = CreateDefaultTexture2D(1024, 1);
    if (!PPtr<Texture2D>(s_HaloFalloff).Get()) s_HaloFalloff = CreateDefaultTexture2D(64, 64);
}

Texture2D* GetWhiteTexture() { return PPtr<Texture2D>(s_White).Get(); }
Texture2D* GetLightAttenuationTexture() { return PPtr<Texture2D>(s_LightAttenuation).Get(); }
Texture2D* GetHaloFalloffTexture() { return PPtr<Texture2D>(s_HaloFalloff).Get(); }
