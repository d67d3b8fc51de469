#include "Game/Panels/PanelServices.h"

#include <algorithm>
#include <string>

#include "Game/Hero/CharacterServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Store/Offers/SpecialOfferManager.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Panels/PanelText.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Missions.h"
#include "Game/Daily/DailyChallenges.h"
#include "ScriptAPI/Time.h"
#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/AfterRun/ReviveTokenPrompt.h"
#include "Game/Store/SpecialOfferScreen.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

void OfferPopup::Show(const sr::Ref<SpecialOffer>& offer, int32_t itemSlot) {
    shownOffer = offer;
    shownSlot = itemSlot;
    if (itemSlot == -1 && offer.get() != nullptr) SpecialOfferScreen::ShowOffer(offer, nullptr);
}

sr::Ref<MissionsCardPresenter> MissionsCardPresenter::Create(const sr::Ref<MissionsCard>& card) {
    auto presenter = sr::New<MissionsCardPresenter>();
    presenter->card = card;
    return presenter;
}

sr::Ref<ChallengesCardPresenter> ChallengesCardPresenter::Create(const sr::Ref<ChallengesCard>& card) {
    auto presenter = sr::New<ChallengesCardPresenter>();
    presenter->card = card;
    return presenter;
}

namespace {

void SetCardText(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<System::String>& text) {
    if (label != nullptr) label->set_text(text.get() != nullptr ? text : System::String::Empty());
}

template<class T>
sr::Ref<T> CardEntry(const sr::Ref<sr::Array<sr::Ref<T>>>& array, int32_t i) {
    return array.get() != nullptr && i < array->Length() ? (*array)[i] : nullptr;
}

}  // namespace

void MissionsCardPresenter::Begin() {
    ++starts;
    if (card == nullptr) return;
    for (int32_t i = 0; i < MissionManager::kSlots; ++i) {
        const sr::Ref<Mission> mission = MissionManager::GetActiveMission(i);
        if (mission.get() == nullptr) continue;
        const bool done = mission->IsCompleted();
        if (const auto title = CardEntry(card->titleLabels, i); title != nullptr)
            MissionText::ApplyDescription(mission, title);
        SetCardText(CardEntry(card->progressLabels, i),
                    done ? PanelText::Get(sr::Str(PanelNames::CardMissionDoneKey))
                         : sr::Str(std::to_string(int32_t(mission->GetProgressFraction() * 100.f)) + "%"));
        if (const auto mark = CardEntry(card->marks, i); mark != nullptr) mark->get_gameObject()->SetActive(done);
    }
}

void ChallengesCardPresenter::Begin() {
    ++starts;
    Refresh();
}

void ChallengesCardPresenter::Tick() {
    ++updates;
    const float now = OrvanEngine::Time::get_realtimeSinceStartup();
    if (card == nullptr || now - lastRefresh < card->refreshInterval) return;
    Refresh();
}

void ChallengesCardPresenter::Refresh() {
    lastRefresh = OrvanEngine::Time::get_realtimeSinceStartup();
    if (card == nullptr) return;
    const int32_t count = card->challengeCount > 0 ? card->challengeCount : DailyChallenges::get_ChallengeCount();
    const int32_t done = std::max(0, count - DailyChallenges::GetRemainingCount());
    SetCardText(card->countLabel, System::String::Format(PanelText::Get(sr::Str(PanelNames::CardChallengesCountKey)),
                                                         sr::Box(done), sr::Box(count)));
    SetCardText(card->timeLabel, PanelText::Format(sr::Str(PanelNames::CardChallengesTimeKey),
                                                   DailyChallenges::GetTimeUntilResetText()));
    if (card->doneMark != nullptr) card->doneMark->get_gameObject()->SetActive(done >= count);
}

void MenuScreens::Open(std::string_view name) {
    if (MenuScreenManager::get_Exists()) MenuScreenManager::FindScreen(sr::Str(name));
}

void ReviveOptionButton::OnClick() {
    if (!IsActive()) return;
    state |= kChosen;
    if (byVideo) {
        // The revive waits for the video's reward.
        if (ReviveOfferPanel::Instance != nullptr) ReviveOfferPanel::Instance->WatchVideo();
        return;
    }
    if (!free && ReviveTokenPrompt::TokensHeld() < ReviveTokenPrompt::GetTokensNeeded()) {
        EventBus::Send<Events::ReviveTokensNeeded>(false);
        return;
    }
    EventBus::Send<Events::ReviveOfferToggle>(false);
    EventBus::Send<Events::ReviveTaken>(false);
}

sr::Ref<OfferPopup::OfferList> OfferPopup::GetOffers() {
    if (SpecialOfferManager::Instance != nullptr) return SpecialOfferManager::Instance->offers;
    if (offers == nullptr) offers = sr::New<OfferList>();
    return offers;
}

}  // namespace Game
