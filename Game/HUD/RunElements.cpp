#include "Game/HUD/RunElements.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Progress/Mission.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Time;

// --- The mission-complete banner.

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

// --- The upgrade badges.

UpgradeBadges::UpgradeBadges(ObjectRef badge1, ObjectRef badge2, ObjectRef badge3, ObjectRef badge4)
    : badge1(std::move(badge1)), badge2(std::move(badge2)), badge3(std::move(badge3)), badge4(std::move(badge4)) {}

void UpgradeBadges::Build() {
    ApplySetting();
    Listen({Events::BadgeHideLater, Events::BadgeRefreshFirst, Events::SettingsLoaded});
}

void UpgradeBadges::ApplySetting() {
    if (HudElement::GameSetting(Setting::RowZeroItemRetired) != 0) badge1 = nullptr;
}

void UpgradeBadges::SetEnabled(bool enabled) { state = WithBit(state, kEnabled, enabled); }

int32_t UpgradeBadges::BitOf(int32_t badge) {
    constexpr int32_t bits[] = {kBadge1, kBadge2, kBadge3, kBadge4};
    return bits[badge - 1];
}

UpgradeBadges::ObjectRef& UpgradeBadges::BadgeAt(int32_t badge) {
    return badge == 1 ? badge1 : badge == 2 ? badge2 : badge == 3 ? badge3 : badge4;
}

float& UpgradeBadges::TimerAt(int32_t badge) {
    return badge == 1 ? timer1 : badge == 2 ? timer2 : badge == 3 ? timer3 : timer4;
}

void UpgradeBadges::ToggleBadge(int32_t badge) {
    const ObjectRef& object = BadgeAt(badge);
    if (object == nullptr) return;
    if (const sr::Ref<OrvanEngine::Transform> parent = object->get_transform()->get_parent(); parent != nullptr)
        parent->get_gameObject()->SetActive(true);
    Toggle(object);
    const int32_t bit = BitOf(badge);
    if ((state & bit) != 0) {
        state &= ~bit;
    } else {
        state |= bit;
        TimerAt(badge) = 0.f;
    }
}

void UpgradeBadges::Step() {
    if ((state & kEnabled) == 0) return;
    for (int32_t badge = 1; badge <= 4; ++badge) {
        if ((state & BitOf(badge)) == 0) continue;
        TimerAt(badge) += Time::get_deltaTime();
        if (TimerAt(badge) > kShowTime) ToggleBadge(badge);
    }
}

void UpgradeBadges::Apply(int32_t badge, int32_t row) {
    const bool wanted = PowerupGenerator::GetUpgradeLevelRaw(row, CharacterSelection::get_CurrentCharacter()) > 0 &&
                        !TrackTutorial::get_IsInPlay();
    if (((state & BitOf(badge)) != 0) != wanted) ToggleBadge(badge);
    TimerAt(badge) = 0.f;
}

void UpgradeBadges::Refresh() {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (PowerupGenerator::GetUpgradeLevelRaw(10, character) <= 0)
        Apply(1, 0);
    else
        Apply(2, 10);
    if (PowerupGenerator::GetUpgradeLevelRaw(8, character) == 0) Apply(3, 2);
    Apply(4, 8);
}

void UpgradeBadges::HideLater(bool which) {
    if ((state & kEnabled) == 0) return;
    if (which && (state & kBadge4) != 0) ToggleBadge(4);
    if (!which && (state & kBadge3) != 0) ToggleBadge(3);
}

void UpgradeBadges::RefreshFirst(bool value) {
    if (value || (state & kEnabled) == 0) return;
    if ((state & (kBadge1 | kBadge2)) != 0)
        timer1 = timer2 = 0.f;
    else
        ToggleBadge(1);
}

// --- The daily-challenge notice.

ChallengeNotice::ChallengeNotice(ObjectRef extra, ObjectRef toggleTarget, sr::Ref<TickArray> ticks,
                                 sr::Ref<OrvanEngine::AudioClip> clip, float duration)
    : ticks(std::move(ticks)),
      extra(std::move(extra)),
      toggleTarget(std::move(toggleTarget)),
      duration(duration),
      clip(std::move(clip)) {}

void ChallengeNotice::Build() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::DailyChallengeCollected>(self, EventBusPriority::Late);
    EventBus::Listen<Events::PackTokenCollected>(self, EventBusPriority::Late);
    completion = DailyChallenges::get_CompletedFlags();
}

void ChallengeNotice::SetEnabled(bool enabled) { state = WithBit(state, kEnabled, enabled); }

