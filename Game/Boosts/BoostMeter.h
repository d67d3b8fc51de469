#pragma once
// The run's special-ability meter. Rings collected fill it (by an amount a
// ring that grows with the character's upgrade), bonuses add to it, and in
// some phases it fills slowly over time; the shown level follows the fill
// at a fixed speed and announces when full. Activated on request, it drains
// over a duration another upgrade gives, warns when low and announces when
// empty. A launch blocks activation (and, but for kind 5, pauses the
// drain) until the landing.
//
// Events it answers: RunStarted (reset), RingTagCompleted (bonus fill),
// HeroStateExited, HeroRevived and HeroRestored (cancel a request),
// HeroLaunched (block) and HeroLanded (unblock), the HUD's BoostPromptTapped
// (request) and BoostPromptHeld (activate if possible), TapWithoutReattach
// (cancel a request), the HUD's BoostPromptShown (fill and request) and
// BoostFillAdded (amount: fill).
#include <cstdint>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class BoostMeter : public Singleton<BoostMeter> {
    SR_CLASS(BoostMeter, Singleton<BoostMeter>);

public:
    using Table = sr::Array<float>;
    enum Flag : int32_t { kActive = 2, kFullActivation = 4, kDrainPaused = 16, kBlocked = 256 };
    static constexpr int32_t kFillRow = 6;
    static constexpr int32_t kDurationRow = 5;
    static constexpr int32_t kUnpausingLaunch = 5;
    static constexpr float kRaiseRate = 1.5f;

    SR_NONSERIALIZED_FIELD(bool, lowWarningSent) = false;
    SR_NONSERIALIZED_FIELD(bool, instantFill) = false;
    SR_NONSERIALIZED_FIELD(bool, activationRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, fullSent) = false;
    SR_FIELD(int32_t, countSetting) = 7;
    SR_NONSERIALIZED_FIELD(float, level) = 0;
    SR_NONSERIALIZED_FIELD(float, target) = 0;
    SR_NONSERIALIZED_FIELD(float, drainRate) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastRings) = 0;
    SR_FIELD(sr::Ref<Table>, ringFillTable);
    SR_FIELD(sr::Ref<Table>, bonusFillTable);
    SR_FIELD(sr::Ref<Table>, durationTable);
    SR_FIELD(float, lowThreshold) = 0.3f;
    SR_STATIC_FIELD(bool, fillOverTime) = false;

    float get_Level() const { return level; }
    static bool get_FillOverTime() { return fillOverTime; }
    static void set_FillOverTime(bool value) { fillOverTime = value; }
    void SnapToThreshold();
    bool CanActivate() const;
    void RequestActivation();
    void FillAndRequest();
    void ActivateIfPossible();
    void AddFill(float amount);
    void AddBonusFill();
    void SetInstantFill() { instantFill = true; }
    void ClearInstantFill() { instantFill = false; }
    void ResetAll();
    void ResetTarget();
    void CancelRequest() { activationRequested = false; }
    void Block(int32_t kind);
    void Unblock() { flags &= ~(kDrainPaused | kBlocked); }
    // One frame: a waiting request carried out off an arc, the fill, the
    // drain and the shown level's rise.
    void Step(float deltaTime);
    // The table's entry, the table grown with zeros to reach it.
    static float Read(sr::Ref<Table>& table, int32_t index);
    bool Has(int32_t bit) const { return (flags & bit) != 0; }

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRingTagCompleted);
    SR_METHOD(OnHeroStateExited);
    SR_METHOD(OnHeroRevived);
    SR_METHOD(OnHeroRestored);
    SR_METHOD(OnHeroLaunched);
    SR_METHOD(OnHeroLanded);
    SR_METHOD(OnBoostPromptTapped);
    SR_METHOD(OnBoostPromptHeld);
    SR_METHOD(OnTapWithoutReattach);
    SR_METHOD(OnBoostPromptShown);
    SR_METHOD(OnBoostFillAdded);
    void OnDestroy();
    void Update();
    void OnRunStarted() { ResetAll(); }
    void OnRingTagCompleted(int32_t, float, float) { AddBonusFill(); }
    void OnHeroStateExited() { CancelRequest(); }
    void OnHeroRevived() { CancelRequest(); }
    void OnHeroRestored() { CancelRequest(); }
    void OnHeroLaunched(int32_t kind) { Block(kind); }
    void OnHeroLanded() { Unblock(); }
    void OnBoostPromptTapped() { RequestActivation(); }
    void OnBoostPromptHeld() { ActivateIfPossible(); }
    void OnTapWithoutReattach() { CancelRequest(); }
    void OnBoostPromptShown() { FillAndRequest(); }
    void OnBoostFillAdded(float amount) { AddFill(amount); }

    void Activate();
    void StartDraining();
    void Fill(float deltaTime);
    void Drain(float deltaTime);
    void Raise(float deltaTime);
    static int32_t UpgradeIndex(int32_t row);
};

}  // namespace Game
