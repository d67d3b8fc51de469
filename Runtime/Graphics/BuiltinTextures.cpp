#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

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

}  // namespace

void CreateDefaultTextures() {
    if (!PPtr<Texture2D>(s_LightAttenuation).Get()) s_LightAttenuation = CreateDefaultTexture2D(1024, 1);
    if (!PPtr<Texture2D>(s_HaloFalloff).Get()) s_HaloFalloff = CreateDefaultTexture2D(64, 64);
}

Texture2D* GetLightAttenuationTexture() { return PPtr<Texture2D>(s_LightAttenuation).Get(); }
Texture2D* GetHaloFalloffTexture() { return PPtr<Texture2D>(s_HaloFalloff).Get(); }
