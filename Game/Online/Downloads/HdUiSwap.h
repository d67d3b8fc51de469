#pragma once
// The high-resolution menu art: where the device's feature table allows
// it, the menu's atlases and fonts that carry an HdAssetSwap draw with
// their high-resolution counterparts from a downloaded bundle (the
// toolkit's replacement), once HdUiBundleWatcher finds that bundle in the
// bundle cache; the engine's unused assets are unloaded afterwards.
#include <string_view>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace HdUiNames {
// The bundle cache's key of the high-resolution bundle: the first start-up
// bundle (the core's), which the cache keeps under its whole name.
inline constexpr std::string_view BundleKey = "startup_core";
// An asset's name in the bundle: its base name and this suffix.
inline constexpr std::string_view AssetSuffix = "_hd";
inline constexpr std::string_view HdFeature = "HdUiFeature";
}  // namespace HdUiNames

class HdUiBundleWatcher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HdUiBundleWatcher, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::AssetBundle>, hdBundle);

    // Every loaded atlas and font with a live HdAssetSwap takes its
    // replacement from hdBundle; then unused assets are unloaded. Nothing
    // without the bundle.
    static void SwapAll();

private:
    SR_METHOD(Start);
    sr::Coro Start();
};

class HdAssetSwap : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HdAssetSwap, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, baseName);

    static bool IsHdEnabled();
    // The atlas (font) beside it is replaced by the bundle's asset of its
    // base name and suffix, or by none when the bundle has no such atlas
    // (font).
    void SwapAtlas();
    void SwapFont();

private:
    sr::Ref<OrvanEngine::Object> LoadHd(const sr::Ref<System::Type>& type) const;
    // The log's line of a swap: whether the atlas (font) took its counterpart.
    void Report(const char* what, bool swapped);
};

}  // namespace Game
