#include "Game/Characters/CharacterModelLoader.h"

#include <cctype>
#include <string>

#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/StartupServices.h"
#include "Game/Online/Downloads/BundleCache.h"
#include "Game/Online/Downloads/DownloadPopups.h"
#include "Game/Online/WebRequest.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/Store.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

// The object with the tag; none in a project without the tag.
sr::Ref<OrvanEngine::GameObject> FindTagged(std::string_view tag) {
    try {
        return OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(tag));
    } catch (const sr::ScriptError& error) {
        OrvanEngine::Debug::LogWarning(sr::Str(std::string("CharacterModelLoader: ") + error.what()));
        return nullptr;
    }
}

sr::Ref<System::String> SceneOf(int32_t character) {
    return (*SceneNames::get_Names())[character];
}

void LoaderLog(const std::string& text) { OrvanEngine::Debug::Log(sr::Str("CharacterModelLoader: " + text)); }

std::string LowerText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The file name of an address: its part after the last "/", without a query.
std::string FileOfAddress(const std::string& url) {
    std::string file = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
    return file.substr(0, file.find('?'));
}
}  // namespace

void CharacterModelLoader::Start() {
    isModelReady = false;
    if (downloads == nullptr) downloads = DownloadList::New();
    EventBus::Listen<Events::CharacterSelected>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::SessionSyncRequested>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this), EventBusPriority::Last);
    modelHolder = FindTagged(HolderTag);
    // The session's first request: the selected character's model.
    LoadCharacter(SelectedContent());
}

// The content id of the character the selection stands on (the carousel's
// position is not one); the shipped character before the roster is known.
int32_t CharacterModelLoader::SelectedContent() {
    const sr::Ref<CharacterSelection> selection = CharacterSelection::get_Instance();
    const int32_t position = CharacterSelection::get_CurrentCharacter();
    if (selection == nullptr || selection->characters.get() == nullptr || position < 0 ||
        position >= selection->characters->Length())
        return kShippedCharacter;
    return (*selection->characters)[position]->contentId;
}

void CharacterModelLoader::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

sr::Ref<CharacterDownload> CharacterModelLoader::FindDownload(int32_t character) {
    if (downloads == nullptr) return nullptr;
    for (const sr::Ref<CharacterDownload>& record : *downloads)
        if (record != nullptr && record->character == character) return record;
    return nullptr;
}

int32_t CharacterModelLoader::ResolveRequest(int32_t character) {
    if (!firstRequestDone) {
        firstRequestDone = true;
        // The start never waits for a download: the shipped model comes
        // first. The saved choice stays the selection, and the menu's
        // confirmation asks for its model.
        if (FindDownload(character) != nullptr) return kShippedCharacter;
    }
    // Below the first character's entry there is no choice yet: the
    // shipped character stands in.
    return character < kShippedCharacter ? kShippedCharacter : character;
}

void CharacterModelLoader::LoadCharacter(int32_t character) {
    requestedCharacter = ResolveRequest(character);
    StartCoroutine(SwitchCharacterRoutine(requestedCharacter));
}

void CharacterModelLoader::OnCharacterSelected(int32_t character) {
    if (character != requestedCharacter) LoadCharacter(character);
}

