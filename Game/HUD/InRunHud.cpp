#include "Game/HUD/InRunHud.h"

#include "Game/Boosts/LoadoutDisplays.h"
#include "Game/Boosts/LoadoutSlotsPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/CounterTally.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/InfoPanelCycler.h"
#include "Game/HUD/MeterElement.h"
#include "Game/HUD/PickupPopupPool.h"
#include "Game/HUD/RingFlightEffect.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/HUD/MissionCompleteBanner.h"
#include "Game/HUD/UpgradeBadges.h"
#include "Game/HUD/ChallengeNotice.h"
#include "Game/HUD/PackProgressLabel.h"
#include "Game/HUD/UnlockPrompt.h"
#include "Game/HUD/TokenCountPrompt.h"
#include "Game/HUD/ScoreDisplay.h"
#include "Game/Framework/Names.h"
#include "Kits/Panelkit/Tools/UIPlayAnimation.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {
constexpr EventId kHostEvents[] = {Events::GameFlowStateChanged, Events::RunStarted, Events::RunEnded,
                                   Events::ScoreMultiplierChanged};
// The enable group's order (the meter after the powerup element).
constexpr int32_t kEnableOrder[] = {InRunHud::kUpgradeBadges, InRunHud::kPowerup,        InRunHud::kMeter,
                                    InRunHud::kMissionBanner, InRunHud::kChallengeNotice, InRunHud::kBoss,
                                    InRunHud::kPackLabel,     InRunHud::kUnlockPrompt,    InRunHud::kTokenPrompt};
}  // namespace

void InRunHud::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : kHostEvents) EventBus::Listen(name, self);
    EventBus::Send<Events::HudReady>(sr::Ref<InRunHud>(this));
    StartCoroutine(BuildRoutine());
}

void InRunHud::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

sr::Coro InRunHud::BuildRoutine() {
    co_yield StartCoroutine(Singleton<SessionState>::WaitForInstance());
    co_yield StartCoroutine(Singleton<MeterState>::WaitForInstance());
    co_yield StartCoroutine(Singleton<EffectRegistry>::WaitForInstance());
    BuildElements();
    badge3Target = TriggerTarget(badge3);
    badge4Target = TriggerTarget(badge4);
    initialised = true;
}

void InRunHud::BuildElements() {
    elements = sr::NewArray<sr::Ref<HudElement>>(kElementCount);
    BuildTallyAndScore();
    BuildRunElements();
    BuildPanels();
    BuildLoadoutSlots();
}

// Made only when the scene gives every one of its ten references.
void InRunHud::BuildLoadoutSlots() {
    const auto& sprites = loadoutSlotSprites;
    const auto& animations = loadoutSlotAnimations;
    if (sprites == nullptr || animations == nullptr || sprites->Length() < 3 || animations->Length() < 3) return;
    for (int32_t i = 0; i < 3; ++i)
        if ((*sprites)[i] == nullptr || (*animations)[i] == nullptr) return;
    if (loadoutRow12Clip == nullptr || loadoutRow13Clip == nullptr || loadoutHighlight == nullptr ||
        loadoutHintObject == nullptr)
        return;
    loadoutSlots = LoadoutSlotsPanel::Create((*sprites)[0], (*sprites)[1], (*sprites)[2], (*animations)[0],
                                             (*animations)[1], (*animations)[2], loadoutRow12Clip, loadoutRow13Clip,
                                             loadoutHighlight, loadoutHintObject);
    loadoutSlots->Refresh();
}

