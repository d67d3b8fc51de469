#include "Runtime/Graphics/GraphicsTextureServices.h"

#include "Runtime/Core/Misc/TextureServices.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

class TextureServices final : public ITextureServices {
public:
    std::vector<int> FindAllTextures() override {
        std::vector<int> ids;
        Object::FindAllDerivedObjectIDs(kClassTexture, &ids, false);
        return ids;
    }
    bool TextureExists(int texture) override { return Get(texture) != nullptr; }
    float GetMipMapBias(int texture) override {
        Texture* t = Get(texture);
        return t ? t->GetMipMapBias() : 0.f;
    }
    void SetMipMapBias(int texture, float bias) override {
        // Stored only: the caller applies the settings when it wants them sent.
        if (Texture* t = Get(texture)) t->GetSettings().m_MipBias = bias;
    }
    bool HasMipMap(int texture) override {
        Texture* t = Get(texture);
        return t && t->HasMipMap();
    }
    void ApplySettings(int texture) override {
        if (Texture* t = Get(texture)) t->ApplySettings();
    }
    bool EncodePNGToFile(int width, int height, int format, size_t rowBytes, const uint8_t* pixels,
                         const char* path) override {
        const ImageReference image(width, height, int(rowBytes), format, const_cast<uint8_t*>(pixels));
        return ::EncodePNGToFile(image, path);
    }

private:
    static Texture* Get(int id) { return PPtr<Texture>(id).Get(); }
};

TextureServices s_TextureServices;

}  // namespace

void InstallTextureServices() {
    SetTextureServices(&s_TextureServices);
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.uploadPendingTextures = &Texture2D::UploadPendingTextures;
    SetPreloadManagerHooks(hooks);
}

void UninstallTextureServices() {
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.uploadPendingTextures = nullptr;
    SetPreloadManagerHooks(hooks);
    SetTextureServices(nullptr);
}
