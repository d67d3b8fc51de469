#include "Game/HUD/MissionCompleteBanner.h"

#include <algorithm>
#include <utility>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Progress/Missions.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

MissionCompleteBanner::MissionCompleteBanner(ObjectRef extra, ObjectRef banner,
                                             sr::Ref<Panelkit::UILabel> description,
                                             sr::Ref<OrvanEngine::AudioClip> showClip, float showTime)
    : showTime(showTime),
      bannerObject(std::move(banner)),
      showClip(std::move(showClip)),
      descriptionLabel(std::move(description)),
      extraObject(std::move(extra)) {}

void MissionCompleteBanner::Build() {
    slots = sr::NewArray<sr::Ref<Mission>>(kSlots);
    pending = sr::NewArray<bool>(kSlots);
    Listen({Events::MissionCompleted, Events::TutorialStepStarted});
}

void MissionCompleteBanner::SetEnabled(bool enabled) { state = WithBit(state, kEnabled, enabled); }

int32_t MissionCompleteBanner::FindSlot(bool wantPending) const {
    for (int32_t k = 0; k < kSlots; ++k) {
        const int32_t slot = (current + k) % kSlots;
        if ((*pending)[slot] == wantPending) return slot;
    }
    return -1;
}

void MissionCompleteBanner::Enqueue(const sr::Ref<Mission>& mission) {
    if ((state & kEnabled) == 0) return;
    const int32_t slot = std::max(0, FindSlot(false));  // all waiting: the first is overwritten
    (*slots)[slot] = mission;
    (*pending)[slot] = true;
}

void MissionCompleteBanner::Step() {
    if ((state & kEnabled) == 0) return;
    elapsed += Time::get_deltaTime();
    if ((state & kShown) != 0) {
        if (elapsed > showTime) Hide();
        return;
    }
    if (elapsed <= kStartDelay) return;
    const int32_t slot = FindSlot(true);
    if (slot < 0) return;
    current = slot;
    Show();
}

void MissionCompleteBanner::Show() {
    const sr::Ref<Mission> mission = (*slots)[current];
    if (descriptionLabel != nullptr && mission.get() != nullptr) MissionText::ApplyDescription(mission, descriptionLabel);
    Toggle(bannerObject);
    GameAudioManager::PlaySfx(showClip, false);
    state |= kShown;
    elapsed = 0.f;
}

void MissionCompleteBanner::Hide() {
    if ((state & kShown) == 0) return;
    (*pending)[current] = false;
    Toggle(bannerObject);
    state &= ~kShown;
    elapsed = 0.f;
}

void MissionCompleteBanner::Reset() {
    Hide();
    for (int32_t i = 0; i < kSlots; ++i) (*pending)[i] = false;
    current = 0;
    elapsed = 0.f;
    state = 0;
}

void MissionCompleteBanner::OnTutorialStepStarted(int32_t stepIndex) {
    if (TutorialKind(stepIndex) == TutorialStepKind::Gesture) Hide();
}

}  // namespace Game
