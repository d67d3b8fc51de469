#include "Runtime/Graphics/PlayerServices/GraphicsPlayerModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Player/ColorSpace.h"
#include "Runtime/Player/QualityTargets.h"

namespace {

// The level-of-detail values are kept until the level-of-detail groups
// install theirs.
class TextureQualityTargets final : public StoredQualityTargets {
public:
    void SetAnisotropicFilteringMode(int mode) override {
        StoredQualityTargets::SetAnisotropicFilteringMode(mode);
        Texture::SetAnisotropicFilteringMode(mode, false);
    }
    void SetMasterTextureLimit(int limit, bool reloadTextures) override {
        StoredQualityTargets::SetMasterTextureLimit(limit, reloadTextures);
        Texture::SetMasterTextureLimit(limit, reloadTextures);
    }
};

TextureQualityTargets s_QualityTargets;

void InstallTextureQualityTargets() {
    SetQualityTargets(&s_QualityTargets);
    Texture::SetActiveColorSpaceFunction(&GetActiveColorSpace);
}

void UninstallTextureQualityTargets() {
    Texture::SetActiveColorSpaceFunction(nullptr);
    SetQualityTargets(nullptr);
}

}  // namespace

void RegisterGraphicsPlayerModule(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsModule);
    registry.AddStartupPair(&InstallTextureQualityTargets, &UninstallTextureQualityTargets);
}
