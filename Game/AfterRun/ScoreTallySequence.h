#pragma once
#include <cstdint>

#include "Game/AfterRun/PostRunSequences.h"
#include "Game/Framework/StepSequence.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// The score counted up to the run's score once the player taps, with the
// bonus pause, the new-best moment and the booster counter, then recorded.
class ScoreTallySequence : public StepSequence {
    SR_CLASS(ScoreTallySequence, StepSequence);

public:
    static constexpr int32_t kClipCount = 6;
    static constexpr int32_t kTick = 0, kNewBestClip = 2, kBonusClip = 3, kBoosterClip = 4, kRevealClip = 5;
    // Bits of flags.
    static constexpr int32_t kTapped = 0x01, kEndTapped = 0x02, kNewBestShown = 0x04, kBoosterA = 0x08,
                             kBonusPause = 0x10, kBoosterB = 0x20, kTapPromptTaken = 0x40;
    static constexpr int32_t kBoosterRow = 7;   // the upgrade that owns booster A
    static constexpr int32_t kBonusItem = 14;   // the loadout item whose part of the score is a bonus

    SR_STATIC_FIELD(sr::Ref<sr::Array<ClipRef>>, clips);  // made at first use
    SR_STATIC_FIELD(bool, newBestReached) = false;

    SR_NONSERIALIZED_FIELD(GameObjectRef, tapTarget);
    SR_NONSERIALIZED_FIELD(GameObjectRef, header);
    SR_NONSERIALIZED_FIELD(GameObjectRef, labels);
    SR_NONSERIALIZED_FIELD(GameObjectRef, bonusPanel);
    SR_NONSERIALIZED_FIELD(GameObjectRef, scoreRow);
    SR_NONSERIALIZED_FIELD(GameObjectRef, multiplierRow);
    SR_NONSERIALIZED_FIELD(GameObjectRef, boosterRow);
    SR_NONSERIALIZED_FIELD(GameObjectRef, bonusObject);
    SR_NONSERIALIZED_FIELD(GameObjectRef, newBestObject);
    SR_NONSERIALIZED_FIELD(GameObjectRef, boosterA);
    SR_NONSERIALIZED_FIELD(GameObjectRef, boosterB);
    SR_NONSERIALIZED_FIELD(GameObjectRef, boosterBoth);
    SR_NONSERIALIZED_FIELD(GameObjectRef, counterObject);
    SR_NONSERIALIZED_FIELD(GameObjectRef, endObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, scoreLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, bonusLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, multiplierLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, boosterLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, scoreCounter);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, bonusCounter);
    SR_NONSERIALIZED_FIELD(float, tally) = 0;
    SR_NONSERIALIZED_FIELD(float, fraction) = 0;
    SR_NONSERIALIZED_FIELD(float, bonusCount) = 0;
    SR_NONSERIALIZED_FIELD(float, rate) = 0;
    SR_NONSERIALIZED_FIELD(float, toBeat) = 0;
    SR_NONSERIALIZED_FIELD(float, pause) = 1.f;
    SR_NONSERIALIZED_FIELD(float, pauseElapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, boosterValue) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;

    static ClipRef Clip(int32_t slot);
    static void SetClip(int32_t slot, const ClipRef& clip);
    // The run's counter E: the rings its end banked.
    static int32_t CounterE();

    void Begin() override;
    void Reset() override { Present(); }
    void Present() override;
    void OnDeliver(const sr::Ref<System::Object>& delivered) override;

private:
    bool Setup(float dt);
    bool Intro(float dt);
    bool BuildLabels(float dt);
    bool Reveal(float dt);
    bool WaitForTap(float dt);
    bool Tally(float dt);
    bool BoosterBoth(float dt);
    bool BoosterSecond(float dt);
    bool BoosterA(float dt);
    bool BoosterB(float dt);
    bool ShowCounter(float dt);
    bool Finale(float dt);
    bool Record(float dt);
    void ShowBooster(float value);
    void PlayBooster(const GameObjectRef& booster);
    StepRef AfterTally();
};

}  // namespace Game