void ChallengeNotice::Step() {
    if ((state & kEnabled) == 0) return;
    timer += Time::get_deltaTime();
    if (timer > duration) Hide();
}

void ChallengeNotice::OnDailyChallengeCollected(int32_t) {
    completion = DailyChallenges::get_CompletedFlags();
    Show();
}

void ChallengeNotice::Show() {
    const int32_t count = ticks.get() == nullptr ? 0 : std::min(ticks->Length(), completion->Length());
    for (int32_t i = 0; i < count; ++i)
        if ((*ticks)[i] != nullptr) (*ticks)[i]->get_gameObject()->SetActive((*completion)[i]);
    Toggle(toggleTarget);
    GameAudioManager::PlaySfx(clip, false);
    state |= kShown;
    timer = 0.f;
}

void ChallengeNotice::Hide() {
    if ((state & kShown) == 0) return;
    Toggle(toggleTarget);
    state &= ~kShown;
    timer = 0.f;
    EventBus::Send<Events::ChallengeNoticeFinished>();
}

void ChallengeNotice::Reset() {
    Hide();
    timer = 0.f;
    state = 0;
}

// --- The pack progress label.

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

// --- The unlock prompts.

void TimedPrompt::SetEnabled(bool enabled) { state = WithBit(state, kEnabled, enabled); }

void TimedPrompt::Reset() {
    Hide();
    elapsed = 0.f;
    state = 0;
}

void TimedPrompt::Hide() {
    if ((state & kShown) == 0) return;
    Toggle(promptObject);
    state &= ~kShown;
    elapsed = 0.f;
}

void TimedPrompt::Show() {
    Toggle(promptObject);
    state |= kShown;
    elapsed = 0.f;
}

void UnlockPrompt::Build() { Listen({Events::UnlockPromptsHidden, Events::UnlockPromptShown}); }

void UnlockPrompt::Step() {
    if ((state & kEnabled) == 0) return;
    elapsed += Time::get_deltaTime();
    if (elapsed > showTime) Hide();
}

void UnlockPrompt::SetChildActive(int32_t index, bool active) {
    if (const ObjectRef child = FindDescendant(kChildNames[index], rootObject); child != nullptr)
        Panelkit::PanelkitTools::SetActive(child, active);
}

void UnlockPrompt::ShowVariantA() {
    SetChildActive(0, true);
    SetChildActive(1, true);
    SetChildActive(2, false);
    SetChildActive(3, false);
    childA = FindDescendant(kChildNames[4], rootObject);
    childB = FindDescendant(kChildNames[5], rootObject);
    if (childA != nullptr) childA->SetActive(false);
    if (childB != nullptr) childB->SetActive(false);
    Show();
}

void UnlockPrompt::ShowVariantB() {
    SetChildActive(0, false);
    SetChildActive(1, false);
    SetChildActive(2, true);
    SetChildActive(3, true);
    const bool unlocked = CharacterSelection::IsCharacterUnlocked(CharacterSelection::kSpecialCharacter);
    childA = FindDescendant(kChildNames[4], rootObject);
    childB = FindDescendant(kChildNames[5], rootObject);
    if (childA != nullptr) childA->SetActive(!unlocked);
    if (childB != nullptr) childB->SetActive(unlocked);
    Show();
}

void TokenCountPrompt::Build() {
    Listen({Events::UnlockPromptsHidden, Events::TokenCountShown, Events::TokenCountStarted});
    if (const ObjectRef child = FindDescendant(Names::TokenCountLabelName, rootObject); child != nullptr)
        countLabel = child->GetComponent<Panelkit::UILabel>();
}

void TokenCountPrompt::Reset() {
    TimedPrompt::Reset();
    counting = false;
}

void TokenCountPrompt::Step() {
    if ((state & kEnabled) == 0) return;
    if (counting) {
        elapsed += Time::get_deltaTime();
        if (elapsed > showTime) Hide();
    }
    RefreshCount();
}

void TokenCountPrompt::RefreshCount() {
    const int32_t required = CharacterTokenTracker::GetShownTarget();
    const int32_t remaining = required - CharacterTokenTracker::GetShownCount();
    if (remaining == shownRemaining) return;
    shownRemaining = std::clamp(remaining, 0, std::max(0, required));
    if (countLabel != nullptr) countLabel->set_text(Fill(Names::TokenCountFormat, Decimal(remaining), Decimal(required)));
}

void TokenCountPrompt::ShowCount() {
    if (CharacterTokenTracker::IsCharacter9Unlocked()) return;
    Toggle(promptObject);
    state |= kShown;
    elapsed = 0.f;
    counting = false;
    shownRemaining = -1;
    RefreshCount();
}

}  // namespace Game
