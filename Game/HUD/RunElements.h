#pragma once
// The HUD's smaller elements: the mission-complete banner, the upgrade
// badges, the daily-challenge notice, the pack progress label and the two
// unlock prompts.
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/AudioSource.h"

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

// Up to four badges of the current character's powerup upgrades, shown at
// a run's reset (not while the first-run tutorial is in play) and hidden
// three seconds of enabled steps later. Game setting 20 drops the first.
class UpgradeBadges : public HudElement {
    SR_CLASS(UpgradeBadges, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kEnabled = 2;
    static constexpr int32_t kBadge1 = 4;
    static constexpr int32_t kBadge2 = 32;
    static constexpr int32_t kBadge3 = 8;
    static constexpr int32_t kBadge4 = 16;
    static constexpr float kShowTime = 3.f;

    UpgradeBadges() = default;
    UpgradeBadges(ObjectRef badge1, ObjectRef badge2, ObjectRef badge3, ObjectRef badge4);

    void Build() override;
    void Step() override;
    void SetEnabled(bool enabled) override;
    void ResetForRun() override { Refresh(); }
    void Refresh();
    bool IsShown(int32_t bits) const { return (state & bits) == bits; }
    void HideLater(bool which);
    void RefreshFirst(bool value);
    void ApplySetting();

private:
    SR_METHOD(OnBadgeHideLater);
    SR_METHOD(OnBadgeRefreshFirst);
    SR_METHOD(OnSettingsLoaded);
    void OnBadgeHideLater(bool which) { HideLater(which); }
    void OnBadgeRefreshFirst(bool value) { RefreshFirst(value); }
    void OnSettingsLoaded() { ApplySetting(); }
    void ToggleBadge(int32_t badge);
    void Apply(int32_t badge, int32_t row);
    ObjectRef& BadgeAt(int32_t badge);
    float& TimerAt(int32_t badge);
    static int32_t BitOf(int32_t badge);

    SR_NONSERIALIZED_FIELD(ObjectRef, badge1);
    SR_NONSERIALIZED_FIELD(ObjectRef, badge2);
    SR_NONSERIALIZED_FIELD(ObjectRef, badge3);
    SR_NONSERIALIZED_FIELD(ObjectRef, badge4);
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(float, timer1) = 0.f;
    SR_NONSERIALIZED_FIELD(float, timer2) = 0.f;
    SR_NONSERIALIZED_FIELD(float, timer3) = 0.f;
    SR_NONSERIALIZED_FIELD(float, timer4) = 0.f;
};

// A notice with one tick a daily challenge, lit for the completed ones,
// shown for `duration` when a challenge is completed; a pack token hides
// it. Its going goes out on the bus (ChallengeNoticeFinished).
class ChallengeNotice : public HudElement {
    SR_CLASS(ChallengeNotice, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using TickArray = sr::Array<sr::Ref<Panelkit::UITexture>>;
    static constexpr int32_t kEnabled = 1;
    static constexpr int32_t kShown = 2;

    ChallengeNotice() = default;
    ChallengeNotice(ObjectRef extra, ObjectRef toggleTarget, sr::Ref<TickArray> ticks,
                    sr::Ref<OrvanEngine::AudioClip> clip, float duration);

    void Build() override;
    void Step() override;
    void SetEnabled(bool enabled) override;
    void ResetForRun() override { Reset(); }
    void Reset();
    void Show();
    void Hide();
    int32_t get_State() const { return state; }

private:
    SR_METHOD(OnDailyChallengeCollected);
    SR_METHOD(OnPackTokenCollected);
    void OnDailyChallengeCollected(int32_t);
    void OnPackTokenCollected() { Hide(); }

    SR_NONSERIALIZED_FIELD(sr::Ref<TickArray>, ticks);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<bool>>, completion);
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, extra);
    SR_NONSERIALIZED_FIELD(ObjectRef, toggleTarget);
    SR_NONSERIALIZED_FIELD(float, duration) = 3.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, clip);
    SR_NONSERIALIZED_FIELD(float, timer) = 0.f;
};

