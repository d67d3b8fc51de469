#include "Game/Progress/GameCenterAchievements.h"

#include "Game/Framework/EventBus.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Online/Social/SocialNames.h"
#include "ScriptAPI/SocialPlatforms/GameCenterPlatform.h"

namespace Game {

using OrvanEngine::SocialPlatforms::Achievement;

const std::array<std::string_view, GameCenterAchievements::kCount> GameCenterAchievements::AchievementIdTable = {
    "runner.achievement.00", "runner.achievement.01", "runner.achievement.02", "runner.achievement.03",
    "runner.achievement.04", "runner.achievement.05", "runner.achievement.06", "runner.achievement.07",
    "runner.achievement.08", "runner.achievement.09", "runner.achievement.10", "runner.achievement.11",
    "runner.achievement.12", "runner.achievement.13", "runner.achievement.14", "runner.achievement.15",
    "runner.achievement.16", "runner.achievement.17", "runner.achievement.18", "runner.achievement.19",
    "runner.achievement.20", "runner.achievement.21", "runner.achievement.22", "runner.achievement.23",
    "runner.achievement.24", "runner.achievement.25", "runner.achievement.26", "runner.achievement.27",
    "runner.achievement.28", "runner.achievement.29", "runner.achievement.30", "runner.achievement.31",
    "runner.achievement.32", "runner.achievement.33", "runner.achievement.34", "runner.achievement.35",
    "runner.achievement.36", "runner.achievement.37", "runner.achievement.38", "runner.achievement.39",
    "runner.achievement.40"};

void GameCenterAchievements::Construct() {
    System::Object::Construct();
    OrvanEngine::SocialPlatforms::GameCenter::GameCenterPlatform::ShowDefaultAchievementBanner(true);
    cache = AchievementArray::New(kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        const sr::Ref<Achievement> achievement = OrvanEngine::Social::CreateAchievement();
        achievement->set_id(sr::Str(AchievementIdTable[size_t(i)]));
        achievement->set_percentCompleted(0.0);
        (*cache)[i] = achievement;
    }
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::AchievementsRequested>(self, EventBusPriority::First);
    instance = sr::Ref<GameCenterAchievements>(this);
}

void GameCenterAchievements::LoadAchievements() {
    if ((loadState & kLoading) != 0) {
        loadState |= kReloadAsked;
        return;
    }
    loadState |= kLoading;
    const sr::Ref<GameCenterAchievements> self(this);
    OrvanEngine::Social::LoadAchievements(OrvanEngine::SocialPlatforms::AchievementsCallback::FromCallable(
        [self](sr::Ref<AchievementArray> loaded) { self->OnAchievementsLoaded(std::move(loaded)); }));
}

void GameCenterAchievements::OnAchievementsLoaded(sr::Ref<AchievementArray> loaded) {
    for (int32_t i = 0; i < kCount; ++i)
        if (const AchievementRef found = FindById(i, loaded); found.get() != nullptr) (*cache)[i] = found;
    loadState &= ~kLoading;
    if ((loadState & kReloadAsked) != 0) {
        loadState = 0;
        LoadAchievements();
    }
}

GameCenterAchievements::AchievementRef GameCenterAchievements::FindById(int32_t index,
                                                                        const sr::Ref<AchievementArray>& achievements) {
    if (achievements.get() == nullptr || index < 0 || index >= kCount) return nullptr;
    const sr::Ref<System::String> id = sr::Str(AchievementIdTable[size_t(index)]);
    for (const sr::Ref<Achievement>& achievement : *achievements)
        if (achievement.get() != nullptr && achievement->get_id() == id) return achievement;
    return nullptr;
}

void GameCenterAchievements::ReportProgress(int32_t index, const sr::Ref<AchievementEntry>& goal, float percent) {
    if (goal.get() == nullptr) return;
    // A report keeps only the reported bit: accepted, reached and the
    // tracker's own bits are cleared until the platform confirms again.
    goal->flags &= AchievementEntry::kEnabled;
    if ((goal->flags & AchievementEntry::kEnabled) == 0 || instance.get() == nullptr || index < 0 || index >= kCount)
        return;
    const AchievementRef entry = (*instance->cache)[index];
    if (entry.get() == nullptr || entry->get_completed()) return;
    entry->set_percentCompleted(percent);
    const sr::Ref<SocialLocalUser> user = SocialLocalUser::get_Current();
    if (!user->get_IsGameCenterAuthenticated()) return;
    entry->ReportProgress(OrvanEngine::SocialPlatforms::BoolCallback::FromCallable([goal, percent](bool success) {
        if (success && percent >= 100.f) goal->flags |= AchievementEntry::kAccepted;
    }));
}

void GameCenterAchievements::ShowAchievementsUI() { OrvanEngine::Social::ShowAchievementsUI(); }

}  // namespace Game
