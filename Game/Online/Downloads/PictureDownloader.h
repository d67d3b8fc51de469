#pragma once
// The pictures of granted picture items (store items of kind Flag with
// picture names): each grant is queued, the bundles of its pictures are
// downloaded, each picture is loaded from its bundle and saved into the
// device's photo album, and a result page of the menus follows (saved, or
// failed). A picture item names one picture (a single) or several (a set):
// granting a set unlocks the singles it names, granting the last missing
// single of a set unlocks the set. Downloads and saves never overlap; saves
// wait while a run holds them, so the photo question and the result page
// never interrupt a run.
//
// Bundle addresses are only taken as https addresses, or as file
// addresses inside the application's raw files; any other is refused and
// counts as a failed download.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_FLAGS_CLASS(PictureDownloadFlags, int32_t, "", None = 0, Downloading = 1, Failed = 2, Held = 4, Saving = 8);

// One granted picture item: a slot per picture name, holding the single
// picture's item that supplies it (or nothing) and its downloaded bundle.
class PictureDownload : public System::Object {
    SR_CLASS(PictureDownload, System::Object);

public:
    using ItemArray = sr::Array<sr::Ref<StoreItem>>;
    using BundleArray = sr::Array<sr::Ref<OrvanEngine::AssetBundle>>;
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemArray>, pictures);
    SR_NONSERIALIZED_FIELD(sr::Ref<BundleArray>, bundles);
};

class PictureDownloader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PictureDownloader, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemRef = sr::Ref<StoreItem>;
    using ItemList = System::Collections::Generic::List<ItemRef>;
    using DownloadRef = sr::Ref<PictureDownload>;
    using DownloadList = System::Collections::Generic::List<DownloadRef>;
    static constexpr int32_t kCacheVersion = 1;
    static constexpr int32_t kSavedPage = 13;
    static constexpr int32_t kFailedPage = 12;

    // Where the bundles of the application's raw files are looked for when
    // localBundles is set (the headless content), instead of the content base.
    SR_FIELD(bool, localBundles) = false;
    SR_NONSERIALIZED_FIELD(PictureDownloadFlags, flags) = PictureDownloadFlags::None;
    SR_NONSERIALIZED_FIELD(sr::Ref<DownloadList>, pending);
    SR_NONSERIALIZED_FIELD(sr::Ref<DownloadList>, downloaded);
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemList>, pictureItems);

    SR_STATIC_FIELD(sr::Ref<PictureDownloader>, Instance);

    static void OnItemGranted(const ItemRef& item);
    void Enqueue(const ItemRef& item);
    void QueueDownload(const ItemRef& item);
    void UnlockRelated(const ItemRef& item);
    ItemRef FindSinglePicture(const StringRef& name) const;
    bool IsQueued(const ItemRef& item) const;
    bool Has(PictureDownloadFlags bit) const { return (flags & bit) != PictureDownloadFlags::None; }

    static int32_t CountPictureNames(const ItemRef& item);
    static StringRef FirstPictureName(const ItemRef& item);
    static bool HasPictureName(const StringRef& name, const ItemRef& item);
    static bool IsPictureItem(const ItemRef& item) { return item.get() != nullptr && item->kind == StoreItemKind::Flag; }
    static int32_t CountPresent(const PictureDownload& download);
    static bool IsSetComplete(const ItemRef& set, const ItemList& items);
    // The bundle address of a picture; empty for one the downloader refuses.
    StringRef BundleUrl(const StringRef& name) const;
    static bool IsAllowedAddress(const StringRef& url);

    void Construct() override;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnRunStarting);
    SR_METHOD(OnRunContinuing);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(OnGameModeEntered);
    void OnRunStarting() { Set(PictureDownloadFlags::Held, true); }
    void OnRunContinuing() { Set(PictureDownloadFlags::Held, true); }
    void OnBeforeStateFlush() { Set(PictureDownloadFlags::Held, false); }
    void OnGameModeEntered() { Set(PictureDownloadFlags::Held, false); }
    void Set(PictureDownloadFlags bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
    static void MarkFetching(const ItemRef& item, bool on);
    sr::Coro DownloadPending();
    sr::Coro SavePictures();
    sr::Coro ShowResultWhenIdle(int32_t page);
};

}  // namespace Game
