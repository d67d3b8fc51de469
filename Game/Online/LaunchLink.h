#pragma once
// Three small services of the menus: the address the game was opened with
// and the name of the screen it asks for (the text after its marker), the
// configuration's minimum version and the update page, and the screen that
// tells the player the internet cannot be reached.
#include <string_view>

#include "Game/Framework/GameFlowState.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace LaunchLinkNames {
inline constexpr std::string_view LaunchLinkMarker = "LaunchLinkMarker";
inline constexpr std::string_view UpdateSection = "UpdateSection";
inline constexpr std::string_view MinimumVersionKey = "MinimumVersionKey";
inline constexpr std::string_view NoInternetScreenName = "NoInternetScreenName";
inline constexpr std::string_view UpdatePageUrl = "https://apps.example.invalid/game";
}  // namespace LaunchLinkNames

class LaunchLink : public System::Object {
    SR_CLASS(LaunchLink, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, url);
    SR_NONSERIALIZED_FIELD(bool, consumed) = false;
    SR_STATIC_FIELD(sr::Ref<LaunchLink>, current);

    // The link not yet acted on; else a new one from the launch address the
    // native side holds (empty when none arrived).
    static sr::Ref<LaunchLink> GetCurrent();
    // The text after the address's first marker; false (and empty) for an
    // address without one or no longer than it.
    bool TryGetTarget(sr::Ref<System::String>& target) const;
    bool IsEmpty() const { return url.get() == nullptr || url->get_Length() == 0; }
};

class UpdateCheck : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpdateCheck, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<UpdateCheck>, instance);
    static sr::Ref<UpdateCheck> get_Instance() { return instance; }
    static void set_Instance(const sr::Ref<UpdateCheck>& value) { instance = value; }

    // Whether the configuration's minimum version is above the game's own;
    // a version text of fewer than three numbers requires nothing.
    static bool IsUpdateRequired();
    static void OpenUpdatePage();

private:
    SR_METHOD(Awake);
    void Awake();
};

// Each time the menus settle, asks for the launch link once: a link not yet
// acted on opens the screen it names (a name no screen carries opens
// nothing) and is marked consumed, so it opens once.
class LaunchLinkScreenOpener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LaunchLinkScreenOpener, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnGameFlowStateSettled);
    void OnGameFlowStateSettled(GameFlowState state);

private:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(OnDestroy);
    void OnDestroy();
};

class OfflineScreenButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfflineScreenButton, OrvanEngine::ScriptBehaviour);

public:
    // Opens the no-internet screen while the internet is out of reach.
    static void ShowIfOffline();

private:
    SR_METHOD(OnClick);
    void OnClick() { ShowIfOffline(); }
};

}  // namespace Game
