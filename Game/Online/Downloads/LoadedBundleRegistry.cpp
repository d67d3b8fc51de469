#include "Game/Online/Downloads/LoadedBundleRegistry.h"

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

void LoadedBundleRegistry::Unload(const StringRef& name, bool unloadAllLoadedObjects) {
    const sr::Ref<OrvanEngine::AssetBundle> bundle = FindBundle(name);
    if (bundle.get() == nullptr) return;
    bundles->Remove(Crc32::ComputeString(name, Crc32::CaseMode::Lower));
    bundle->Unload(unloadAllLoadedObjects);
}

sr::Ref<OrvanEngine::Object> LoadedBundleRegistry::GetDescriptor(const StringRef& name) {
    const sr::Ref<OrvanEngine::AssetBundle> bundle = FindBundle(name);
    if (bundle == nullptr) return nullptr;
    const sr::Ref<BundleDescriptor> descriptor = OrvanEngine::Object::As<BundleDescriptor>(
        bundle->Load(sr::Str(DescriptorName), sr::GetSystemType<BundleDescriptor>()));
    return descriptor != nullptr ? descriptor->content : nullptr;
}

}  // namespace Game
