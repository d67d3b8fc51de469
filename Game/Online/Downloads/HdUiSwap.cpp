#include "Game/Online/Downloads/HdUiSwap.h"

#include "Game/Online/Downloads/BundleCache.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Kits/Panelkit/UIAtlas.h"
#include "Kits/Panelkit/UIFont.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"

namespace Game {

namespace {

// Each live object of the kind whose game object carries a live swap.
template <typename T, typename Swap>
void SwapEach(Swap swap) {
    const auto objects = OrvanEngine::Resources::FindObjectsOfTypeAll<T>();
    for (int32_t i = 0; i < objects->Length(); ++i) {
        const sr::Ref<T> object = (*objects)[i];
        if (object == nullptr) continue;
        const sr::Ref<HdAssetSwap> hd = object->template GetComponent<HdAssetSwap>();
        if (hd != nullptr) swap(hd);
    }
}

}  // namespace

// --- The watcher -------------------------------------------------------------------------

sr::Coro HdUiBundleWatcher::Start() {
    const auto wait = sr::New<OrvanEngine::WaitForSeconds>(1.0f);
    for (;;) {
        sr::Ref<OrvanEngine::AssetBundle> found;
        BundleCache::TryGetEntry(sr::Str(HdUiNames::BundleKey), found);
        hdBundle = found;
        if (hdBundle != nullptr) break;
        co_yield wait;
    }
    SwapAll();
}

void HdUiBundleWatcher::SwapAll() {
    if (hdBundle == nullptr) return;
    SwapEach<Panelkit::UIAtlas>([](const sr::Ref<HdAssetSwap>& hd) { hd->SwapAtlas(); });
    SwapEach<Panelkit::UIFont>([](const sr::Ref<HdAssetSwap>& hd) { hd->SwapFont(); });
    OrvanEngine::Resources::UnloadUnusedAssets();
}

// --- The swap beside an atlas or font ---------------------------------------------------

bool HdAssetSwap::IsHdEnabled() {
    return !OrvanEngine::Application::get_isEditor() && DeviceFeatureTable::IsFeatureEnabled(HdUiNames::HdFeature);
}

sr::Ref<OrvanEngine::Object> HdAssetSwap::LoadHd(const sr::Ref<System::Type>& type) const {
    const sr::Ref<OrvanEngine::AssetBundle> bundle = HdUiBundleWatcher::hdBundle;
    if (bundle == nullptr) return nullptr;
    return bundle->Load(baseName + sr::Str(HdUiNames::AssetSuffix), type);
}

void HdAssetSwap::SwapAtlas() {
    if (!IsHdEnabled()) return;
    const sr::Ref<OrvanEngine::Object> loaded = LoadHd(sr::GetSystemType<Panelkit::UIAtlas>());
    const sr::Ref<Panelkit::UIAtlas> atlas = GetComponent<Panelkit::UIAtlas>();
    if (atlas == nullptr) return;
    atlas->set_replacement(sr::Ref<Panelkit::UIAtlas>(dynamic_cast<Panelkit::UIAtlas*>(loaded.get())));
    Report("atlas", atlas->get_replacement() != nullptr);
}

void HdAssetSwap::SwapFont() {
    if (!IsHdEnabled()) return;
    const sr::Ref<OrvanEngine::Object> loaded = LoadHd(sr::GetSystemType<Panelkit::UIFont>());
    const sr::Ref<Panelkit::UIFont> font = GetComponent<Panelkit::UIFont>();
    if (font == nullptr) return;
    font->set_replacement(sr::Ref<Panelkit::UIFont>(dynamic_cast<Panelkit::UIFont*>(loaded.get())));
    Report("font", font->get_replacement() != nullptr);
}

void HdAssetSwap::Report(const char* what, bool swapped) {
    const std::string name = baseName != nullptr ? baseName->ToUtf8() : std::string();
    OrvanEngine::Debug::Log(sr::Str("HdAssetSwap: the " + std::string(what) + " of " + get_gameObject()->get_name()->ToUtf8() +
                                    (swapped ? " draws from " + name + std::string(HdUiNames::AssetSuffix)
                                             : " has no counterpart " + name + std::string(HdUiNames::AssetSuffix))));
}

}  // namespace Game
