#include "Game/Framework/LoadedBundleRegistry.h"

#include "Game/Framework/Crc32.h"

namespace Game {

void LoadedBundleRegistry::Register(const StringRef& name, const sr::Ref<OrvanEngine::AssetBundle>& bundle) {
    if (bundles.get() == nullptr) bundles = BundleTable::New();
    bundles->Set(Crc32::ComputeString(name, Crc32::CaseMode::Lower), bundle);
}

sr::Ref<OrvanEngine::AssetBundle> LoadedBundleRegistry::FindBundle(const StringRef& name) {
    sr::Ref<OrvanEngine::AssetBundle> bundle;
    if (bundles.get() != nullptr && name.get() != nullptr)
        bundles->TryGetValue(Crc32::ComputeString(name, Crc32::CaseMode::Lower), bundle);
    return bundle;
}

}  // namespace Game
