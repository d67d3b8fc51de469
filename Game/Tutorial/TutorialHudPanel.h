#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Tutorial/GesturePrompt.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"  // AudioClip
#include "ScriptAPI/GameObject.h"

namespace Game {

// The tutorial's panels on the HUD, shown and hidden by the HUD's handlers:
// bit 2 of the flags is panel A shown, bit 4 panel B; a pause hides both
// and its end shows again those shown before it when bit 8 was set too.
class TutorialHudPanel : public System::Object {
    SR_CLASS(TutorialHudPanel, System::Object);
    SR_SERIALIZABLE();

public:
    static constexpr int32_t kShownA = 2, kShownB = 4, kRestore = 8;
    // The result's texts: without a mistake, after one, and the score's format.
    static constexpr std::string_view PassedKey = "TUTORIAL_RESULT_PASSED";
    static constexpr std::string_view FailedKey = "TUTORIAL_RESULT_FAILED";
    static constexpr std::string_view ScoreKey = "TUTORIAL_RESULT_SCORE";

    SR_FIELD(int32_t, flags) = 1;
    SR_FIELD(int32_t, savedFlags) = 1;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelB);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelC);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelD);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, promptPanel);
    SR_FIELD(sr::Ref<GesturePrompt>, prompt);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, resultLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, scoreLabel);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, showSound);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, hideSound);
    SR_FIELD(int32_t, score) = 0;

    void ShowA();
    void HideA() { Hide(panelA, kShownA); }
    void ShowB() { Show(panelB, kShownB); }
    void HideB() { Hide(panelB, kShownB); }
    void HideBoth() {
        HideA();
        HideB();
    }
    void Pause(bool paused);
    void Reset(bool reset) {
        if (reset) flags = (flags & ~(1 | kRestore)) | kRestore;
    }
    // Panels C and D are notices: shown once until the tutorial hides them
    // (a second message leaves one shown as it is).
    void ShowC() { ShowNotice(panelC, kNoticeC); }
    void ShowD() { ShowNotice(panelD, kNoticeD); }
    void HideNotices();
    // Everything the tutorial put up, at its end: A, B and the notices.
    void HideAll() {
        HideBoth();
        HideNotices();
    }
    void ShowPrompt(const sr::Ref<GestureDrill>& drill) {
        Toggle(promptPanel);
        if (prompt != nullptr) prompt->SetTarget(drill);
    }
    void AddScore(int32_t n) { score += n; }
    // The one-arm step of the second zone shows panel C.
    void OnStepStarted(int32_t index);
    // The drills' outcome and the score on panel B.
    void ShowResult();
    // The sequencer's distance unit times the run's score multiplier.
    static int32_t TutorialScore();

private:
    void Show(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit);
    void Hide(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit);
    static void Toggle(const sr::Ref<OrvanEngine::GameObject>& panel);
    void ShowNotice(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit);

    // Which notices are up: bit 1 panel C, bit 2 panel D.
    static constexpr int32_t kNoticeC = 1, kNoticeD = 2;
    SR_PRIVATE_FIELD(int32_t, notices) = 0;
};

}  // namespace Game
