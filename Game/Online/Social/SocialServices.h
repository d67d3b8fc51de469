#pragma once
// What the social layer asks of the achievement trackers, the one-time
// awards, the friends list and the leaderboard panel, each in the least
// form it needs. Each class keeps the name and the calls its owner will
// give it; the owner fills the body.
#include <cstdint>

#include "Game/Popups/RewardsGrantedScreen.h"  // the rewards screen the social hub opens
#include "Game/Online/Social/LeaderboardScores.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The achievement trackers' record of one achievement (AchievementGoal in
// the reporting side's own words): its flag word carries bit 5 (reported to
// the platform), bit 4 (goal reached) and bit 0 (accepted by the platform).
class AchievementEntry : public System::Object {
    SR_CLASS(AchievementEntry, System::Object);

public:
    static constexpr int32_t kAccepted = 0x01;
    static constexpr int32_t kReached = 0x10;
    static constexpr int32_t kEnabled = 0x20;
    SR_NONSERIALIZED_FIELD(int32_t, id) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, statType) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, statIndex) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, startValue) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, currentValue) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, targetValue) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, threshold) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = kEnabled;
};

// The one-time awards of a progress statistic: each asked type, in order.
class ProgressAwards : public System::Object {
    SR_CLASS(ProgressAwards, System::Object);

public:
    using TypeList = System::Collections::Generic::List<int32_t>;
    static bool TryAward(int32_t type);
    SR_STATIC_FIELD(sr::Ref<TypeList>, asked);  // made at first use
};

// The leaderboard panel's rows: the page last made ready for it.
class LeaderboardPanel : public System::Object {
    SR_CLASS(LeaderboardPanel, System::Object);

public:
    SR_STATIC_FIELD(sr::Ref<LeaderboardEntryArray>, currentEntries);
};

}  // namespace Game
