#pragma once
// What the game's flow and its revive ask of the rest of the game, each in
// the least form those two need: the panel registry, the track's readiness
// and the revive offer's answers. Each class keeps the name and the calls
// its owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Scene/SceneSwitcher.h"  // the zone switches the configuration sets
#include "Game/Save/SaveData.h"  // the store's load, SaveDataLoader
#include "Game/Framework/Singleton.h"
#include "Game/Save/InteractionBlocker.h"  // the load-order registry
#include "Game/Menus/PageSequence.h"  // the loading transition
#include "Game/Menus/PanelNavigator.h"
#include "Game/Tutorial/TrackTutorial.h"  // the first run's tutorial
#include "Game/Settings/TimeScaleControl.h"  // the flow sets factor 1
#include "Game/Store/StoreOverrides.h"  // the transition waits for the offer data
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The track's readiness: its pending loads and generation phase (both 0
// when idle), and the ready flag of the track component in the scene.
class TrackReadiness : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackReadiness, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, ready) = true;
    SR_STATIC_FIELD(int32_t, pendingLoads) = 0;
    SR_STATIC_FIELD(int32_t, generationPhase) = 0;
};

// A component on the flow's object whose ready flag holds the transition's
// release (the scene anchors beside the manager hold it the same way).
class ReadyFlag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReadyFlag, OrvanEngine::ScriptBehaviour);

public:
    virtual bool get_Ready() { return ready; }
    SR_NONSERIALIZED_FIELD(bool, ready) = true;
};

// The post-run HUD's two flags the flow and the revive use.
class PostRunHud : public System::Object {
    SR_CLASS(PostRunHud, System::Object);

public:
    SR_STATIC_FIELD(bool, ready) = true;
    SR_STATIC_FIELD(bool, videoOfferSuppressed) = false;
};

// The analytics events and the adverts' preloads, as far as the flow and
// the revive reach them.
class GameAnalytics : public System::Object {
    SR_CLASS(GameAnalytics, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    // An event, with its one parameter when it has one.
    static void LogEvent(std::string_view name, std::string_view parameter = {});
    SR_STATIC_FIELD(sr::Ref<TextList>, logged);  // "name" or "name:parameter", made at first use
    // Real seconds from the application's start to the game's first scene loads.
    SR_STATIC_FIELD(float, startupTime) = 0.f;
};

class AdPreloader : public System::Object {
    SR_CLASS(AdPreloader, System::Object);

public:
    static void PreloadNativeAd() { ++nativePreloads; }
    static void PreloadInterstitial() { ++interstitialPreloads; }
    SR_STATIC_FIELD(int32_t, nativePreloads) = 0;
    SR_STATIC_FIELD(int32_t, interstitialPreloads) = 0;
};

// The mission display of the HUD, reset when a scene is ready.
class MissionDisplay : public System::Object {
    SR_CLASS(MissionDisplay, System::Object);

public:
    static void Reset() { ++resets; }
    SR_STATIC_FIELD(int32_t, resets) = 0;
};

}  // namespace Game
