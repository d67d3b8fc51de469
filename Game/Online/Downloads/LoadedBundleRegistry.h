#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Path.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A bundle's description of itself: the object named DescriptorName in the
// bundle carries one, whose content is what the bundle brings.
class BundleDescriptor : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BundleDescriptor, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Object>, content);
};

// The asset bundles the game has loaded, by name (letter case aside), and
// typed loads from them.
class LoadedBundleRegistry : public System::Object {
    SR_CLASS(LoadedBundleRegistry, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using BundleTable = System::Collections::Generic::Dictionary<uint32_t, sr::Ref<OrvanEngine::AssetBundle>>;

    // Registers the bundle under the name; a later one of the same name replaces it.
    static void Register(const StringRef& name, const sr::Ref<OrvanEngine::AssetBundle>& bundle);
    // The bundle registered under the name, or null.
    static sr::Ref<OrvanEngine::AssetBundle> FindBundle(const StringRef& name);
    // Unloads the bundle registered under the name (the objects loaded from
    // it too, when asked) and forgets it; nothing without one.
    static void Unload(const StringRef& name, bool unloadAllLoadedObjects);
    static void SetLastLoaded(const sr::Ref<OrvanEngine::Object>& asset) { lastLoaded = asset; }
    // The name of the descriptor's object in a bundle.
    static constexpr std::string_view DescriptorName = "BundleDescriptor";
    // The content of the named bundle's descriptor; null without the
    // bundle, without a descriptor, or when that object is no descriptor.
    static sr::Ref<OrvanEngine::Object> GetDescriptor(const StringRef& name);

    // The asset of the path's file name without its folders and extension
    // ("a/b/c.png" loads "c") as a T, from the named bundle; null when the
    // bundle is not registered or the asset is no T.
    template<class T>
    static sr::Ref<T> Load(const StringRef& bundleName, const StringRef& assetPath) {
        sr::Ref<OrvanEngine::AssetBundle> bundle = FindBundle(bundleName);
        if (bundle == nullptr) return nullptr;
        StringRef name = System::IO::Path::GetFileNameWithoutExtension(assetPath.get());
        return OrvanEngine::Object::As<T>(bundle->Load(name, sr::GetSystemType<T>()));
    }
    // Every object of type T in the named bundle; null without the bundle.
    template<class T>
    static sr::Ref<sr::Array<sr::Ref<T>>> LoadAll(const StringRef& bundleName) {
        sr::Ref<OrvanEngine::AssetBundle> bundle = FindBundle(bundleName);
        if (bundle == nullptr) return nullptr;
        sr::Ref<System::Array> all = bundle->LoadAll(sr::GetSystemType<T>());
        if (all.get() == nullptr || all->GetClass() != sr::Array<sr::Ref<T>>::StaticClass()) return nullptr;
        return sr::Ref<sr::Array<sr::Ref<T>>>(static_cast<sr::Array<sr::Ref<T>>*>(all.get()));
    }
    // LoadAll<T> of the bundle name, for callers that pass one argument.
    template<class T>
    static sr::Ref<sr::Array<sr::Ref<T>>> LoadForward(const StringRef& bundleName) {
        return LoadAll<T>(bundleName);
    }

    // Loads the asset of the path's bare file name as a T from the named
    // bundle in the background and puts it in the last-loaded slot (null
    // when the bundle has none of that name and type); an unregistered
    // bundle ends at once and leaves the slot. Several loads at once share
    // the slot: it holds the last to finish.
    template<class T>
    static sr::Coro LoadAssetAsync(StringRef bundleName, StringRef assetPath) {
        const sr::Ref<OrvanEngine::AssetBundle> bundle = FindBundle(bundleName);
        if (bundle == nullptr) co_return;
        const StringRef name = System::IO::Path::GetFileNameWithoutExtension(assetPath.get());
        const sr::Ref<OrvanEngine::AssetBundleRequest> request = bundle->LoadAsync(name, sr::GetSystemType<T>());
        while (!request->get_isDone()) co_yield nullptr;
        SetLastLoaded(request->get_asset());
    }
    // LoadAssetAsync run on the host, waited for once.
    template<class T>
    static sr::Coro LoadAssetAsyncWrapper(sr::Ref<OrvanEngine::ScriptBehaviour> host, StringRef bundleName,
                                          StringRef assetPath) {
        co_yield host->StartCoroutine(LoadAssetAsync<T>(bundleName, assetPath));
    }

    SR_STATIC_FIELD(sr::Ref<BundleTable>, bundles);  // by the CRC of the lower-cased name
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Object>, lastLoaded);
};

}  // namespace Game
