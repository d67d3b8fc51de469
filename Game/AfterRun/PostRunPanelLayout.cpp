#include "Game/AfterRun/PostRunPanelLayout.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Boosts/BoostLoadoutPanel.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Panels/TriggerToggle.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/UnscaledTime.h"

namespace Game {

namespace {

// A live tournament manager shows its result after the run: the result
// submitted, or the service's interface opened for the run.
bool TournamentResultDue() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    return manager != nullptr &&
           (manager->get_State() == TournamentState::ResultSubmitted || manager->get_State() == TournamentState::Launched);
}

// After the run that the settings name for a new player, while a loadout
// slot is free, the panel invites him to pick boosts for the next run.
bool BoostPromptDue() {
    return PostRunFeatureSwitch::IsOn() && !PostRunState::get_PostRunFlag() && GameSettings::Instance != nullptr &&
           GameSettings::GetInt(Setting::NewPlayerRuns) == PlayerStats::GetStat(Stats::RunsPlayed) &&
           BoostLoadoutPanel::FreeLoadoutSlots() > 0;
}

// The map shows in the panel by itself, unless a tournament's result is
// due: that result comes first, and the player opens the map from it.
void OfferMapUnlessResultDue() {
    if (!TournamentResultDue()) MapStripManager::OfferPostRunDisplay();
}

}  // namespace

using OrvanEngine::SendMessageOptions;

void PostRunPanelLayout::Start() {
    started = true;
    EventBus::Listen<Events::MapDisplayOpened>(sr::Ref<System::Object>(this));
    OfferMapUnlessResultDue();
    StartCoroutine(DelayedLayout());
    if (panelBody != nullptr) {
        bodyWidget = panelBody->GetComponent<Panelkit::UIWidget>();
        if (bodyHeight == 0 && bodyWidget != nullptr) bodyHeight = bodyWidget->get_height();
        bodyTransform = panelBody->get_transform();
    }
    if (mapBottomWidget != nullptr) mapBottomDefault = mapBottomWidget->get_bottomAnchor()->absolute;
}

// Start lays out the first opening; every later one is laid out again.
void PostRunPanelLayout::OnEnable() {
    if (!started) return;
    OfferMapUnlessResultDue();
    StartCoroutine(DelayedLayout());
}

void PostRunPanelLayout::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

// From the normal form the map opens in the panel: the result shown is
// toggled back, the extras go and the map form is laid out, its progress
// revealed.
void PostRunPanelLayout::OnMapDisplayOpened() {
    if (!get_isActiveAndEnabled() || MapStripManager::IsPostRunDisplay()) return;
    MapStripManager::OfferPostRunDisplay();
    if (!MapStripManager::IsPostRunDisplay()) return;
    if (triggeredPanel != nullptr)
        triggeredPanel->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::RequireReceiver);
    triggeredPanel = nullptr;
    SetExtrasActive(false);
    mapOpenedByPlayer = true;
    LayOutMapForm();
}

void PostRunPanelLayout::CloseMapForm() {
    if (!mapOpenedByPlayer || !get_isActiveAndEnabled()) return;
    mapOpenedByPlayer = false;
    WithdrawInvitation();
    // The map's own objects left with the display; its form's heading, shown
    // by the map panel, goes with it.
    if (const auto shown = mapPanel != nullptr ? mapPanel->GetComponent<TriggerShow>() : nullptr;
        shown != nullptr && shown->target != nullptr)
        shown->target->SetActive(false);
    PutCardsAway();
    StopAllCoroutines();
    LayOutNormalForm();
}

sr::Coro PostRunPanelLayout::DelayedLayout() {
    co_yield nullptr;
    Layout();
}

void PostRunPanelLayout::Layout() {
    if (MapStripManager::IsPostRunDisplay()) {
        LayOutMapForm();
        return;
    }
    LayOutNormalForm();
}

// The map form invites the new player to pick boosts too, over the map's
// reveal: the map comes by itself after every run, so the invitation would
// otherwise never show.
void PostRunPanelLayout::LayOutMapForm() {
    TriggerPanel(mapPanel);
    if (BoostPromptDue() && boostPromptPanel != nullptr) {
        invitedPanel = boostPromptPanel;
        invitedPanel->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::RequireReceiver);
    }
    PlaceBody(mapAnchor, extraHeight + bodyHeight, mapBottomOffset);
    PlaceCards();
    MapProgressTracker::BeginProgressReveal();
}

void PostRunPanelLayout::LayOutNormalForm() {
    PlaceBody(normalAnchor, bodyHeight, mapBottomDefault);
    SetExtrasActive(true);
    if (TournamentResultDue()) {
        TriggerPanel(tournamentPanel);
        return;
    }
    if (PostRunFeatureSwitch::IsOn() && !PostRunState::get_PostRunFlag()) {
        TriggerPanel(BoostPromptDue() ? boostPromptPanel : resultPanel);
        return;
    }
    if (PostRunState::get_PostRunFlag()) TriggerPanel(alternativePanel);
}

