#include "Game/Online/Downloads/PictureDownloader.h"

#include <filesystem>
#include <string>

#include "Game/Online/WebRequest.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/BundleAddress.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/StoreHelper.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace R = RewardNames;

namespace {

constexpr std::string_view kHttpsScheme = "https://";
constexpr std::string_view kFileScheme = "file://";

bool IsName(const sr::Ref<System::String>& text) { return text.get() != nullptr && text->get_Length() > 0; }

}  // namespace

void PictureDownloader::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    pending = DownloadList::New();
    downloaded = DownloadList::New();
}

void PictureDownloader::Awake() {
    Instance = sr::Ref<PictureDownloader>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::BeforeStateFlush>(self);
    EventBus::Listen<Events::RunStarting>(self);
    EventBus::Listen<Events::RunContinuing>(self);
    EventBus::Listen<Events::GameModeEntered>(self);
}

void PictureDownloader::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

// --- Picture names --------------------------------------------------------------

int32_t PictureDownloader::CountPictureNames(const ItemRef& item) {
    if (item.get() == nullptr || item->names.get() == nullptr) return 0;
    int32_t count = 0;
    while (count < item->names->Length() && IsName((*item->names)[count])) ++count;
    return count;
}

PictureDownloader::StringRef PictureDownloader::FirstPictureName(const ItemRef& item) {
    if (item.get() == nullptr || item->names.get() == nullptr) return nullptr;
    for (const StringRef& name : *item->names)
        if (IsName(name)) return name;
    return nullptr;
}

bool PictureDownloader::HasPictureName(const StringRef& name, const ItemRef& item) {
    if (item.get() == nullptr || item->names.get() == nullptr || name.get() == nullptr) return false;
    for (const StringRef& entry : *item->names)
        if (entry.get() != nullptr && entry == name) return true;
    return false;
}

int32_t PictureDownloader::CountPresent(const PictureDownload& download) {
    int32_t count = 0;
    for (const ItemRef& picture : *download.pictures) count += picture.get() != nullptr ? 1 : 0;
    return count;
}

PictureDownloader::ItemRef PictureDownloader::FindSinglePicture(const StringRef& name) const {
    for (const ItemRef& item : *pictureItems)
        if (CountPictureNames(item) == 1 && (*item->names)[0] == name) return item;
    return nullptr;
}

bool PictureDownloader::IsQueued(const ItemRef& item) const {
    for (const DownloadRef& download : *pending)
        if (download->item.get() == item.get()) return true;
    return false;
}

bool PictureDownloader::IsSetComplete(const ItemRef& set, const ItemList& items) {
    if (items.get_Count() == 0) return false;
    bool found = false;
    for (const ItemRef& item : items) {
        if (CountPictureNames(item) != 1 || !HasPictureName((*item->names)[0], set)) continue;
        if (!item->Has(StoreItemFlags::Owned)) return false;
        found = true;
    }
    return found;
}

// --- Grants -----------------------------------------------------------------------

void PictureDownloader::OnItemGranted(const ItemRef& item) {
    // A flag item naming no picture (a bundle sold as a flag) has nothing to
    // fetch or save: queued, it would report a picture saved.
    if (IsPictureItem(item) && CountPictureNames(item) > 0 && Instance != nullptr) Instance->Enqueue(item);
}

void PictureDownloader::Enqueue(const ItemRef& item) {
    if (pictureItems.get() == nullptr) {
        pictureItems = ItemList::New();
        for (const ItemRef& entry : Store::get_Items())
            if (IsPictureItem(entry)) pictureItems->Add(entry);
    }
    QueueDownload(item);
    UnlockRelated(item);
}

void PictureDownloader::MarkFetching(const ItemRef& item, bool on) {
    if (on) item->downloadProgress = 0;
    item->Set(StoreItemFlags::Downloading, on);
}

