#pragma once
// The game's 41 achievements on the platform: a cache of one platform
// achievement per achievement, merged with the player's achievements once
// they load, and the progress the achievement trackers report, sent while
// the player is authenticated with Game Center. The platform's own
// completion banner is switched on when the object is made.
//
// Event-bus binding (priority First):
//   ShowAchievementsRequested   ShowAchievementsUI
#include <array>
#include <cstdint>
#include <string_view>

#include "Game/Online/Social/SocialServices.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

SR_ENUM_CLASS(AchievementId, int32_t, "", Achievement00 = 0, Achievement01 = 1, Achievement02 = 2,
              Achievement03 = 3, Achievement04 = 4, Achievement05 = 5, Achievement06 = 6, Achievement07 = 7,
              Achievement08 = 8, Achievement09 = 9, Achievement10 = 10, Achievement11 = 11, Achievement12 = 12,
              Achievement13 = 13, Achievement14 = 14, Achievement15 = 15, Achievement16 = 16, Achievement17 = 17,
              Achievement18 = 18, Achievement19 = 19, Achievement20 = 20, Achievement21 = 21, Achievement22 = 22,
              Achievement23 = 23, Achievement24 = 24, Achievement25 = 25, Achievement26 = 26, Achievement27 = 27,
              Achievement28 = 28, Achievement29 = 29, Achievement30 = 30, Achievement31 = 31, Achievement32 = 32,
              Achievement33 = 33, Achievement34 = 34, Achievement35 = 35, Achievement36 = 36, Achievement37 = 37,
              Achievement38 = 38, Achievement39 = 39, Achievement40 = 40);

class GameCenterAchievements : public System::Object {
    SR_CLASS(GameCenterAchievements, System::Object);

public:
    using AchievementRef = sr::Ref<OrvanEngine::SocialPlatforms::Achievement>;
    using AchievementArray = OrvanEngine::SocialPlatforms::AchievementArray;
    static constexpr int32_t kCount = 41;
    // The platform's id of each achievement, in AchievementId order.
    static const std::array<std::string_view, kCount> AchievementIdTable;
    // The load's bits: another load asked for while one runs; one runs.
    static constexpr int32_t kReloadAsked = 0x1;
    static constexpr int32_t kLoading = 0x2;

    void Construct() override;

    // One platform load at a time; a request during one is run once after it.
    void LoadAchievements();
    void OnAchievementsLoaded(sr::Ref<AchievementArray> loaded);
    // The object of the achievement's id among these; null when none.
    static AchievementRef FindById(int32_t index, const sr::Ref<AchievementArray>& achievements);
    // Clears bits 0 and 4 of the record's flags; with bit 5 set, and the platform
    // not yet showing the achievement completed, the cache takes the
    // percentage and, while the player is authenticated with Game Center,
    // reports it: a report of 100 or more the platform accepts sets bit 0.
    static void ReportProgress(int32_t index, const sr::Ref<AchievementEntry>& goal, float percent);
    static void ShowAchievementsUI();

    SR_NONSERIALIZED_FIELD(sr::Ref<AchievementArray>, cache);
    SR_NONSERIALIZED_FIELD(int32_t, loadState) = 0;
    SR_STATIC_FIELD(sr::Ref<GameCenterAchievements>, instance);

private:
    SR_METHOD(OnAchievementsRequested);
    void OnAchievementsRequested() { ShowAchievementsUI(); }
};

}  // namespace Game
