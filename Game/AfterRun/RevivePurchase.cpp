#include "Game/AfterRun/RevivePurchase.h"
#include "Game/Progress/StatIds.h"

#include <algorithm>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/PanelNames.h"
#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/AfterRun/ReviveTokenPrompt.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

sr::Ref<RevivePurchase> RevivePurchase::Create(const ObjectRef& gameOverPanel, const ObjectRef& revivePanel,
                                               const PriceArray& prices) {
    auto revive = sr::New<RevivePurchase>();
    revive->gameOverPanel = gameOverPanel;
    revive->revivePanel = revivePanel;
    revive->prices = prices;
    revive->specialPanelKey = sr::Str(Names::SpecialPanelKey);
    const ObjectRef self(revive);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::ReviveDeclined>(self);
    EventBus::Listen<Events::ReviveTaken>(self);
    EventBus::Listen<Events::StorePurchaseCompleted>(self);
    EventBus::Listen<Events::ReviveTokensNeeded>(self);
    return revive;
}

int32_t RevivePurchase::get_CurrentPrice() const {
    const int32_t last = prices->Length() - 1;
    return (*prices)[std::min(reviveCount, last)];
}

void RevivePurchase::HandleDeath(int32_t deathKind) {
    if (deathPending) return;
    deathPending = true;
    // A video that failed at the last death's offer may be tried again.
    ReviveOffer::videoFailed = false;
    if ((deathKind & kMayRevive) != 0) {
        const bool free = ReviveOffer::CanReviveFree();
        ReviveOffer::SetDisplayedPrice(get_CurrentPrice());
        const bool paid = ReviveOffer::CanReviveBought(free);
        const bool video = ReviveOffer::CanReviveByVideo(free);
        if (free || paid || video) {
            ShowReviveOffer();
            return;
        }
    }
    EndRun(true);
}

void RevivePurchase::ShowReviveOffer() {
    const int32_t price = get_CurrentPrice();
    storeOpened = false;
    awaitingPurchase = false;
    ReviveOffer::AddToStat(kOffersShownStat, 1);
    ReviveOffer::SetDisplayedPrice(price);
    ReviveOffer::SetHeldPrice(price);
    // The revive costs the price's tokens; the store sells what is missing
    // at the revive item's price a token.
    ReviveOfferPanel::ReviveCostMultiplier = price;
    ReviveTokenPrompt::SetTokensNeeded(price);
    PanelNavigator::SetPendingStartPanel(revivePanel);
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    PanelNavigator::Show(navigator != nullptr ? navigator->ReviveKey : nullptr);
    GameFlowManager::SetState(GameFlowState::Paused);
    // A panel left enabled since the last death's offer starts afresh: the
    // offer it closed would keep this one from showing its options.
    if (const sr::Ref<ReviveOfferPanel> offer = ReviveOfferPanel::Instance;
        offer != nullptr && offer->get_isActiveAndEnabled())
        offer->Reset();
    EventBus::Send<Events::ReviveOfferToggle>(true);
}

void RevivePurchase::EndRun(bool mainPanel) {
    ObjectRef chosen;
    if (ReviveOffer::runLimitSetting < ReviveOffer::GetStat(Stats::RunsPlayed)) {
        PostRunHud::videoOfferSuppressed = true;
        chosen = PanelNavigator::Find(specialPanelKey);
    } else if (mainPanel) {
        chosen = gameOverPanel;
    } else {
        chosen = PanelNavigator::Find(PanelNavigator::SecondaryKeyOf(gameOverPanel));
    }
    PanelNavigator::SetPendingStartPanel(chosen);
    GameFlowManager::SetState(GameFlowState::Paused);
    EventBus::Send<Events::RunEnded>();
    SaveData::Save(0);
    GameRestarter::NoteRunEnded();
}

void RevivePurchase::Revive(bool byVideo, bool afterStore) {
    deathPending = false;
    GameFlowManager::SetState(GameFlowState::Playing);
    ReviveOffer::Respawn(byVideo);
    if (byVideo) {
        ReviveOffer::AddToStat(kReviveTotalStat, 1);
        ReviveOffer::AddToStat(kReviveTotalStat2, 1);
        ReviveOffer::AddToStat(kVideoReviveStat, 1);
        if (afterStore) {
            const int32_t threshold = ReviveOffer::FreeRevives() > 0 ? 2 : 1;
            if (ReviveOffer::GetStat(kReviveSpendStat) > threshold ||
                ReviveOffer::GetStat(kVideoReviveStat) > threshold)
                ++reviveCount;
            ReviveOffer::AddToStat(Stats::VideoRevivesAfterStore, 1);
        }
        return;
    }
    const int32_t price = get_CurrentPrice();
    const int32_t held = ReviveOffer::Tokens();
    ReviveOffer::SetTokens(held - price);
    OrvanEngine::RunSummary::Append(sr::Str(kTokensSummaryKey),
                                    sr::Str(std::to_string(held) + " → " + std::to_string(ReviveOffer::Tokens())));
    ReviveOffer::AddToStat(kReviveTotalStat, price);
    ReviveOffer::AddToStat(kReviveTotalStat2, price);
    ReviveOffer::AddToStat(kReviveSpendStat, price);
    ++reviveCount;
}

void RevivePurchase::OnRunStarted() {
    reviveCount = 0;
    awaitingPurchase = false;
    storeOpened = false;
    deathPending = false;
}

void RevivePurchase::OnReviveDeclined() {
    storeOpened = false;
    awaitingPurchase = false;
    EndRun(false);
}

void RevivePurchase::OnReviveTaken(bool byVideo) {
    // A revive is taken for the death it was offered for, once: a second
    // choice once the run goes on again (a second tap on the option)
    // revives and charges nothing.
    if (!deathPending && GameFlowManager::get_CurrentState() == GameFlowState::Playing) return;
    if (!storeOpened) {
        GameAnalytics::LogEvent(byVideo ? Names::ReviveByVideoEvent : Names::ReviveBoughtEvent);
        Revive(byVideo, false);
        return;
    }
    // Back from the store: revive now; the purchase's completion finds the
    // run going on and revives nothing more.
    awaitingPurchase = true;
    pendingByVideo = byVideo;
    storeOpened = false;
    GameAnalytics::LogEvent(Names::ReviveAfterStoreEvent);
    Revive(byVideo, true);
}

void RevivePurchase::OnStorePurchaseCompleted(ObjectRef, ObjectRef) {
    if (!awaitingPurchase) return;
    awaitingPurchase = false;
    if (!deathPending) return;
    GameAnalytics::LogEvent(Names::ReviveAfterStoreEvent);
    Revive(pendingByVideo, true);
}

void RevivePurchase::OnReviveTokensNeeded(bool opened) {
    if (!opened) storeOpened = true;
}

}  // namespace Game