void PictureDownloader::QueueDownload(const ItemRef& item) {
    const int32_t count = CountPictureNames(item);
    auto download = sr::New<PictureDownload>();
    download->item = item;
    download->pictures = PictureDownload::ItemArray::New(count);
    download->bundles = PictureDownload::BundleArray::New(count);
    MarkFetching(item, true);
    for (int32_t i = 0; i < count; ++i) {
        const ItemRef single = FindSinglePicture((*item->names)[i]);
        if (single.get() == nullptr || IsQueued(single)) continue;
        (*download->pictures)[i] = single;
        MarkFetching(single, true);
    }
    pending->Add(download);
}

void PictureDownloader::UnlockRelated(const ItemRef& item) {
    const int32_t count = CountPictureNames(item);
    for (int32_t i = 0; i < count; ++i)
        for (const ItemRef& entry : *pictureItems)
            if (HasPictureName((*item->names)[i], entry) &&
                (CountPictureNames(entry) == 1 || IsSetComplete(entry, *pictureItems)))
                StoreHelper::MarkOwned(entry);
}

// --- Passes ------------------------------------------------------------------------

void PictureDownloader::Update() {
    if (pending->get_Count() > 0 && !Has(PictureDownloadFlags::Downloading) && !Has(PictureDownloadFlags::Saving))
        StartCoroutine(DownloadPending());
    if (!Has(PictureDownloadFlags::Downloading) && !Has(PictureDownloadFlags::Held) && downloaded->get_Count() > 0 &&
        !Has(PictureDownloadFlags::Saving))
        StartCoroutine(SavePictures());
}

bool PictureDownloader::IsAllowedAddress(const StringRef& url) {
    const std::string address = sr::ToUtf8(url.get());
    if (address.starts_with(kHttpsScheme)) return true;
    if (!address.starts_with(kFileScheme)) return false;
    // A file only inside the application's raw files, with no way out of them.
    const std::filesystem::path file = std::filesystem::path(address.substr(kFileScheme.size())).lexically_normal();
    const std::filesystem::path raw =
        std::filesystem::path(OrvanEngine::Application::get_streamingAssetsPath()->ToUtf8()).lexically_normal();
    const auto [rawEnd, fileAt] = std::mismatch(raw.begin(), raw.end(), file.begin(), file.end());
    if (rawEnd != raw.end() && !rawEnd->empty()) return false;
    for (auto part = fileAt; part != file.end(); ++part)
        if (*part == "..") return false;
    return fileAt != file.end();
}

PictureDownloader::StringRef PictureDownloader::BundleUrl(const StringRef& name) const {
    const StringRef base = localBundles
                               ? sr::Str(std::string(kFileScheme) + OrvanEngine::Application::get_streamingAssetsPath()->ToUtf8())
                               : BundleAddress::contentBase;
    const StringRef url =
        BundleAddress::MakeOn(base, name, sr::Str(R::PictureBundleSuffix), sr::Str(R::PictureBundlePath));
    if (IsAllowedAddress(url)) return url;
    OrvanEngine::Debug::LogWarning(sr::Str("PictureDownloader: refused the bundle address " + url->ToUtf8()));
    return sr::Str("");
}

sr::Coro PictureDownloader::DownloadPending() {
    Set(PictureDownloadFlags::Downloading, true);
    for (int32_t r = 0; r < pending->get_Count() && !Has(PictureDownloadFlags::Failed); ++r) {
        const DownloadRef record = (*pending)[r];
        const int32_t total = CountPresent(*record);
        int32_t done = 0;
        for (int32_t i = 0; i < record->pictures->Length(); ++i) {
            const ItemRef picture = (*record->pictures)[i];
            if (picture.get() == nullptr) continue;
            const StringRef url = BundleUrl(FirstPictureName(picture));
            sr::Ref<OrvanEngine::AssetBundle> bundle;
            if (url->get_Length() > 0) {
                const sr::Ref<OrvanEngine::WWW> download = WebRequest::NewCachedDownload(url, kCacheVersion);
                while (!download->get_isDone() && download->get_error().get() == nullptr) {
                    picture->downloadProgress = download->get_progress();
                    record->item->downloadProgress = (float(done) + download->get_progress()) / float(total);
                    co_yield nullptr;
                }
                const StringRef error = download->get_error();
                if (error.get() == nullptr) bundle = download->get_assetBundle();
                if (bundle == nullptr)
                    OrvanEngine::Debug::LogWarning(sr::Str("PictureDownloader: " + url->ToUtf8() + ": " +
                                                           (error.get() != nullptr ? error->ToUtf8() : "no asset bundle")));
            }
            ++done;
            if (bundle == nullptr) {
                picture->downloadProgress = 0;
                Set(PictureDownloadFlags::Failed, true);
                break;
            }
            picture->downloadProgress = 1;
            (*record->bundles)[i] = bundle;
        }
        record->item->downloadProgress = Has(PictureDownloadFlags::Failed) ? 0.f : 1.f;
    }
    for (const DownloadRef& record : *pending) downloaded->Add(record);
    pending->Clear();
    Set(PictureDownloadFlags::Downloading, false);
}

