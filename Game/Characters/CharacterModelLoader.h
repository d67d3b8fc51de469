#pragma once
// Puts the selected character's model into the scene: it loads the
// character's scene additively, parents the model under the holder object,
// fills the hero's registry again and sends SceneReady. A character whose
// scene the application lacks comes from a download of its bundle; only a
// record with an https address on the configured hosts is fetched, anything
// else takes the failure path (a log, the download screen closed and the
// error page after 2 s, no SceneReady). The first request after start-up
// always loads the character that ships with the application.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One downloadable character.
class CharacterDownload : public System::Object {
    SR_CLASS(CharacterDownload, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, label);
    SR_FIELD(int32_t, character) = 7;
    SR_FIELD(int32_t, status) = 0;  // 0 not available, 1 downloading, 2 cached
    SR_FIELD(float, progress) = 0;  // 0 to 1
    SR_FIELD(int32_t, version) = 0;
};

class CharacterModelLoader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterModelLoader, OrvanEngine::ScriptBehaviour);

public:
    using DownloadList = System::Collections::Generic::List<sr::Ref<CharacterDownload>>;

    static constexpr int32_t kShippedCharacter = 7;
    static constexpr int32_t kErrorPage = 19;
    static constexpr std::string_view HolderTag = "ModelHolder";
    static constexpr std::string_view ModelTag = "CharacterModel";
    static constexpr std::string_view BundleSection = "Bundles";

    SR_FIELD(sr::Ref<DownloadList>, downloads);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, modelHolder);
    SR_NONSERIALIZED_FIELD(bool, isModelReady) = false;
    SR_NONSERIALIZED_FIELD(bool, downloadFailed) = false;
    SR_FIELD(sr::Ref<System::String>, bundleBaseUrl);
    SR_NONSERIALIZED_FIELD(bool, firstRequestDone) = false;
    // The character the last request loads: asked for again (the first
    // menu state confirms the one loading since the start) it is not
    // loaded twice; -1 after a failure.
    SR_NONSERIALIZED_FIELD(int32_t, requestedCharacter) = -1;
    // Whether the download screen shows, and its progress.
    SR_NONSERIALIZED_FIELD(bool, downloadScreenShown) = false;
    SR_NONSERIALIZED_FIELD(float, downloadScreenProgress) = 0;

    bool get_IsModelReady() const { return isModelReady; }
    // A model switch is under way (from its request to its model attached
    // or its failure).
    SR_STATIC_FIELD(bool, switching) = false;
    static bool get_IsSwitching() { return switching; }
    void LoadCharacter(int32_t character);
    // The character a request loads: on the first request a downloadable
    // one gives way to the shipped one, and the selection falls back.
    int32_t ResolveRequest(int32_t character);
    sr::Ref<CharacterDownload> FindDownload(int32_t character);
    // The bundle address of a scene: the base address and the configured
    // entry; empty when either is missing or the base is no https address.
    sr::Ref<System::String> GetBundleUrl(const sr::Ref<System::String>& sceneName);
    // The loaded scene's model under the holder (logged), and the hero found.
    void AttachModel(int32_t character);
    // The download pop-up of the character's store item, fed the progress.
    void ShowDownloadScreen(int32_t character, float progress);
    void HideDownloadScreen();
    void OnDownloadFailed();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnCharacterSelected);
    void Start();
    void OnDestroy();
    void OnCharacterSelected(int32_t character);
    sr::Coro SwitchCharacterRoutine(int32_t character);
    sr::Coro DownloadAndLoadRoutine(int32_t character);
    sr::Coro FailureRoutine();
};

}  // namespace Game
