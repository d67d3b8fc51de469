#include "Game/Framework/ReviveOffer.h"

#include <string>
#include <vector>

#include "Game/Framework/Names.h"
#include "Game/HUD/HudServices.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/NativeAds.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatIds.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Store/StoreServices.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

int32_t ReviveOffer::FreeRevives() {
    return PowerupGenerator::GetCount(kFreeReviveRow, CharacterSelection::get_CurrentCharacter());
}

void ReviveOffer::Respawn(bool byVideo) {
    ++respawns;
    lastRespawnByVideo = byVideo;
    if (const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr)
        tracking->ReviveAtSideTarget(byVideo ? 1 : 0);
}

bool ReviveOffer::CanReviveFree() { return FreeRevives() > 0 && !freeSpent; }

bool ReviveOffer::CanReviveBought(bool free) {
    return !free && GameSettings::Instance != nullptr && GameSettings::GetInt(Setting::RowZeroItemRetired) != 0;
}

bool ReviveOffer::CanReviveByVideo(bool free) {
    if (free || GameSettings::Instance == nullptr || videoSkipped || videoFailed) return false;
    const int32_t cap = GameSettings::GetInt(Setting::VideoReviveCap);
    if (offerLive && cap >= 0 && GetStat(Stats::VideoRevivesAfterStore) >= cap) return false;
    if (FeatureRestrictions::IsFeatureBlocked(kVideoFeature) || DeviceQuality::IsLowEndDevice() ||
        GameSettings::GetInt(Setting::VideoReviveOn) == 0 || !NativeAds::IsRewardedVideoEnabled())
        return false;
    // The rewarded placement's readiness comes from the ads binding (the
    // video provider while it is active); one not ready is asked to load.
    const sr::Ref<System::String> placement = sr::Str(Names::RewardedVideoPlacement);
    if (NativeAds::IsAdReady(placement)) return !offersSuppressed;
    NativeAds::LoadAd(placement);
    return false;
}

// The player's own statistics: what the revive counts is saved with them.
int32_t ReviveOffer::GetStat(int32_t id) { return PlayerStats::GetStat(id); }

void ReviveOffer::AddToStat(int32_t id, int32_t amount) { PlayerStats::AddToStat(id, amount); }

int32_t ReviveOffer::Tokens() {
    return PowerupGenerator::GetCount(kTokenRow, CharacterSelection::get_CurrentCharacter());
}

void ReviveOffer::SetTokens(int32_t count) {
    PowerupGenerator::ChangeCount(kTokenRow, CharacterSelection::get_CurrentCharacter(), count, true);
}

}  // namespace Game
