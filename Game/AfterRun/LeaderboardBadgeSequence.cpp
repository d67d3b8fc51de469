#include "Game/AfterRun/LeaderboardBadgeSequence.h"

#include <cmath>

#include "Game/AfterRun/PostRunServices.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Panels/PanelServices.h"  // Loadout
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Texts/NumberFormatter.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

void LeaderboardBadgeSequence::Begin() {
    StepSequence::Begin();
    current = Step(&LeaderboardBadgeSequence::FindObjects);
}

bool LeaderboardBadgeSequence::FindObjects(float) {
    if (availableObject == nullptr) availableObject = Find(Names::LeaderboardAvailable);
    if (unavailableObject == nullptr) unavailableObject = Find(Names::LeaderboardUnavailable);
    current = Step(&LeaderboardBadgeSequence::Show);
    return false;
}

bool LeaderboardBadgeSequence::Show(float) {
    Present();
    current = nullptr;
    next = nullptr;
    return true;
}

void LeaderboardBadgeSequence::Present() {
    if (IsLeaderboardAvailable()) {
        if (!availableShown && availableObject != nullptr) {
            Play(availableObject, false);
            availableShown = true;
        }
    } else if (!unavailableShown && unavailableObject != nullptr) {
        Play(unavailableObject, false);
        unavailableShown = true;
    }
    PlayClip(clip);
}

void LeaderboardBadgeSequence::Reset() {
    if (availableShown && availableObject != nullptr) {
        Play(availableObject, false);
        availableShown = false;
    }
    if (unavailableShown && unavailableObject != nullptr) {
        Play(unavailableObject, false);
        unavailableShown = false;
    }
}

bool LeaderboardBadgeSequence::IsLeaderboardAvailable() {
    if (!FeatureRestrictions::IsFeatureBlocked(kLeaderboardFeature)) return true;
    if (FeatureRestrictions::IsFeatureBlocked(kSocialFeature)) return false;
    return RivalTracker::localUserAuthenticated();
}

}  // namespace Game