void InRunHud::BuildTallyAndScore() {
    CounterTally::Settings tally;
    tally.counterLabel = counterLabel;
    tally.tallyLabel = tallyLabel;
    tally.multiplierLabel = tallyMultiplierLabel;
    tally.startObject = tallyStartObject;
    tally.flourishObjectA = flourishObjectA;
    tally.flourishObjectB = flourishObjectB;
    tally.multiplierAnimation = multiplierAnimation;
    tally.countDuration = countDuration;
    tally.secondAnimation = secondAnimation;
    tally.startClip = tallyStartClip;
    tally.tickClip = tickClip;
    tally.endClipSingle = singleEndClip;
    tally.endClipMultiplied = multipliedEndClip;
    tally.secondCountClip = secondCountClip;
    tally.badgeObject = tallyBadgeObject;
    tally.hintObject = tallyHintObject;
    counterTally = MakeHudElement<CounterTally>(tally);
    (*elements)[kCounterTally] = counterTally;
    scoreDisplay = MakeHudElement<ScoreDisplay>(SessionState::get_Instance(), scoreLabel, scoreMultiplierLabel,
                                                highlightObjectA, newBestObject, highlightObjectB, zoneMarkers,
                                                newBestClip, scoreBadgeObject);
    (*elements)[kScoreDisplay] = scoreDisplay;
    meterElement = MakeHudElement<MeterElement>(MeterState::get_Instance(), meterFullGraphic, meterPanelObject,
                                                meterFullTarget, meterNotifyTarget, meterFullClip, meterBar,
                                                meterOnBehaviour, meterOffBehaviour);
    (*elements)[kMeter] = meterElement;
}

void InRunHud::BuildRunElements() {
    pickupPopups = MakeHudElement<PickupPopupPool>(popupTemplate, popupPoolSize, popupSpeedCurve, popupAnchorName,
                                                   popupLifetime, popupAnchorYOffset, popupPlainColour,
                                                   popupIconColour);
    (*elements)[kPickupPopups] = pickupPopups;
    (*elements)[kUpgradeBadges] = MakeHudElement<UpgradeBadges>(badge1, badge2, badge3, badge4);
    const sr::Ref<PowerupHudElement> powerup = MakeHudElement<PowerupHudElement>(powerupSettings);
    powerup->effect = EffectRegistry::Get(powerupEffectName);
    (*elements)[kPowerup] = powerup;
    (*elements)[kRivalTracker] =
        MakeHudElement<RivalTracker>(rivalRootObject, rivalPromptObject, SessionState::get_Instance(),
                                     defaultRivalPicture, rivalChooseCurve, rivalShowCurve, rivalCooldown);
    (*elements)[kRingFlights] = MakeHudElement<RingFlightEffect>(flightTemplateA, flightTemplateB, flightPoolSize,
                                                                 flightAnchorName, flightTargetA, flightTargetB,
                                                                 countDuration);
    (*elements)[kMissionBanner] = MakeHudElement<MissionCompleteBanner>(bannerExtraObject, bannerObject,
                                                                        bannerDescriptionLabel, bannerShowClip,
                                                                        bannerShowTime);
}

void InRunHud::BuildPanels() {
    InfoPanelCycler::MissionRows rows{missionRowLabels, missionRowBars, missionRowCompleteObjects,
                                      missionRowFlagObjects, missionCompleteColour};
    InfoPanelCycler::ChallengesWidgets challenges{challengesTimeLabel, challengesCountLabel, challengesPendingWidget,
                                                  challengesCompleteWidget, challengesTicks};
    (*elements)[kInfoPanel] = MakeHudElement<InfoPanelCycler>(missionPageObject, challengesPageObject, infoPanelClip,
                                                              rows, infoShowTime, challenges);
    (*elements)[kChallengeNotice] =
        MakeHudElement<ChallengeNotice>(noticeExtraObject, noticeObject, noticeTicks, noticeClip, noticeDuration);
    (*elements)[kBoss] = MakeHudElement<BossHudElement>(bossSettings);
    (*elements)[kPackLabel] = MakeHudElement<PackProgressLabel>(packLabelObject, packLabelObject, packLabel);
    (*elements)[kUnlockPrompt] = MakeHudElement<UnlockPrompt>(unlockRootObject, unlockPromptObject);
    (*elements)[kTokenPrompt] = MakeHudElement<TokenCountPrompt>(tokenRootObject, tokenPromptObject);
}

InRunHud::ObjectRef InRunHud::TriggerTarget(const ObjectRef& badge) {
    if (badge == nullptr) return nullptr;
    const sr::Ref<Panelkit::UIPlayAnimation> trigger = badge->GetComponent<Panelkit::UIPlayAnimation>();
    if (trigger == nullptr || trigger->target == nullptr) return nullptr;
    return trigger->target->get_gameObject();
}

sr::Ref<HudElement> InRunHud::GetElement(int32_t index) const {
    if (elements.get() == nullptr || index < 0 || index >= elements->Length()) return nullptr;
    return (*elements)[index];
}

