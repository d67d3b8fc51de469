#include "Game/HUD/PackProgressLabel.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/Names.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"

namespace Game {

void PackProgressLabel::Build() {
    Listen({Events::PackTokenCollected, Events::DailyChallengeCollected, Events::TutorialStepStarted,
            Events::ChallengeNoticeFinished, Events::MeterPanelShown, Events::MeterPanelHidden});
}

void PackProgressLabel::Refresh() {
    if (!BundleManager::get_HasReadyPack()) return;
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (PlayerRecord::get_IsStatusOne(manager->Current.get()) &&
        !(manager->PackCounter != nullptr && manager->PackCounter->get_IsInUse()))
        return;
    if (label != nullptr)
        label->set_text(Fill(Names::PackProgressFormat, Decimal(ProgressKeys::GetCounter()),
                             Decimal(ProgressKeys::GetActiveCounter())));
    if (shown || !enabled) return;
    Toggle(toggleTarget);
    shown = true;
}

void PackProgressLabel::Hide() {
    if (!shown) return;
    Toggle(toggleTarget);
    shown = false;
}

void PackProgressLabel::SetHidden(bool hidden) {
    if (hidden)
        Hide();
    else
        Refresh();
}

void PackProgressLabel::OnTutorialStepStarted(int32_t stepIndex) {
    if (TutorialKind(stepIndex) == TutorialStepKind::Gesture) Hide();
}

}  // namespace Game
