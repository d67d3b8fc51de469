#pragma once
// The five parts of the results screen, each a StepSequence: the prompt
// hold, the score tally, the progress panel, the leaderboard badge and the
// finale. They find the screen's objects by name, show them with the
// panels' play message and play the clips the sequencer hands them.
#include <cstdint>

#include "Game/Framework/StepSequence.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
using ClipRef = sr::Ref<OrvanEngine::AudioClip>;

// Holds the show while a one-time prompt is up: after a new best, or once
// the run beat the top rival, when the prompt service takes the prompt.
class PromptSequence : public StepSequence {
    SR_CLASS(PromptSequence, StepSequence);

public:
    static constexpr int32_t kNewBestPrompt = 3;
    static constexpr int32_t kRivalPrompt = 2;

    SR_STATIC_FIELD(ClipRef, clip);
    SR_STATIC_FIELD(bool, promptClosed) = false;

    void Begin() override;
    static bool PromptWanted();

private:
    bool WaitForPrompt(float dt);
};

// The score counted up to the run's score once the player taps, with the
// bonus pause, the new-best moment and the booster counter, then recorded.
class ScoreTallySequence : public StepSequence {
    SR_CLASS(ScoreTallySequence, StepSequence);

public:
    static constexpr int32_t kClipCount = 6;
    static constexpr int32_t kTick = 0, kNewBestClip = 2, kBonusClip = 3, kBoosterClip = 4, kRevealClip = 5;
    // Bits of flags.
    static constexpr int32_t kTapped = 0x01, kEndTapped = 0x02, kNewBestShown = 0x04, kBoosterA = 0x08,
                             kBonusPause = 0x10, kBoosterB = 0x20;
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

// The progress panel: opened after the tally, closed once the player goes on.
class ProgressPanelSequence : public StepSequence {
    SR_CLASS(ProgressPanelSequence, StepSequence);

public:
    SR_STATIC_FIELD(ClipRef, clip);
    SR_NONSERIALIZED_FIELD(GameObjectRef, panelObject);
    SR_NONSERIALIZED_FIELD(GameObjectRef, progressObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressWidget);

    void Begin() override;
    void SetPanelVisible(bool visible);
    void SetProgress(float value);

private:
    bool Choose(float dt);
    bool Open(float dt);
    bool Close(float dt);
};

// The leaderboard badge: one object when the leaderboard can be reached,
// another when it cannot.
class LeaderboardBadgeSequence : public StepSequence {
    SR_CLASS(LeaderboardBadgeSequence, StepSequence);

public:
    static constexpr int32_t kLeaderboardFeature = 1;
    static constexpr int32_t kSocialFeature = 7;

    SR_STATIC_FIELD(ClipRef, clip);
    SR_NONSERIALIZED_FIELD(GameObjectRef, availableObject);
    SR_NONSERIALIZED_FIELD(GameObjectRef, unavailableObject);
    SR_NONSERIALIZED_FIELD(bool, availableShown) = false;
    SR_NONSERIALIZED_FIELD(bool, unavailableShown) = false;

    void Begin() override;
    void Present() override;
    void Reset() override;
    // Feature 1 free; else not with feature 7 blocked; else the local
    // player signed in.
    static bool IsLeaderboardAvailable();

private:
    bool FindObjects(float dt);
    bool Show(float dt);
};

// The finale's flourish.
class FinaleSequence : public StepSequence {
    SR_CLASS(FinaleSequence, StepSequence);

public:
    SR_STATIC_FIELD(ClipRef, clip);
    SR_NONSERIALIZED_FIELD(GameObjectRef, finaleObject);

    void Begin() override;
    void Reset() override { Play(finaleObject); }
    void Present() override { Play(finaleObject); }

private:
    bool FindObject(float dt);
    bool PlayFinale(float dt);
};

}  // namespace Game
