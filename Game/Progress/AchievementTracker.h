#pragma once
// The game's 41 achievements: one record each of the player statistic it
// measures and the value that earns it, re-read every two seconds of real
// time while the player is signed in to the game service, armed again at
// each run's start for the per-run ones, and reported through the
// platform's achievements. The record flags are kept in the save data.
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Game/Online/Social/SocialServices.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace AchievementNames {
}  // namespace AchievementNames

// Thresholds by achievement, each applied where its mask shares a bit with
// the one asked for.
struct AchievementOverride {
    SR_STRUCT(AchievementOverride);

public:
    SR_FIELD(int32_t, id) = 0;
    SR_FIELD(int32_t, mask) = 0;
    SR_FIELD(int32_t, value) = 0;
};

class AchievementOverrides : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AchievementOverrides, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<sr::Array<AchievementOverride>>, overrides);
    // The first element of the id whose mask shares a bit with mask; -1 and
    // false when none.
    bool TryGetValue(int32_t id, int32_t mask, int32_t& value) const;
};

class AchievementTracker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AchievementTracker, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kCount = 41;
    static constexpr int32_t kReported = 0x01;
    static constexpr int32_t kMarker = 0x02;
    static constexpr int32_t kPerRun = 0x04;
    static constexpr int32_t kAchieved = 0x10;
    static constexpr int32_t kEnabled = 0x20;
    static constexpr float kCheckInterval = 2.f;
    enum StatType : int32_t { IntStat = 0, LongStat = 1, FloatStat = 2 };

    AchievementTracker();

    SR_STATIC_FIELD(float, valueScale) = 10000.f;
    SR_FIELD(sr::Ref<sr::Array<int32_t>>, thresholds);
    SR_NONSERIALIZED_FIELD(float, nextCheckTime) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<AchievementEntry>>>, entries);

    void BuildTable();
    static int64_t StatValue(const sr::Ref<AchievementEntry>& entry);
    void Evaluate(const sr::Ref<AchievementEntry>& entry);
    void EvaluateAll(bool skipReported);
    void Arm(const sr::Ref<AchievementEntry>& entry);
    void ArmPerRunAchievements();
    void ReportAllProgress();
    void ReportSignInAchievement();
    void ReportUpgradeAchievementProgress();
    void SaveFlags();
    void LoadFlags(const sr::Ref<SaveDataSection>& section);
    // The periodic check of one frame.
    void Check();
    // The save key of an achievement: the prefix and "A00" to "A40".
    static sr::Ref<System::String> KeyOf(int32_t id);
    // Reports the entry's progress between its start and its target, in
    // 0 to 100; nothing when the two are equal.
    static void ReportPercent(const sr::Ref<AchievementEntry>& entry);
    // The share of the way from the entry's start to its target that the
    // value stands at, in 0 to 100; -1 when the start is the target.
    static float ShareOf(const sr::Ref<AchievementEntry>& entry, int64_t value);
    // How far the player is towards the entry, as the achievements list
    // shows it: a one-run achievement by the last run's share (0 before one),
    // a lifetime one by its statistic as it stands; 100 once it is earned.
    static float ShownPercent(const sr::Ref<AchievementEntry>& entry);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnValidate);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnGameCenterLoggedIn);
    SR_METHOD(OnSocialNetworkLoggedIn);
    SR_METHOD(OnUpgradeLevelChanged);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void Update() { Check(); }
    void OnDestroy();
    void OnValidate();
    void OnApplicationPause(bool paused);
    void OnRunStarted() { ArmPerRunAchievements(); }
    void OnRunEnded() { ReportAllProgress(); }
    // Signing in, to Game Center or to the social network, earns the
    // sign-in achievement.
    void OnGameCenterLoggedIn() { ReportSignInAchievement(); }
    void OnSocialNetworkLoggedIn() { ReportSignInAchievement(); }
    void OnUpgradeLevelChanged(int32_t) { ReportUpgradeAchievementProgress(); }
    void OnSaveRequested() { SaveFlags(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFlags(root); }
};

}  // namespace Game
