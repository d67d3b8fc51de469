#include "Game/Panels/PanelServices.h"

#include <string>

#include "Game/Hero/CharacterServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Store/Offers/SpecialOfferManager.h"
#include "Game/Panels/PanelNames.h"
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