sr::Coro CharacterModelLoader::SwitchCharacterRoutine(int32_t character) {
    switching = true;
    EventBus::Send<Events::CharacterLoadStarted>();
    if (PlayerCharacter::get_ModelTransform() != nullptr) {
        if (modelHolder != nullptr) {
            const sr::Ref<OrvanEngine::Transform> holder = modelHolder->get_transform();
            for (int32_t i = 0; i < holder->get_childCount(); ++i)
                OrvanEngine::Object::Destroy(holder->GetChild(i)->get_gameObject());
        }
        PlayerCharacter::Clear();
        co_yield nullptr;
    }
    EventBus::Send<Events::CharacterSceneLoading>();
    downloadFailed = false;
    const sr::Ref<OrvanEngine::AsyncOperation> load =
        OrvanEngine::Application::LoadLevelAsync(SceneOf(character), -1, true, false);
    if (load != nullptr) co_yield load;
    // A scene that brought no model (one no content fills yet) is as good
    // as none: the model has to come from a download.
    const bool fromBundle = load == nullptr || FindTagged(ModelTag) == nullptr;
    if (fromBundle) co_yield StartCoroutine(DownloadAndLoadRoutine(character));
    OrvanEngine::Resources::UnloadUnusedAssets();
    co_yield nullptr;
    if (downloadFailed) ++failedSwitches;
    if (downloadFailed && character != kShippedCharacter) {
        // A hero is never left without a model: the shipped character's
        // comes back, and a run waiting on the switch starts with it.
        requestedCharacter = kShippedCharacter;
        CharacterSelection::FallBackToFirst();
        co_yield StartCoroutine(SwitchCharacterRoutine(kShippedCharacter));
        co_return;
    }
    switching = false;
    if (downloadFailed) co_return;
    AttachModel(character);
    if (fromBundle) RebindHolderShaders();
    isModelReady = true;
    EventBus::Send<Events::SceneReady>();
    co_yield nullptr;
}

void CharacterModelLoader::AttachModel(int32_t character) {
    const sr::Ref<OrvanEngine::GameObject> model = FindTagged(ModelTag);
    if (model != nullptr && modelHolder != nullptr) {
        model->get_transform()->set_parent(modelHolder->get_transform());
        model->get_transform()->set_localPosition(OrvanEngine::Vector3::get_zero());
        OrvanEngine::Debug::Log(sr::Str("CharacterModelLoader: the hero wears " + model->get_name()->ToUtf8() +
                                        " of character " + std::to_string(character)));
    }
    PlayerCharacter::FindCharacter();
    PlayerCharacter::Initialise();
    // Whatever holds parts of the hero's model takes them again.
    EventBus::Send<Events::CharacterLoaded>();
}

void CharacterModelLoader::RebindHolderShaders() {
    if (modelHolder != nullptr) StartCoroutine(RebindShaders(modelHolder));
}

sr::Coro CharacterModelLoader::RebindShaders(sr::Ref<OrvanEngine::GameObject> object) {
    co_yield StartCoroutine(ShaderRebinding::RebindUnder(object, RebindPace));
    if (object == nullptr) co_return;
    // What the model is drawn with now, material by material.
    std::string drawn;
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *object->GetComponentsInChildren<OrvanEngine::Renderer>(true)) {
        const auto materials = renderer != nullptr ? renderer->get_sharedMaterials() : nullptr;
        if (materials.get() == nullptr) continue;
        for (const sr::Ref<OrvanEngine::Material>& material : *materials)
            if (material != nullptr && material->get_shader() != nullptr)
                drawn += (drawn.empty() ? "" : ", ") + material->get_name()->ToUtf8() + " with " +
                         material->get_shader()->get_name()->ToUtf8();
    }
    LoaderLog("the downloaded model's materials have the application's shaders: " + (drawn.empty() ? "none" : drawn));
}

std::string CharacterModelLoader::BundleBase() const {
    if (bundleBaseUrl != nullptr && bundleBaseUrl->ToUtf8().starts_with("https://")) return bundleBaseUrl->ToUtf8();
    const std::string server = WebRequest::GameServerBase();
    return server.empty() ? std::string() : server + std::string(ServerFolder);
}

