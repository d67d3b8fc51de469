#pragma once
#include <cstdint>
#include <string_view>

#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The post-run and pause panels' actions between runs, reached by their
// buttons: open the map in the post-run panel (the boosts chosen before
// the run are put back on the loadout panel, the map's buttons released
// and its picture shown in mapTexture), leave the map, and leave the run
// through the menu actions (from a halted run, the paused leave).
class RunFlowActions : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunFlowActions, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UITexture>, mapTexture);

    SR_METHOD(ShowMap);
    SR_METHOD(LeaveMap);
    SR_METHOD(LeaveRun);
    void ShowMap();
    void LeaveMap();
    void LeaveRun();
};

// The outside pages the game's buttons open by code: the visit counted and
// the code reported to analytics, then the page opened in the platform's
// browser. Code 2 is the privacy page (its second address where the
// language asks for it); a code without a page opens nothing.
class LinkOpener : public System::Object {
    SR_CLASS(LinkOpener, System::Object);

public:
    static constexpr int32_t kPrivacyPage = 2;
    static constexpr std::string_view kPrivacyScreen = "PrivacyPage";  // its visits counted as a screen's
    // Whether the code has a page (and so was opened).
    static bool Open(int32_t code);
};

// The pause screen's actions about the player's data, reached by its
// buttons. SAVE: the menus' per-run choices let go (GameDataReset: the
// loadout's slot views emptied, the character's confirmation cleared), a
// save waiting for its moment written at once, GameDataActionDone, and the
// lifetime statistics reported (the analytics profile). PRIVACY: the
// privacy page (LinkOpener code 2).
class GameDataActions : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameDataActions, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(SaveNow);
    SR_METHOD(OpenPrivacyPage);
    void SaveNow();
    void OpenPrivacyPage() { LinkOpener::Open(LinkOpener::kPrivacyPage); }
};

}  // namespace Game
