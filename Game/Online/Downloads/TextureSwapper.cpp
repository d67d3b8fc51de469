#include "Game/Online/Downloads/TextureSwapper.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Online/Downloads/LoadedBundleRegistry.h"
#include "Game/Online/Downloads/TextureSwaps.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game {

void TextureSwapper::Awake() {
    instance = sr::Ref<TextureSwapper>(this);
    processedBundles = NameList::New();
    if (DeviceFeatureTable::IsFeatureEnabled(TextureSwapNames::TextureSwapFeature))
        EventBus::Listen<Events::StartupComplete>(sr::Ref<System::Object>(this), EventBusPriority::Last);
}

void TextureSwapper::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TextureSwapper::OnStartupComplete() { StartCoroutine(IdleRoutine()); }

sr::Coro TextureSwapper::IdleRoutine() { co_return; }

sr::Coro TextureSwapper::SwapTextures(sr::Ref<OrvanEngine::AssetBundle> bundle, bool noYield, bool unloadBundle) {
    const sr::Ref<System::String> bundleName = bundle->get_name();
    if (processedBundles.get() != nullptr && processedBundles->Contains(bundleName)) co_return;
    if (OrvanEngine::Application::get_isEditor()) co_return;
    if (!DeviceFeatureTable::IsFeatureEnabled(TextureSwapNames::TextureSwapFeature)) co_return;

    const auto materials = OrvanEngine::Resources::FindObjectsOfTypeAll<OrvanEngine::Material>();
    const auto replacedTextures = System::Collections::Generic::List<sr::Ref<OrvanEngine::Texture>>::New();
    if (!noYield) co_yield nullptr;

    const sr::Ref<TextureSwapper> swapper = instance;
    const auto properties = swapper != nullptr ? swapper->propertyNames : nullptr;
    const auto swappable = swapper != nullptr ? swapper->swappableNames : nullptr;
    for (int32_t m = 0; properties != nullptr && swappable != nullptr && m < materials->Length(); ++m) {
        const sr::Ref<OrvanEngine::Material> material = (*materials)[m];
        for (int32_t p = 0; p < properties->get_Count(); ++p) {
            const sr::Ref<System::String> property = (*properties)[p];
            if (!material->HasProperty(property)) continue;
            const sr::Ref<OrvanEngine::Texture> texture = material->GetTexture(property);
            if (texture == nullptr || dynamic_cast<OrvanEngine::Texture2D*>(texture.get()) == nullptr) continue;
            const sr::Ref<System::String> assetName = System::String::Format(
                sr::Str(TextureSwapNames::AssetNameFormat), sr::ToLower(texture->get_name().get()));
            for (int32_t s = 0; s < swappable->get_Count(); ++s) {
                if (System::String::CompareOrdinal((*swappable)[s], assetName) != 0) continue;
                const sr::Ref<OrvanEngine::Object> loaded =
                    bundle->Load(assetName, sr::GetSystemType<OrvanEngine::Texture2D>());
                const auto replacement = sr::Ref<OrvanEngine::Texture2D>(
                    dynamic_cast<OrvanEngine::Texture2D*>(loaded.get()));
                if (replacement == nullptr) continue;
                material->SetTexture(property, replacement);
                if (!replacedTextures->Contains(texture)) replacedTextures->Add(texture);
                if (!noYield) co_yield nullptr;
                break;
            }
        }
    }
    for (int32_t r = 0; r < replacedTextures->get_Count(); ++r) {
        OrvanEngine::Resources::UnloadAsset((*replacedTextures)[r]);
        if (!noYield) co_yield nullptr;
    }
    if (unloadBundle) LoadedBundleRegistry::Unload(bundleName, false);
    if (processedBundles.get() == nullptr) processedBundles = NameList::New();
    processedBundles->Add(bundleName);
}

}  // namespace Game