sr::Ref<System::String> CharacterModelLoader::GetBundleUrl(const sr::Ref<System::String>& sceneName) {
    const std::string base = BundleBase();
    if (base.empty()) return sr::Str("");
    const std::string key = LowerText(sceneName->ToUtf8());
    sr::Ref<System::String> value;
    if (GameConfig::get_IsLoaded()) {
        if (const sr::Ref<ConfigEntry> entry = GameConfig::FindEntry(sr::Str(BundleSection), sr::Str(key)); entry != nullptr)
            value = entry->value;
    } else if (const sr::Ref<BundleCache> cache = BundleCache::get_Instance(); cache != nullptr) {
        value = cache->FindEntryPath(sr::Str(key));
    }
    if (value == nullptr || value->get_Length() == 0) {
        LoaderLog("no bundle entry \"" + key + "\" in section \"" + std::string(BundleSection) + "\"");
        return sr::Str("");
    }
    // The entry is a file of the base's folder, nothing that leads elsewhere.
    const std::string file = value->Trim()->ToUtf8();
    if (file.empty() || file.front() == '.' || file.find_first_of("/\\:@?") != std::string::npos) {
        LoaderLog("bundle entry \"" + key + "\" is no file name: " + file);
        return sr::Str("");
    }
    return sr::Str(base + file);
}

std::string CharacterModelLoader::CheckListed(const sr::Ref<System::String>& url, const sr::Ref<CharacterDownload>& record,
                                              uint32_t& checksum) const {
    checksum = 0;
    if (!listRead) return "the character list could not be had";
    const auto found = listed.find(FileOfAddress(url->ToUtf8()));
    if (found == listed.end()) return "it is not on the character list";
    if (found->second.version != record->version)
        return "its version " + std::to_string(record->version) + " does not match the list's " +
               std::to_string(found->second.version);
    checksum = found->second.checksum;
    return {};
}

sr::Coro CharacterModelLoader::ReadList() {
    while (listReading) co_yield nullptr;
    if (listRead) co_return;
    const std::string base = BundleBase();
    if (base.empty()) co_return;
    listReading = true;
    const sr::Ref<WebRequest> request = WebRequest::StartAddress(
        sr::Str(base + std::string(ListFile) + std::string(Names::PackCacheBuster)) +
            System::Int64::ToString(System::DateTime::get_UtcNow().get_Ticks()),
        false);
    co_yield request->get_Coroutine();
    listReading = false;
    std::string reason;
    ContentDownloader::PackList read;
    if (request->get_Failed())
        reason = request->get_Error()->ToUtf8();
    else if (ContentDownloader::ParsePackList(request->get_Text() != nullptr ? request->get_Text()->ToUtf8() : std::string(),
                                              read, reason))
        reason.clear();
    if (!reason.empty() || request->get_Failed()) {
        LoaderLog("the character list " + std::string(ListFile) + " is refused: " + reason);
        co_return;
    }
    listed = std::move(read);
    listRead = true;
}

void CharacterModelLoader::KeepVersion(const sr::Ref<System::String>& url, int32_t version) {
    const sr::Ref<BundleCache> cache = BundleCache::get_Instance();
    if (cache == nullptr || cache->versionRecords == nullptr) return;
    const sr::Ref<System::String> name = sr::Str(FileOfAddress(url->ToUtf8()));
    auto& records = cache->versionRecords;
    if (records->versions != nullptr)
        for (int32_t i = 0; i < records->versions->get_Count(); ++i)
            if ((*records->versions)[i].name == name && (*records->versions)[i].version == version) return;
    records->Add(name, version);
    records->Save();
}

void CharacterModelLoader::ShowDownloadScreen(int32_t character, float progress) {
    downloadScreenShown = true;
    downloadScreenProgress = progress;
    if (!downloadScreenQueued) {
        downloadScreen = CharacterDownloadPopup::Open(CharacterSelection::GetStoreItemForContent(character));
        downloadScreenQueued = true;
    }
    CharacterDownloadPopup::SetProgress(progress);
}

void CharacterModelLoader::SetDownloadProgress(float progress) {
    if (!downloadScreenShown) return;
    downloadScreenProgress = progress;
    CharacterDownloadPopup::SetProgress(progress);
}

void CharacterModelLoader::HideDownloadScreen() {
    if (!downloadScreenShown) return;
    downloadScreenShown = false;
    downloadScreenQueued = false;
    StartCoroutine(CloseDownloadScreen());
}