bool InRunHud::Collapsed(const ObjectRef& target) {
    return target == nullptr || !target->get_activeSelf() || target->get_transform()->get_localScale().y == 0.f;
}

bool InRunHud::BadgeTargetsHidden() const { return Collapsed(badge3Target) && Collapsed(badge4Target); }

void InRunHud::Update() {
    if (!initialised || currentState() != GameFlowState::Playing) return;
    const bool badgeTargetsHidden = BadgeTargetsHidden();
    for (int32_t i = 0; i < kElementCount; ++i) {
        if (i == kMeter)
            meterElement->StepWith(badgeTargetsHidden);
        else
            (*elements)[i]->Step();
    }
    if (loadoutSlots != nullptr) loadoutSlots->Step();
}

void InRunHud::LateUpdate() { UpdatePickupAnchor(); }

OrvanEngine::Vector3 InRunHud::UpdatePickupAnchor() {
    if (!initialised) return OrvanEngine::Vector3(0.f, 0.f, 0.f);
    return pickupPopups->UpdateAnchor();
}

void InRunHud::OnRefreshZone() {
    if (scoreDisplay != nullptr) scoreDisplay->RefreshZone();
}

void InRunHud::OnProceed() {
    if (counterTally != nullptr) counterTally->OnProceed();
}

void InRunHud::OnFlourish() {
    if (counterTally != nullptr) counterTally->OnFlourish();
}

void InRunHud::OnUnhide() {
    if (counterTally != nullptr) counterTally->OnUnhide();
}

void InRunHud::OnScoreMultiplierChanged(bool) {
    if (counterTally != nullptr) counterTally->RefreshMultiplierLabel();
    // In a run only: the menu's track changes it too, with no HUD to show.
    if (scoreDisplay != nullptr && currentState() == GameFlowState::Playing) scoreDisplay->ShowMultiplier();
}

void InRunHud::SetElementsEnabled(bool enabled) { StartCoroutine(EnableRoutine(enabled)); }

void InRunHud::OnRunReset() {
    if (featureObject != nullptr) featureObject->SetActive(PlatformFeature::enabled);
    StartCoroutine(ResetRoutine());
}

void InRunHud::OnPauseChange(int32_t kind) {
    if (kind == 1) return;
    StartCoroutine(PauseRoutine(kind == 3));
}

void InRunHud::OnRunEnd() { StartCoroutine(EndRoutine()); }

sr::Coro InRunHud::EnableRoutine(bool enabled) {
    while (!initialised) co_yield nullptr;
    elementsEnabled = enabled;
    for (int32_t index : kEnableOrder) (*elements)[index]->SetEnabled(enabled);
}

sr::Coro InRunHud::ResetRoutine() {
    while (!initialised) co_yield nullptr;
    for (int32_t i = 0; i < kElementCount; ++i) (*elements)[i]->ResetForRun();
    // The panel comes up in the same frame as the run starts, before this
    // reset: its elements stay switched on for the run.
    if (elementsEnabled)
        for (int32_t index : kEnableOrder) (*elements)[index]->SetEnabled(true);
    if (loadoutSlots == nullptr) co_return;
    loadoutSlots->Refresh();  // the run's equipped boosts
    // A run that carries boosts names them over their slots ("YOUR BOOSTS")
    // for its first seconds; the first run's tutorial withholds the hint.
    const int32_t run = ++runsReset;
    if (EquippedLoadout::CountEquipped() > 0) {
        loadoutSlots->SetHintRequested(true);
        StartCoroutine(LoadoutHintRoutine(run));
    }
}

sr::Coro InRunHud::LoadoutHintRoutine(int32_t run) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(loadoutHintDuration);
    // A later run's start has refreshed the slots and timed its own hint.
    if (run != runsReset || loadoutSlots == nullptr) co_return;
    loadoutSlots->Refresh();  // hides the hint and withdraws the request
}

sr::Coro InRunHud::PauseRoutine(bool paused) {
    while (!initialised) co_yield nullptr;
    for (int32_t i = 0; i < kElementCount; ++i) (*elements)[i]->SetPaused(paused);
}

sr::Coro InRunHud::EndRoutine() {
    while (!initialised) co_yield nullptr;
    for (int32_t i = 0; i < kElementCount; ++i) (*elements)[i]->EndRun();
}

}  // namespace Game
