#include "Game/Tutorial/TutorialHudPanel.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Progress/SessionState.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Tutorial/TutorialBossLookup.h"
#include "Game/Tutorial/TutorialSequencer.h"

namespace Game {

using TutorialBossLookup::TutorialBoss;

namespace {

sr::Ref<System::String> TextOf(std::string_view key) {
    return Localization::ShownText(sr::Str(key), nullptr);
}

void PlayIfSet(const sr::Ref<OrvanEngine::AudioClip>& clip) {
    if (clip != nullptr) GameAudioManager::PlaySfx(clip, false);
}

}  // namespace

void TutorialHudPanel::Toggle(const sr::Ref<OrvanEngine::GameObject>& panel) {
    if (panel != nullptr)
        panel->SendMessage(sr::Str(Names::HudToggleMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

// The panels flip at each message: one shown is not shown again.
void TutorialHudPanel::Show(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit) {
    if ((flags & bit) != 0) return;
    Toggle(panel);
    PlayIfSet(showSound);
    flags |= bit;
}

void TutorialHudPanel::Hide(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit) {
    if ((flags & bit) == 0) return;
    Toggle(panel);
    PlayIfSet(hideSound);
    flags &= ~bit;
}

void TutorialHudPanel::ShowNotice(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit) {
    if ((notices & bit) != 0) return;
    Toggle(panel);
    notices |= bit;
}

void TutorialHudPanel::HideNotices() {
    if ((notices & kNoticeC) != 0) Toggle(panelC);
    if ((notices & kNoticeD) != 0) Toggle(panelD);
    notices = 0;
}

int32_t TutorialHudPanel::TutorialScore() {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    return (sequencer != nullptr ? sequencer->distanceUnit : 0) * (session != nullptr ? session->Multiplier : 0);
}

void TutorialHudPanel::ShowA() {
    if ((flags & kShownA) == 0) score = TutorialScore();
    Show(panelA, kShownA);
}

void TutorialHudPanel::Pause(bool paused) {
    if (paused) {
        savedFlags = flags;
        HideBoth();
        return;
    }
    if ((savedFlags & (kShownA | kRestore)) == (kShownA | kRestore)) ShowA();
    if ((savedFlags & (kShownB | kRestore)) == (kShownB | kRestore)) ShowB();
}

void TutorialHudPanel::OnStepStarted(int32_t index) {
    if (TutorialSequencer::GetStepKind(index) == int32_t(StepKind::OneArmAiming) && SceneSwitcher::get_CurrentZone() == 1)
        ShowC();
}

void TutorialHudPanel::ShowResult() {
    const sr::Ref<TutorialBossController> boss = TutorialBoss();
    const bool passed = boss == nullptr || boss->get_NoMistake();
    if (resultLabel != nullptr) {
        resultLabel->set_enabled(true);
        if (const sr::Ref<System::String> text = TextOf(passed ? PassedKey : FailedKey); text != nullptr)
            resultLabel->set_text(text);
    }
    if (scoreLabel != nullptr)
        if (const sr::Ref<System::String> format = TextOf(ScoreKey); format != nullptr)
            scoreLabel->set_text(System::String::Format(format, NumberFormatter::Format(score)));
    EventBus::Send<Events::TutorialScoreShown>(TutorialScore());
    ShowB();
}

}  // namespace Game