// The screen comes up through the menu's queue some frames after it was
// asked for, and a close asked for while the menu is in a transition is
// not taken: the close is asked for again each frame until the screen is
// gone (a few seconds at most).
sr::Coro CharacterModelLoader::CloseDownloadScreen() {
    const sr::Ref<AnimatedPanel> screen = downloadScreen;
    bool seen = false;
    for (int32_t frame = 0; frame < kScreenCloseFrames && screen != nullptr; ++frame) {
        if (downloadScreenShown || !MenuScreenManager::get_Exists()) co_return;  // shown again meanwhile
        if (MenuScreenManager::instance->get_ShownPanel() == screen) {
            seen = true;
            MenuScreenManager::CloseScreen();
        } else if (seen) {
            co_return;
        }
        co_yield nullptr;
    }
}

sr::Coro CharacterModelLoader::DownloadAndLoadRoutine(int32_t character) {
    const sr::Ref<CharacterDownload> record = FindDownload(character);
    const sr::Ref<System::String> name = SceneOf(character);
    // The bundle's entry is the configuration's: a launch whose saved choice
    // is a downloaded character asks for its model before the configuration
    // is in, and waits for it as the bundle cache does (the cache's own list
    // names only its categories' bundles).
    if (!GameConfig::get_IsLoaded() && !BundleBase().empty())
        if (const sr::Ref<BundleCache> cache = BundleCache::get_Instance(); cache != nullptr)
            co_yield StartCoroutine(cache->WaitForConfiguration());
    const sr::Ref<System::String> url = GetBundleUrl(name);
    if (record == nullptr || url->get_Length() == 0) {
        OrvanEngine::Debug::LogWarning(sr::Str("CharacterModelLoader: character " + std::to_string(character) +
                                               " has no model here and no bundle to download"));
        if (record != nullptr) record->status = record->progress = 0;
        OnDownloadFailed();
        co_return;
    }
    bool first = true;
    while (record->status == 1) {
        first = false;
        ShowDownloadScreen(character, record->progress);
        co_yield nullptr;
    }
    if (OrvanEngine::Caching::IsVersionCached(url, record->version)) {
        record->status = 2;
        record->progress = 100;
    } else if (first) {
        record->progress = 0;
        ShowDownloadScreen(character, 0);
    }
    if (!first) {
        co_yield nullptr;
        co_yield nullptr;
    }
    co_yield StartCoroutine(ReadList());
    uint32_t checksum = 0;
    std::string refusal = CheckListed(url, record, checksum);
    sr::Ref<OrvanEngine::WWW> download;
    if (refusal.empty()) {
        download = WebRequest::NewCachedDownload(url->Trim(), record->version, checksum);
        record->status = 1;
        while (!download->get_isDone()) {
            if (first) {
                record->progress = download->get_progress();
                SetDownloadProgress(record->progress);
            }
            co_yield nullptr;
        }
        const sr::Ref<System::String> error = download->get_error();
        if (error != nullptr && error->get_Length() > 0) refusal = error->ToUtf8();
    }
    sr::Ref<OrvanEngine::AssetBundle> bundle = refusal.empty() ? download->get_assetBundle() : nullptr;
    if (refusal.empty() && bundle == nullptr) refusal = "it is no asset bundle this game loads";
    sr::Ref<OrvanEngine::AsyncOperation> load;
    if (bundle != nullptr) {
        record->status = 2;
        if (loadedBundles == nullptr) loadedBundles = BundleList::New();
        loadedBundles->Add(bundle);
        KeepVersion(url, record->version);
        if (first) SetDownloadProgress(1);
        load = OrvanEngine::Application::LoadLevelAsync(name, -1, true, false);
        if (load == nullptr) refusal = "its scene " + name->ToUtf8() + " cannot be loaded from it";
    }
    if (!refusal.empty()) {
        LoaderLog("the bundle " + FileOfAddress(url->ToUtf8()) + " of character " + std::to_string(character) +
                  " is refused: " + refusal);
        if (download != nullptr) download->Dispose();
        record->status = 0;
        record->progress = 0;
        OnDownloadFailed();
        co_return;
    }
    co_yield load;
    LoaderLog("character " + std::to_string(character) + " loaded from the bundle " + FileOfAddress(url->ToUtf8()));
    HideDownloadScreen();
}

