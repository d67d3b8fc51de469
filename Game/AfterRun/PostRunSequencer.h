#pragma once
// The results screen after a run: its parts appear one after the other (the
// prompt hold, the score tally, the progress panel, the leaderboard badge,
// the finale), each a StepSequence, run at three times the real time. The
// first opening after a run plays them; later openings show their end state
// at once. The end of the show records the player's runs, saves (between
// BeforeStateFlush and StateFlushed) and marks the show finished.
//
// Event-bus bindings (the handler is On + the event's name):
//   RunStarted      AnimateNextTime
//   MenuClosed      NotifyPromptClosed (a one-time prompt is a menu screen)
//   RunEndFinishRequested  FinishParts (a screen over the results ends them)
//   TrackRebuilt    PlayIntroObject
//   SaveRequested   StoreSaved
#include <cstdint>

#include "Game/AfterRun/PostRunSequences.h"
#include "Game/Framework/Singleton.h"
#include "Game/Online/AdPlacement.h"
#include "Kits/Panelkit/Tweens/UITween.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The flag word of the results screen's panel; the sequencer puts the
// revive offer's availability in bit value 4.
class ResultsFlags : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResultsFlags, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kReviveAvailable = 4;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    void SetFlag(int32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }
};

class PostRunSequencer : public Singleton<PostRunSequencer> {
    SR_CLASS(PostRunSequencer, Singleton<PostRunSequencer>);

public:
    using SequenceArray = sr::Array<sr::Ref<StepSequence>>;
    using TweenList = System::Collections::Generic::List<sr::Ref<Panelkit::UITween>>;
    using ObjectArray = sr::Array<sr::Ref<System::Object>>;
    static constexpr int32_t kFinished = 1;  // bit of status
    static constexpr int32_t kSequenceCount = 5;
    static constexpr int32_t kProgressPanel = 2;
    static constexpr int32_t kUpgradeRow = 7;

    SR_NONSERIALIZED_FIELD(int32_t, status) = 0;
    SR_NONSERIALIZED_FIELD(float, speed) = 3.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<ResultsFlags>, reviveFlagTarget);
    SR_NONSERIALIZED_FIELD(bool, animateNext) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<bool>>, enabledSequences);
    SR_NONSERIALIZED_FIELD(sr::Ref<SequenceArray>, sequences);
    // The tally's six clips (tick, spare, new best, bonus, booster, reveal);
    // the last one is also the badge's and the finale's.
    SR_FIELD(ClipRef, tickClip);
    SR_FIELD(ClipRef, spareClip);
    SR_FIELD(ClipRef, newBestClip);
    SR_FIELD(ClipRef, bonusClip);
    SR_FIELD(ClipRef, boosterClip);
    SR_FIELD(ClipRef, revealClip);
    SR_FIELD(float, fastSpeed) = 3.f;
    SR_FIELD(sr::Ref<AdPlacement>, endAdPlacement);
    SR_FIELD(int32_t, configA) = 1;
    SR_FIELD(int32_t, configB) = 1;
    SR_FIELD(int32_t, configC) = 1;
    SR_FIELD(int32_t, configD) = 1;
    SR_FIELD(GameObjectRef, newPlayerObject);
    SR_FIELD(GameObjectRef, returningPlayerObject);
    SR_FIELD(GameObjectRef, screenObject);
    SR_FIELD(GameObjectRef, nativeAdAnchor);
    SR_NONSERIALIZED_FIELD(int32_t, savedA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, savedB) = 0;
    SR_FIELD(sr::Ref<TweenList>, tweenExclusions);
    SR_NONSERIALIZED_FIELD(int32_t, bestRunCount) = 0;
    SR_STATIC_FIELD(bool, ShowFinished) = false;

    static bool get_ShowFinished() { return ShowFinished; }
    static void set_ShowFinished(bool value) { ShowFinished = value; }
    bool IsFinished() const { return (status & kFinished) != 0; }

    void ShowResults();
    void HideResults();
    void ProceedAll();
    // Every part done, while a show is under way (nothing between shows).
    void FinishParts();
    void FastForward();
    void SetSpeed(float s);
    void DeliverAll(const sr::Ref<ObjectArray>& args);
    void SetProgressVisible(bool visible);
    void PlayIntroObject();
    void OpenUpgradeScreen();
    void AnimateNextTime() { animateNext = true; }
    void NotifyPromptClosed() { PromptSequence::promptClosed = true; }
    void StoreSaved();
    static void SendScreenEvent();
    void ApplyConfig();
    sr::Coro ShowRoutine();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnMenuClosed);
    SR_METHOD(OnRunEndFinishRequested);
    SR_METHOD(OnTrackRebuilt);
    SR_METHOD(OnSaveRequested);
    void Awake() override;
    void Start();
    void OnDestroy();
    void OnRunStarted() { AnimateNextTime(); }
    void OnMenuClosed() { NotifyPromptClosed(); }
    void OnRunEndFinishRequested() { FinishParts(); }
    void OnTrackRebuilt() { PlayIntroObject(); }
    void OnSaveRequested() { StoreSaved(); }

private:
    void FinishShow();
    // The first enabled index from `from` on; kSequenceCount past the last.
    int32_t NextEnabled(int32_t from) const;
};

// One part of the results screen: the panels' play message shows its
// target (replaying the target's tweens from their start) or hides it
// again. A new results screen starts with every part hidden.
class ResultsPart : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResultsPart, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(GameObjectRef, target);
    SR_FIELD(bool, hideWhenShown) = true;

    void OnActivate();
    bool IsShown() const { return target != nullptr && target->get_activeSelf(); }

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnActivate);
    SR_METHOD(OnResultsShown);
    void Awake();
    void OnDestroy();
    void OnResultsShown();
};

// On the results screen's tap button: hands the screen's tap target to the
// sequences and lets every sequence go on.
class ResultsTapRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResultsTapRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Component>, delivered);

    SR_METHOD(OnClick);
    void OnClick();
};

// On the results screen's panel: its opening shows the results, its
// closing hides them.
class ResultsScreenRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResultsScreenRelay, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable();
    void OnDisable();
};

}  // namespace Game