sr::Coro PictureDownloader::SavePictures() {
    Set(PictureDownloadFlags::Saving, true);
    const bool failed = Has(PictureDownloadFlags::Failed);
    bool askForAccess = true;
    int32_t status = NativeUtils::GetPhotoLibraryAuthorization(true);
    while (status == 0) {
        co_yield nullptr;
        status = NativeUtils::GetPhotoLibraryAuthorization(false);
    }
    bool allSaved = true;
    for (const DownloadRef& record : *downloaded)
        for (int32_t i = 0; i < record->pictures->Length(); ++i) {
            if ((*record->pictures)[i].get() == nullptr) continue;
            const sr::Ref<OrvanEngine::AssetBundle> bundle = (*record->bundles)[i];
            (*record->bundles)[i] = nullptr;
            if (failed) {
                if (bundle != nullptr) bundle->Unload(true);
                continue;
            }
            StringRef name = FirstPictureName((*record->pictures)[i]);
            if (DeviceQuality::IsLowEndDevice()) name = sr::Str(R::LowEndPicturePrefix) + name;
            sr::Ref<OrvanEngine::Texture2D> texture;
            if (bundle != nullptr) {
                const auto request = bundle->LoadAsync(name, sr::GetSystemType<OrvanEngine::Texture2D>());
                co_yield request;
                const sr::Ref<OrvanEngine::Object> asset = request->get_asset();
                if (asset.get() != nullptr && asset->GetClass() == OrvanEngine::Texture2D::StaticClass())
                    texture = sr::Ref<OrvanEngine::Texture2D>(static_cast<OrvanEngine::Texture2D*>(asset.get()));
            }
            // Every picture counts: one that failed fails the pass.
            allSaved = NativeUtils::SaveImageToPhotos(texture, name, askForAccess) && allSaved;
            askForAccess = false;
            if (bundle != nullptr) bundle->Unload(true);
        }
    co_yield OrvanEngine::Resources::UnloadUnusedAssets();
    if (pending->get_Count() == 0)
        StartCoroutine(ShowResultWhenIdle(!failed && allSaved ? kSavedPage : kFailedPage));
    // The pictures stay in their slots until here, so the items they were
    // fetched for are told the pass has ended too.
    for (const DownloadRef& record : *downloaded) {
        record->item->Set(StoreItemFlags::Downloading, false);
        for (const ItemRef& picture : *record->pictures)
            if (picture.get() != nullptr) picture->Set(StoreItemFlags::Downloading, false);
    }
    downloaded->Clear();
    Set(PictureDownloadFlags::Failed, false);
    Set(PictureDownloadFlags::Saving, false);
}

sr::Coro PictureDownloader::ShowResultWhenIdle(int32_t page) {
    while (MenuScreenManager::get_IsScreenOpen()) co_yield nullptr;
    const std::string event = "PictureResultPage(" + std::to_string(page) + ")";
    OrvanEngine::RunSummary::Append(sr::Str("reward events"), sr::Str(event));
    OrvanEngine::Debug::Log(sr::Str("PictureDownloader " + event + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
    ScreenShortcuts::ShowScreenPage(page);
}

}  // namespace Game
