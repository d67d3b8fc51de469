#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/Progress/Mission.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// A banner with the description of a mission completed in the run, one
// at a time, each for `showTime`, at least half a second apart; up to three
// wait (a fourth overwrites the first slot).
class MissionCompleteBanner : public HudElement {
    SR_CLASS(MissionCompleteBanner, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kEnabled = 1;
    static constexpr int32_t kShown = 2;
    static constexpr int32_t kSlots = 3;
    static constexpr float kStartDelay = 0.5f;

    MissionCompleteBanner() = default;
    MissionCompleteBanner(ObjectRef extra, ObjectRef banner, sr::Ref<Panelkit::UILabel> description,
                          sr::Ref<OrvanEngine::AudioClip> showClip, float showTime);

    void Build() override;
    void Step() override;
    void SetEnabled(bool enabled) override;
    void ResetForRun() override { Reset(); }
    void SetPaused(bool) override { Hide(); }
    void EndRun() override { Hide(); }
    void Reset();
    void Enqueue(const sr::Ref<Mission>& mission);
    void Hide();
    int32_t get_State() const { return state; }
    sr::Ref<Mission> ShownMission() const { return (*slots)[current]; }

private:
    SR_METHOD(OnMissionCompleted);
    SR_METHOD(OnTutorialStepStarted);
    void OnMissionCompleted(sr::Ref<Mission> mission) { Enqueue(mission); }
    void OnTutorialStepStarted(int32_t stepIndex);
    int32_t FindSlot(bool wantPending) const;
    void Show();

    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(float, showTime) = 2.f;
    SR_NONSERIALIZED_FIELD(ObjectRef, bannerObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, showClip);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, descriptionLabel);
    SR_NONSERIALIZED_FIELD(ObjectRef, extraObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<Mission>>>, slots);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<bool>>, pending);
    SR_NONSERIALIZED_FIELD(int32_t, current) = 0;
};

}  // namespace Game
