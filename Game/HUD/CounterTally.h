#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Game/HUD/HudElement.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"

namespace Game {

SR_ENUM_CLASS(CounterTallyPhase, int32_t, "", Idle = 0, Armed = 1, Counting = 2, AwaitFlourish = 3, Multiplier = 4,
              SecondCount = 5);

// The HUD's ring counter and the end-of-run tally. While a run goes on the
// counter label shows the rings held (counter H). When the run asks for
// the tally (flag K), a tally label counts up from 0 to the run's rings
// (F) while the counter label moves from F to H; then, with a multiplier
// other than 1, the multiplier animation plays and the tally label counts
// on to the multiplied rings (G). The tally's start and end go out on the
// bus (TallyStarted, TallyEnded).
class CounterTally : public HudElement {
    SR_CLASS(CounterTally, HudElement);

public:
    using LabelRef = sr::Ref<Panelkit::UILabel>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;
    using AnimationRef = sr::Ref<OrvanEngine::Animation>;

    struct Settings {
        LabelRef counterLabel, tallyLabel, multiplierLabel;
        ObjectRef startObject, flourishObjectA, flourishObjectB;
        AnimationRef multiplierAnimation;
        float countDuration = 1.f;
        AnimationRef secondAnimation;
        ClipRef startClip, tickClip, endClipSingle, endClipMultiplied, secondCountClip;
        ObjectRef badgeObject, hintObject;
    };

    CounterTally() = default;
    explicit CounterTally(const Settings& settings);

    void Build() override;
    void Step() override;
    void ResetForRun() override { Reset(); }
    void SetPaused(bool hidden) override;
    void EndRun() override { OnHide(); }

    void Reset();
    void RefreshMultiplierLabel();
    void OnProceed() { proceedReceived = true; }
    void OnFlourish() { flourishDone = true; }
    void OnHide() { paused = true; }
    void OnUnhide() { paused = false; }
    void HideBadge();
    void OnTutorialStep(int32_t stepIndex);
    void ShowHintOnce();
    float PhaseTime() const;
    CounterTallyPhase get_Phase() const { return phase; }

    static bool IsIdle() { return Instance == nullptr || Instance->phase == CounterTallyPhase::Idle; }
    static bool IsTallying() { return !IsIdle(); }
    SR_STATIC_FIELD(sr::Ref<CounterTally>, Instance);

    static constexpr float kSecondCountDuration = 0.4f;
    static constexpr float kClipLead = 0.1f;
    static constexpr float kSingleEndWait = 1.f;

private:
    SR_METHOD(OnTallyProceed);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTallyBadgeHidden);
    SR_METHOD(OnTallyHintRequested);
    void OnTallyProceed() { OnProceed(); }
    void OnTallyBadgeHidden() { HideBadge(); }
    void OnTallyHintRequested() { ShowHintOnce(); }
    void OnTutorialStepStarted(int32_t stepIndex) { OnTutorialStep(stepIndex); }

    void StartTally();
    void Enter(CounterTallyPhase next);
    bool MoveToward(float& value, float target) const;
    void TickSound();
    void ArmedStep();
    void ShowCounter(int64_t count);
    void CountingStep();
    void AwaitFlourishStep();
    void MultiplierStep();
    void StartSecondCount();
    void SecondCountStep();
    void Finish();
    void UndoToggles();
    void PlayFirstFrame(const AnimationRef& animation);
    static float ClipLength(const AnimationRef& animation);

    SR_NONSERIALIZED_FIELD(LabelRef, counterLabel);
    SR_NONSERIALIZED_FIELD(LabelRef, tallyLabel);
    SR_NONSERIALIZED_FIELD(LabelRef, multiplierLabel);
    SR_NONSERIALIZED_FIELD(float, countDuration) = 1.25f;
    SR_NONSERIALIZED_FIELD(bool, tutorialHold) = false;
    SR_NONSERIALIZED_FIELD(bool, badgeShown) = true;
    SR_NONSERIALIZED_FIELD(float, rate) = 0.f;
    SR_NONSERIALIZED_FIELD(ClipRef, tickClip);
    SR_NONSERIALIZED_FIELD(ClipRef, startClip);
    SR_NONSERIALIZED_FIELD(ClipRef, endClipSingle);
    SR_NONSERIALIZED_FIELD(ClipRef, endClipMultiplied);
    SR_NONSERIALIZED_FIELD(ClipRef, secondCountClip);
    SR_NONSERIALIZED_FIELD(ObjectRef, startObject);
    SR_NONSERIALIZED_FIELD(ObjectRef, flourishObjectA);
    SR_NONSERIALIZED_FIELD(ObjectRef, flourishObjectB);
    SR_NONSERIALIZED_FIELD(ObjectRef, badgeObject);
    SR_NONSERIALIZED_FIELD(ObjectRef, hintObject);
    SR_NONSERIALIZED_FIELD(AnimationRef, multiplierAnimation);
    SR_NONSERIALIZED_FIELD(AnimationRef, secondAnimation);
    SR_NONSERIALIZED_FIELD(float, valueA) = 0.f;
    SR_NONSERIALIZED_FIELD(float, valueB) = 0.f;
    SR_NONSERIALIZED_FIELD(float, lastTickValue) = 0.f;
    SR_NONSERIALIZED_FIELD(float, targetA) = 0.f;
    SR_NONSERIALIZED_FIELD(CounterTallyPhase, phase) = CounterTallyPhase::Idle;
    SR_NONSERIALIZED_FIELD(float, phaseStartTime) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, proceedReceived) = false;
    SR_NONSERIALIZED_FIELD(bool, flourishDone) = false;
    SR_NONSERIALIZED_FIELD(bool, paused) = false;
    SR_NONSERIALIZED_FIELD(bool, startObjectShown) = false;
    SR_NONSERIALIZED_FIELD(bool, flourishShown) = false;
    SR_NONSERIALIZED_FIELD(float, flourishTime) = 0.f;
    SR_NONSERIALIZED_FIELD(float, multiplierClipLength) = 0.f;
    SR_NONSERIALIZED_FIELD(float, secondClipLength) = 0.f;
    // The count last shown in the idle phase and the text made for it.
    int64_t shownCount = 0;
    std::optional<std::u16string> shownCountText;
};

}  // namespace Game
