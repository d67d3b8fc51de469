#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Menus/PageSequence.h"  // the loading transition
#include "Game/Menus/PanelNavigator.h"
#include "Game/Save/InteractionBlocker.h"  // the load-order registry
#include "Game/Save/SaveData.h"  // the store's load, SaveDataLoader
#include "Game/Scene/SceneSwitcher.h"  // the zone switches the configuration sets
#include "Game/Settings/TimeScaleControl.h"  // the flow sets factor 1
#include "Game/Store/StoreOverrides.h"  // the transition waits for the offer data
#include "Game/Tutorial/TrackTutorial.h"  // the first run's tutorial
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What the revive asks of the revive offer panel, the player's statistics,
// the character's upgrades, the settings and the respawn.
class ReviveOffer : public System::Object {
    SR_CLASS(ReviveOffer, System::Object);

public:
    // The three questions; the paid and video ones are never yes for a free
    // revive. Free: the current character's free revives (upgrade row 10)
    // while the offer has not used them up. Paid: while setting 20 is on.
    // Video: unless the live offer's video revives after the store
    // (statistic 140) reached setting 43 (no cap when negative), the video
    // feature is blocked for the player, the device is a low-end one,
    // setting 15 is off or rewarded video is, or while the video is
    // withheld after a skipped or failed one; a ready video answers yes
    // unless store offers are suppressed, one not ready is asked to load.
    static bool CanReviveFree();
    static bool CanReviveBought(bool free);
    static bool CanReviveByVideo(bool free);
    static int32_t FreeRevives();
    static constexpr int32_t kFreeReviveRow = 10;
    static constexpr int32_t kVideoFeature = 10;
    static void SetDisplayedPrice(int32_t price) { displayedPrice = price; }
    static void SetHeldPrice(int32_t price) { heldPrice = price; }
    // Puts the hero back on the track so that the run goes on (the
    // respawn effect of the video's kind when byVideo).
    static void Respawn(bool byVideo);
    // The player's statistics (saved with his data).
    static int32_t GetStat(int32_t id);
    static void AddToStat(int32_t id, int32_t amount);
    // The current character's revive tokens (upgrade row 0), what a bought
    // revive is paid with.
    static constexpr int32_t kTokenRow = 0;
    static int32_t Tokens();
    static void SetTokens(int32_t count);

    SR_STATIC_FIELD(bool, freeSpent) = false;  // the offer used the free revives up
    // The revive's video is withheld: for the rest of the run once the
    // player skipped one, for the rest of this death's offer once one failed.
    SR_STATIC_FIELD(bool, videoSkipped) = false;
    SR_STATIC_FIELD(bool, videoFailed) = false;
    SR_STATIC_FIELD(bool, offerLive) = false;  // a revive offer panel lives
    // Whether store offers are suppressed (a ready video is then not offered).
    SR_STATIC_FIELD(bool, offersSuppressed) = false;
    SR_STATIC_FIELD(int32_t, displayedPrice) = 0;
    SR_STATIC_FIELD(int32_t, heldPrice) = 0;
    SR_STATIC_FIELD(int32_t, respawns) = 0;
    SR_STATIC_FIELD(bool, lastRespawnByVideo) = false;
    SR_STATIC_FIELD(int32_t, runLimitSetting) = 1000000;  // integer setting 23
};

}  // namespace Game
