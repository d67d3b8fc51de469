#pragma once
// Puts the selected character's model into the scene: it loads the
// character's scene additively, parents the model under the holder object,
// fills the hero's registry again (CharacterLoaded tells it) and sends
// SceneReady. A character whose
// scene the application lacks (or whose scene brings no model) comes from
// a download of its bundle through the engine's versioned cache, with the
// download screen showing its progress, and its scene is then loaded from
// the bundle. A bundle's address is the base (an https one set on the
// loader, else the folder "characters/" of the game's own server) and the
// configuration's entry; the folder's list ("list.txt", one line a file:
// "<path> <size> <checksum> <version>") must name the file with the
// record's version, and the download is asked for with the listed
// checksum, which the engine checks. Anything else takes the failure path:
// a log naming the file, the download screen closed, the shipped
// character's model loaded instead (the selection falls back to the first
// character) and, unless a run has started meanwhile, the error page
// after 2 s. A model from a bundle has its materials bound again to the
// application's shaders of the same names. The first request after
// start-up never waits for a download: a downloadable character gives way
// to the one that ships with the application, and the menu's confirmation
// of the saved choice then asks for its model; the owned characters'
// bundles are fetched in the background at every session sync and after a
// character's purchase.
#include <cstdint>
#include <string>

#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Online/Downloads/ShaderRebinding.h"
#include "Game/Panels/AnimatedPanel.h"

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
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
    static constexpr int32_t kScreenCloseFrames = 300;
    static constexpr std::string_view HolderTag = "ModelHolder";
    static constexpr std::string_view ModelTag = "CharacterModel";
    static constexpr std::string_view BundleSection = "Bundles";
    // A frame after each material of a downloaded model re-bound, and for
    // a renderer gone meanwhile.
    static constexpr ShaderRebinding::Pace RebindPace{.afterMaterial = 1, .afterRenderer = 0, .goneRenderer = 1};
    // The game server's folder of character bundles and its list.
    static constexpr std::string_view ServerFolder = "characters/";
    static constexpr std::string_view ListFile = "list.txt";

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
    SR_NONSERIALIZED_FIELD(sr::Ref<AnimatedPanel>, downloadScreen);
    // The bundles downloaded characters' scenes came from, kept loaded.
    using BundleList = System::Collections::Generic::List<sr::Ref<OrvanEngine::AssetBundle>>;
    SR_NONSERIALIZED_FIELD(sr::Ref<BundleList>, loadedBundles);

    bool get_IsModelReady() const { return isModelReady; }
    // A model switch is under way (from its request to its model attached
    // or its failure).
    SR_STATIC_FIELD(bool, switching) = false;
    static bool get_IsSwitching() { return switching; }
    // Switches that ended without the model asked for (its download or its
    // scene failed; the shipped character's model may stand in): a waiter
    // compares the count before and after its switch.
    SR_STATIC_FIELD(int32_t, failedSwitches) = 0;
    static int32_t get_FailedSwitches() { return failedSwitches; }
    void LoadCharacter(int32_t character);
    // The character a request loads: on the first request a downloadable
    // one gives way to the shipped one (the selection keeps the saved one).
    int32_t ResolveRequest(int32_t character);
    // The content id of the selected character (the shipped one without a
    // roster).
    static int32_t SelectedContent();
    sr::Ref<CharacterDownload> FindDownload(int32_t character);
    // The bundle address of a scene: the base address and the configured
    // entry; empty when either is missing or the base is no https address.
    sr::Ref<System::String> GetBundleUrl(const sr::Ref<System::String>& sceneName);
    // The base of the bundle addresses: bundleBaseUrl when it is https, else
    // the game server's folder; empty without either.
    std::string BundleBase() const;
    // Why the bundle at the address may not be fetched for the record: off
    // the list, or listed with another version; empty when it may, with the
    // listed checksum.
    std::string CheckListed(const sr::Ref<System::String>& url, const sr::Ref<CharacterDownload>& record,
                            uint32_t& checksum) const;
    // For each record: cached at its version, it is available; otherwise an
    // owned character not yet downloading is fetched in the background.
    void CheckDownloads();
    // A completed purchase of a record's character checks the downloads.
    void OnPurchaseFinished(const sr::Ref<System::Object>& item, bool success);
    // The loaded scene's model under the holder (logged), the hero found,
    // and CharacterLoaded sent.
    void AttachModel(int32_t character);
    // The download pop-up of the character's store item, fed the progress.
    void ShowDownloadScreen(int32_t character, float progress);
    // The shown download screen's progress (nothing while it is hidden).
    void SetDownloadProgress(float progress);
    void HideDownloadScreen();
    void OnDownloadFailed();
    // A downloaded model's materials take the application's shaders of
    // their shaders' names (the fallback one where it has none), a material
    // a frame, and the result is logged.
    void RebindHolderShaders();
    sr::Coro RebindShaders(sr::Ref<OrvanEngine::GameObject> object);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnCharacterSelected);
    SR_METHOD(OnSessionSyncRequested);
    SR_METHOD(OnStorePurchaseCompleted);
    void Start();
    void OnDestroy();
    void OnCharacterSelected(int32_t character);
    void OnSessionSyncRequested() { CheckDownloads(); }
    void OnStorePurchaseCompleted(const sr::Ref<System::Object>& item, const sr::Ref<System::Object>& result);
    // Reads the bundle folder's list once (again after a failed read).
    sr::Coro ReadList();
    sr::Coro BackgroundDownloadRoutine(sr::Ref<System::String> url, sr::Ref<CharacterDownload> record);
    // The downloaded bundle's version kept beside the bundle cache's.
    static void KeepVersion(const sr::Ref<System::String>& url, int32_t version);
    ContentDownloader::PackList listed;
    bool listRead = false;
    bool listReading = false;
    sr::Coro SwitchCharacterRoutine(int32_t character);
    sr::Coro DownloadAndLoadRoutine(int32_t character);
    sr::Coro FailureRoutine();
    sr::Coro CloseDownloadScreen();
    // The download screen asked for (it opens through the menu's queue).
    bool downloadScreenQueued = false;
};

}  // namespace Game
