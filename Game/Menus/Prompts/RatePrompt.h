#pragma once
// The state behind the request to rate the game: whether the player may
// still be asked, the play time of his last "later", how often he
// answered, and whether the first rating's reward is still to come (the
// reward is granted only where the content switches it on). Saved with the
// save data; a player who declined or rated is asked again once the game's
// version has changed. Also the play-time readings the prompt logic uses.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RatePrompt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RatePrompt, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    // Whether rating grants an item: app stores forbid rewards for ratings.
    SR_FIELD(bool, RateRewardEnabled) = false;
    SR_NONSERIALIZED_FIELD(bool, keepAsking) = true;
    SR_NONSERIALIZED_FIELD(float, laterPlayHours) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, answerCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, rewardPending) = true;

    SR_STATIC_FIELD(sr::Ref<RatePrompt>, Instance);
    static sr::Ref<RatePrompt> get_Instance() { return Instance; }
    static void set_Instance(const sr::Ref<RatePrompt>& value) { Instance = value; }
    static bool get_RewardPending() { return Instance->rewardPending; }
    bool get_KeepAsking() const { return keepAsking; }

    void Decline();
    void Later();
    void Rate();
    void LoadState(const sr::Ref<SaveDataSection>& section);

    // The hours of a statistic counting tenths of a second.
    static float GetStatHours(int32_t id);
    // Statistic 77's hours and the whole seconds not yet counted in it.
    static float GetTotalPlayHours();
    static float GetStat79Minutes() { return GetStatHours(79) * 60.f; }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake() { Instance = sr::Ref<RatePrompt>(this); }
    void Start();
    void OnDestroy();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

}  // namespace Game