void CharacterModelLoader::CheckDownloads() {
    if (downloads == nullptr) return;
    for (const sr::Ref<CharacterDownload>& record : *downloads) {
        if (record == nullptr || record->character < 0 || record->character >= SceneNames::kCount) continue;
        const sr::Ref<System::String> url = GetBundleUrl(SceneOf(record->character));
        if (url->get_Length() == 0) continue;
        if (OrvanEngine::Caching::IsVersionCached(url, record->version))
            record->status = 2;
        else if (CharacterSelection::IsContentOwned(record->character) && record->status == 0)
            StartCoroutine(BackgroundDownloadRoutine(url, record));
    }
}

sr::Coro CharacterModelLoader::BackgroundDownloadRoutine(sr::Ref<System::String> url, sr::Ref<CharacterDownload> record) {
    record->status = 1;
    co_yield StartCoroutine(ReadList());
    uint32_t checksum = 0;
    std::string refusal = CheckListed(url, record, checksum);
    if (refusal.empty()) {
        LoaderLog("fetching the bundle " + FileOfAddress(url->ToUtf8()) + " of character " + std::to_string(record->character) +
                  " in the background");
        const sr::Ref<OrvanEngine::WWW> download = WebRequest::NewCachedDownload(url->Trim(), record->version, checksum);
        while (!download->get_isDone()) {
            record->progress = download->get_progress();
            co_yield nullptr;
        }
        const sr::Ref<System::String> error = download->get_error();
        if (error != nullptr && error->get_Length() > 0) refusal = error->ToUtf8();
        download->Dispose();
    }
    if (!refusal.empty()) {
        LoaderLog("the bundle " + FileOfAddress(url->ToUtf8()) + " of character " + std::to_string(record->character) +
                  " is refused: " + refusal);
        record->status = 0;
        record->progress = 0;
        co_return;
    }
    record->status = 2;
    record->progress = 1;
    KeepVersion(url, record->version);
}

void CharacterModelLoader::OnStorePurchaseCompleted(const sr::Ref<System::Object>& item, const sr::Ref<System::Object>& result) {
    OnPurchaseFinished(item, result != nullptr && sr::Unbox<PurchaseOutcome>(result) == PurchaseOutcome::Succeeded);
}

void CharacterModelLoader::OnPurchaseFinished(const sr::Ref<System::Object>& item, bool success) {
    const auto bought = sr::Ref<StoreItem>(dynamic_cast<StoreItem*>(item.get()));
    if (!success || bought == nullptr || bought->id == nullptr || downloads == nullptr) return;
    for (const sr::Ref<CharacterDownload>& record : *downloads) {
        const sr::Ref<StoreItem> owned = record != nullptr ? CharacterSelection::GetStoreItemForContent(record->character) : nullptr;
        if (owned != nullptr && owned->id == bought->id) {
            CheckDownloads();
            return;
        }
    }
}

void CharacterModelLoader::OnDownloadFailed() {
    downloadFailed = true;
    requestedCharacter = -1;  // asked again, it is tried again
    CharacterSelection::set_DownloadFailed(true);
    // Closed at once, while the menu still holds it: a run that starts
    // after the switch would otherwise run under it.
    HideDownloadScreen();
    StartCoroutine(FailureRoutine());
}

// The error page tells of the failure 2 s later, unless a run has started
// meanwhile (it never covers a run).
sr::Coro CharacterModelLoader::FailureRoutine() {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(2.0f);
    const GameFlowState state = GameFlowManager::get_CurrentState();
    if (state != GameFlowState::Playing && state != GameFlowState::Paused) ScreenShortcuts::ShowScreenPage(kErrorPage);
}

}  // namespace Game
