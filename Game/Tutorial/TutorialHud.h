#pragma once
#include <cstdint>

#include "Game/Tutorial/TutorialBossController.h"
#include "Game/Tutorial/TutorialHudPanel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The HUD's owner of the tutorial panel: it hands the panel the tutorial's
// events.
//
//   TutorialStarted                    the panels are marked to come back after a pause,
//                                      and notices left by an unfinished one hidden
//   TutorialStepStarted (index)        panel C for the second zone's one-arm step
//   TutorialDrillStarted (drill)       the prompt shown at the drill's target
//   TutorialBossShown                  panel A, with the score
//   TutorialWindowMissed               panel D
//   TutorialBossDefeated               the result on panel B
//   TutorialFailureStarted             the result on panel B
//   TutorialSequenceFinished           every panel and notice hidden
//   HudFlagEvent (interrupted)         the pause and its end
class TutorialHud : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialHud, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<TutorialHudPanel>, panel);

    TutorialHud() : panel(sr::New<TutorialHudPanel>()) {}

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTutorialStarted);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialDrillStarted);
    SR_METHOD(OnTutorialBossShown);
    SR_METHOD(OnTutorialWindowMissed);
    SR_METHOD(OnTutorialBossDefeated);
    SR_METHOD(OnTutorialFailureStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    SR_METHOD(OnHudFlagEvent);
    void Awake();
    void OnDestroy();
    void OnTutorialStarted() {
        panel->Reset(true);
        panel->HideNotices();
    }
    void OnTutorialStepStarted(int32_t index) { panel->OnStepStarted(index); }
    void OnTutorialDrillStarted(sr::Ref<GestureDrill> drill) { panel->ShowPrompt(drill); }
    void OnTutorialBossShown() { panel->ShowA(); }
    void OnTutorialWindowMissed() { panel->ShowD(); }
    void OnTutorialBossDefeated() { panel->ShowResult(); }
    void OnTutorialFailureStarted() { panel->ShowResult(); }
    void OnTutorialSequenceFinished() { panel->HideAll(); }
    void OnHudFlagEvent(bool interrupted) { panel->Pause(interrupted); }
};

}  // namespace Game