void PostRunPanelLayout::PlaceBody(const TransformRef& anchor, int32_t height, int32_t bottomOffset) {
    if (bodyTransform != nullptr && anchor != nullptr) bodyTransform->set_position(anchor->get_position());
    if (bodyWidget != nullptr) bodyWidget->set_height(height);
    if (mapBottomWidget != nullptr) mapBottomWidget->get_bottomAnchor()->absolute = bottomOffset;
}

void PostRunPanelLayout::TriggerPanel(const GameObjectRef& panel) {
    triggeredPanel = panel;
    if (panel != nullptr) panel->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::RequireReceiver);
}

void PostRunPanelLayout::WithdrawInvitation() {
    if (invitedPanel != nullptr)
        invitedPanel->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::RequireReceiver);
    invitedPanel = nullptr;
}

void PostRunPanelLayout::PlaceCards() {
    cardTransforms = TransformList::New();
    if (centerer == nullptr && cardPath != nullptr) centerer = cardPath->GetComponent<Panelkit::UICenterOnChild>();
    if (cardPositions.get() == nullptr && cardPath != nullptr) {
        cardPositions = PositionList::New();
        const TransformRef path = cardPath->get_transform();
        for (int32_t i = 0; i < path->get_childCount(); ++i) cardPositions->Add(path->GetChild(i)->get_localPosition());
    }
    if (missionsCard != nullptr) {
        missionsPresenter = MissionsCardPresenter::Create(missionsCard);
        missionsPresenter->Begin();
        const TransformRef placed = PlaceCard(missionsCard->get_gameObject(), 0);
        if (centerer != nullptr) centerer->CenterOn(placed);
    }
    if (challengesCard != nullptr) {
        challengesPresenter = ChallengesCardPresenter::Create(challengesCard);
        challengesPresenter->Begin();
        PlaceCard(challengesCard->get_gameObject(), 1);
    }
    StartCoroutine(CycleCards());
    StartCoroutine(UpdateChallenges());
}

PostRunPanelLayout::TransformRef PostRunPanelLayout::PlaceCard(const GameObjectRef& card, int32_t index) {
    const TransformRef transform = card->get_transform();
    if (cardPositions.get() != nullptr && index < cardPositions->Count())
        transform->set_localPosition((*cardPositions)[index]);
    card->SetActive(true);
    cardTransforms->Add(transform);
    return transform;
}

bool PostRunPanelLayout::CenteredOn(int32_t index) const {
    if (centerer == nullptr || index >= cardTransforms->Count()) return false;
    const GameObjectRef centred = centerer->get_centeredObject();
    return centred != nullptr && centred.get() == (*cardTransforms)[index]->get_gameObject().get();
}

// Real seconds: the panel shows while the run's time stands still.
sr::Coro PostRunPanelLayout::CycleCards() {
    bool following = true;
    const int32_t points = cardPositions.get() != nullptr ? cardPositions->Count() : 0;
    for (int32_t i = 0; i < points; ++i) {
        for (float wait = kCardSeconds; wait > 0; wait -= UnscaledTime::get_DeltaTime()) co_yield nullptr;
        if (!CenteredOn(i)) {
            following = false;
            continue;
        }
        if (following && i + 1 < cardTransforms->Count()) centerer->CenterOn((*cardTransforms)[i + 1]);
    }
}

sr::Coro PostRunPanelLayout::UpdateChallenges() {
    for (;;) {
        if (challengesPresenter.get() != nullptr) challengesPresenter->Tick();
        co_yield nullptr;
    }
}

void PostRunPanelLayout::SetExtrasActive(bool active) {
    if (normalExtras.get() == nullptr) return;
    for (int32_t i = 0; i < normalExtras->Length(); ++i)
        if ((*normalExtras)[i] != nullptr) (*normalExtras)[i]->SetActive(active);
}

void PostRunPanelLayout::OnDisable() {
    // Once toggled back the panel is not toggled again by a later closing
    // whose opening triggered none.
    if (triggeredPanel != nullptr)
        triggeredPanel->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::RequireReceiver);
    triggeredPanel = nullptr;
    WithdrawInvitation();
    SetExtrasActive(false);
    mapOpenedByPlayer = false;
    PutCardsAway();
    StopAllCoroutines();
}

void PostRunPanelLayout::PutCardsAway() {
    if (missionsCard != nullptr) missionsCard->get_gameObject()->SetActive(false);
    if (challengesCard != nullptr) challengesCard->get_gameObject()->SetActive(false);
    if (centerer != nullptr && cardTransforms.get() != nullptr && cardTransforms->Count() > 0)
        centerer->CenterOn((*cardTransforms)[0]);
}

}  // namespace Game