// The current pack's collection progress during its run; it steps aside
// while the challenge notice or the meter's panel uses its place.
class PackProgressLabel : public HudElement {
    SR_CLASS(PackProgressLabel, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;

    PackProgressLabel() = default;
    PackProgressLabel(ObjectRef toggleTarget, ObjectRef, sr::Ref<Panelkit::UILabel> label)
        : toggleTarget(std::move(toggleTarget)), label(std::move(label)) {}

    void Build() override;
    void SetEnabled(bool value) override { enabled = value; }
    void ResetForRun() override { Refresh(); }
    void SetPaused(bool hidden) override { SetHidden(hidden); }
    void EndRun() override { Hide(); }
    void Refresh();
    void Hide();
    void SetHidden(bool hidden);
    bool get_Shown() const { return shown; }

private:
    SR_METHOD(OnPackTokenCollected);
    SR_METHOD(OnDailyChallengeCollected);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnChallengeNoticeFinished);
    SR_METHOD(OnMeterPanelShown);
    SR_METHOD(OnMeterPanelHidden);
    void OnPackTokenCollected() { Refresh(); }
    void OnDailyChallengeCollected(int32_t) { Hide(); }
    void OnTutorialStepStarted(int32_t stepIndex);
    void OnChallengeNoticeFinished() { Refresh(); }
    void OnMeterPanelShown() { Hide(); }
    void OnMeterPanelHidden() { Refresh(); }

    SR_NONSERIALIZED_FIELD(bool, enabled) = false;
    SR_NONSERIALIZED_FIELD(bool, shown) = false;
    SR_NONSERIALIZED_FIELD(ObjectRef, toggleTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);
};

// What the two unlock prompts share: a root searched by name, an object
// toggled, a state word (bit 1 enabled, bit 2 shown) and a timer.
class TimedPrompt : public HudElement {
    SR_CLASS(TimedPrompt, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kEnabled = 1;
    static constexpr int32_t kShown = 2;

    TimedPrompt() = default;
    TimedPrompt(ObjectRef root, ObjectRef prompt, float showTime)
        : rootObject(std::move(root)), promptObject(std::move(prompt)), showTime(showTime) {}

    void SetEnabled(bool enabled) override;
    void ResetForRun() override { Reset(); }
    void SetPaused(bool) override { Hide(); }
    void EndRun() override { Hide(); }
    virtual void Reset();
    void Hide();
    void Show();
    int32_t get_State() const { return state; }

protected:
    SR_METHOD(OnUnlockPromptsHidden);
    void OnUnlockPromptsHidden() { Hide(); }

    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, rootObject);
    SR_NONSERIALIZED_FIELD(ObjectRef, promptObject);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(float, showTime) = 5.f;
};

// The special character's unlock prompt in two variants, hidden after 5 s.
class UnlockPrompt : public TimedPrompt {
    SR_CLASS(UnlockPrompt, TimedPrompt);

public:
    static constexpr std::string_view kChildNames[6] = {"VariantA1", "VariantA2", "VariantB1",
                                                        "VariantB2", "Locked",    "Unlocked"};
    UnlockPrompt() = default;
    UnlockPrompt(ObjectRef root, ObjectRef prompt) : TimedPrompt(std::move(root), std::move(prompt), 5.f) {}

    void Build() override;
    void Step() override;
    void ShowVariantA();
    void ShowVariantB();

private:
    SR_METHOD(OnUnlockPromptShown);
    void OnUnlockPromptShown(bool variantB) { variantB ? ShowVariantB() : ShowVariantA(); }
    void SetChildActive(int32_t index, bool active);

    SR_NONSERIALIZED_FIELD(ObjectRef, childA);
    SR_NONSERIALIZED_FIELD(ObjectRef, childB);
};

// The tokens still to collect for the special character, while it is
// locked; gone 2.5 s after it is told to start counting.
class TokenCountPrompt : public TimedPrompt {
    SR_CLASS(TokenCountPrompt, TimedPrompt);

public:
    TokenCountPrompt() = default;
    TokenCountPrompt(ObjectRef root, ObjectRef prompt) : TimedPrompt(std::move(root), std::move(prompt), 2.5f) {}

    void Build() override;
    void Step() override;
    void Reset() override;
    void ShowCount();
    void StartCounting() { counting = true; }
    void RefreshCount();
    sr::Ref<Panelkit::UILabel> get_CountLabel() const { return countLabel; }

private:
    SR_METHOD(OnTokenCountShown);
    SR_METHOD(OnTokenCountStarted);
    void OnTokenCountShown() { ShowCount(); }
    void OnTokenCountStarted() { StartCounting(); }

    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_NONSERIALIZED_FIELD(bool, counting) = false;
    SR_NONSERIALIZED_FIELD(int32_t, shownRemaining) = -1;
};

}  // namespace Game
