#include "Game/HUD/Panels/ReviveOfferPanel.h"

#include <algorithm>
#include <string_view>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/Panels/PanelNames.h"
#include "Game/Utilities/UnscaledTime.h"

namespace Game {

using State = ReviveOfferState;

void ReviveOfferPanel::Awake() {
    Instance = sr::Ref<ReviveOfferPanel>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::AddListener(Names::RunStarted, self);
    EventBus::AddListenerWithPriority(PanelNames::ReviveOfferToggle, self, EventBusPriority::First);
    EventBus::AddListenerWithPriority(Names::ReviveDeclined, self, EventBusPriority::First);
    EventBus::AddListenerWithPriority(PanelNames::AdStarted, self, EventBusPriority::Early);
    EventBus::AddListenerWithPriority(PanelNames::AdFinished, self, EventBusPriority::Early);
    EventBus::AddListener(Names::ReviveTaken, self);
}

void ReviveOfferPanel::OnEnable() {
    Instance = sr::Ref<ReviveOfferPanel>(this);
    StartCoroutine(StartRoutine());
}

void ReviveOfferPanel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

sr::Coro ReviveOfferPanel::StartRoutine() {
    co_yield nullptr;
    Set(State::Closed, false);
    armed = false;
    ShowOffer();
}

void ReviveOfferPanel::ShowOption(const GameObjectRef& option, bool on) {
    if (option != nullptr) option->SetActive(on);
}

void ReviveOfferPanel::ShowOffer() {
    if (Has(State::Closed)) return;
    const bool free = ReviveOffer::CanReviveFree() && !Has(State::FreeUsed);
    const bool paid = ReviveOffer::CanReviveBought(free);
    const bool video = ReviveOffer::CanReviveByVideo(free);
    ShowOption(freeOption, free);
    ShowOption(paidOption, paid);
    ShowOption(videoOption, video);
    Set(State::TimedOption, video);
    Set(State::LongDecision, video);
    Set(State::Shown, true);
    timeLeft = OfferDuration();
    DrawTimer();
}

void ReviveOfferPanel::HideAll(bool closing) {
    for (const GameObjectRef& option : {freeOption, paidOption, videoOption}) ShowOption(option, false);
    Set(State::TimedOption, false);
    Set(State::Shown, false);
    if (closing) Set(State::Closed, true);
}

void ReviveOfferPanel::DrawTimer() {
    const float duration = OfferDuration();
    if (timerBar != nullptr) timerBar->set_value(duration > 0 ? timeLeft / duration : 0.f);
}

void ReviveOfferPanel::Update() {
    if (!Has(State::Shown) || Has(State::Paused)) return;
    timeLeft = std::max(timeLeft - UnscaledTime::get_DeltaTime(), 0.f);
    DrawTimer();
    if (timeLeft <= 0 && autoDecline != 0) EventBus::Send(Names::ReviveDeclined);
}

void ReviveOfferPanel::OnRunStarted() {
    Set(State::TimedOption, false);
    Set(State::FreeUsed, false);
}

void ReviveOfferPanel::OnReviveOfferToggle(bool show) {
    if (show) {
        ShowOffer();
        return;
    }
    HideAll(false);
    armed = true;
}

void ReviveOfferPanel::OnReviveTaken(bool byVideo) {
    if (!armed) return;
    armed = false;
    HideAll(true);
    if (!byVideo && ReviveOffer::CanReviveFree()) Set(State::FreeUsed, true);
}

void ReviveOfferPanel::Decline() { EventBus::Send(Names::ReviveDeclined); }

}  // namespace Game
