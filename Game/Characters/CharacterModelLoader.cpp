#include "Game/Characters/CharacterModelLoader.h"

#include <cctype>
#include <string>

#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/StartupServices.h"
#include "Game/Online/Downloads/DownloadPopups.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/Store.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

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
}  // namespace

void CharacterModelLoader::Start() {
    isModelReady = false;
    if (downloads == nullptr) downloads = DownloadList::New();
    EventBus::Listen<Events::CharacterSelected>(sr::Ref<System::Object>(this));
    modelHolder = FindTagged(HolderTag);
    // The session's first request: the selected character's model.
    LoadCharacter(CharacterSelection::get_CurrentCharacter());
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
        if (FindDownload(character) != nullptr) {
            CharacterSelection::FallBackToFirst();
            return kShippedCharacter;
        }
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
    if (load == nullptr || FindTagged(ModelTag) == nullptr) co_yield StartCoroutine(DownloadAndLoadRoutine(character));
    OrvanEngine::Resources::UnloadUnusedAssets();
    co_yield nullptr;
    switching = false;
    if (downloadFailed) co_return;
    AttachModel(character);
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
}

sr::Ref<System::String> CharacterModelLoader::GetBundleUrl(const sr::Ref<System::String>& sceneName) {
    if (bundleBaseUrl == nullptr || !bundleBaseUrl->ToUtf8().starts_with("https://")) return sr::Str("");
    std::string key = sceneName->ToUtf8();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const sr::Ref<ConfigEntry> entry =
        GameConfig::get_IsLoaded() ? GameConfig::FindEntry(sr::Str(BundleSection), sr::Str(key)) : nullptr;
    if (entry == nullptr) {
        OrvanEngine::Debug::Log(sr::Str("CharacterModelLoader: no bundle entry \"" + key + "\" in section \"" +
                                        std::string(BundleSection) + "\""));
        return sr::Str("");
    }
    return sr::Str(bundleBaseUrl->ToUtf8() + entry->value->ToUtf8());
}

void CharacterModelLoader::ShowDownloadScreen(int32_t character, float progress) {
    downloadScreenShown = true;
    downloadScreenProgress = progress;
    if (!CharacterDownloadPopup::get_IsOpen()) {
        const sr::Ref<System::String> key =
            character >= 0 && character < CharacterUnlocks::kTableSize ? CharacterUnlocks::get_CharacterItemKeys()[character]
                                                                      : nullptr;
        CharacterDownloadPopup::Open(key.get() != nullptr ? Store::GetItem(key) : nullptr);
    }
    CharacterDownloadPopup::SetProgress(progress);
}

void CharacterModelLoader::HideDownloadScreen() {
    if (downloadScreenShown && CharacterDownloadPopup::get_IsOpen()) CharacterDownloadPopup::Close();
    downloadScreenShown = false;
}

sr::Coro CharacterModelLoader::DownloadAndLoadRoutine(int32_t character) {
    const sr::Ref<CharacterDownload> record = FindDownload(character);
    const sr::Ref<System::String> url = GetBundleUrl(SceneOf(character));
    if (record == nullptr || url->get_Length() == 0) {
        OrvanEngine::Debug::LogWarning(sr::Str("CharacterModelLoader: character " + std::to_string(character) +
                                               " has no model here and no bundle to download"));
        if (record != nullptr) record->status = record->progress = 0;
        OnDownloadFailed();
        co_return;
    }
    ShowDownloadScreen(character, record->progress);
    // The bundle download itself comes with the bundle registry's cache.
    OrvanEngine::Debug::LogWarning(sr::Str("CharacterModelLoader: bundle downloads are not available: " + url->ToUtf8()));
    record->status = 0;
    record->progress = 0;
    OnDownloadFailed();
}

void CharacterModelLoader::OnDownloadFailed() {
    downloadFailed = true;
    requestedCharacter = -1;  // asked again, it is tried again
    CharacterSelection::set_DownloadFailed(true);
    StartCoroutine(FailureRoutine());
}

sr::Coro CharacterModelLoader::FailureRoutine() {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(1.5f);
    HideDownloadScreen();
    co_yield sr::New<OrvanEngine::WaitForSeconds>(0.5f);
    ScreenShortcuts::ShowScreenPage(kErrorPage);
}

}  // namespace Game
