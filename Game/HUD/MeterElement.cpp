#include "Game/HUD/MeterElement.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/HudToggle.h"
#include "ScriptAPI/Transform.h"

namespace Game {

MeterElement::MeterElement(sr::Ref<MeterState> meter, ComponentRef fullGraphic, ObjectRef toggleTarget,
                           ObjectRef fullTarget, ObjectRef notifyTarget, sr::Ref<OrvanEngine::AudioClip> fullClip,
                           ComponentRef bar, BehaviourRef onBehaviour, BehaviourRef offBehaviour)
    : meter(std::move(meter)),
      fullGraphic(std::move(fullGraphic)),
      fullTarget(std::move(fullTarget)),
      notifyTarget(std::move(notifyTarget)),
      toggleTarget(std::move(toggleTarget)),
      bar(std::move(bar)),
      onBehaviour(std::move(onBehaviour)),
      offBehaviour(std::move(offBehaviour)),
      fullClip(std::move(fullClip)) {}

void MeterElement::Build() {
    if (bar != nullptr) barHeight = bar->get_transform()->get_localScale().y;
    Listen({Events::BoostActivationAttempted, Events::BoostMeterFull, Events::MeterSuspended, Events::MeterResumed,
            Events::MeterNotifyAllowed, Events::TutorialStepStarted, Events::TutorialSequenceFinished});
}

bool MeterElement::CanShowPanel() const {
    return (state & kEnabled) != 0 && (state & kPanelShown) == 0 && !tutorialHold && !suspendPanel;
}

bool MeterElement::CanNotify() const {
    return (state & kEnabled) != 0 && !suspendNotify && !tutorialHold && !suspendPanel;
}

void MeterElement::StepWith(bool request) {
    if (request && CanShowPanel()) ShowPanel();
    SetFill(Fill());
    if (tutorialHold && meter != nullptr) meter->Clamp();
    if (notifyPending && CanNotify()) {
        Toggle(notifyTarget, false);
        notifyPending = false;
    }
}

void MeterElement::SetFill(float fill) {
    if (bar == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> transform = bar->get_transform();
    OrvanEngine::Vector3 scale = transform->get_localScale();
    scale.y = barHeight * fill;
    transform->set_localScale(scale);
}

void MeterElement::ShowBar(bool showBar) {
    if (bar != nullptr) bar->get_gameObject()->SetActive(showBar);
    if (fullGraphic != nullptr) fullGraphic->get_gameObject()->SetActive(!showBar);
}

void MeterElement::ShowPanel() {
    if (!CanShowPanel()) return;
    Toggle(toggleTarget);
    state |= kPanelShown;
    EventBus::Send<Events::MeterPanelShown>();
    ShowBar(Fill() < 1.f);
}

void MeterElement::HidePanel() {
    if ((state & kPanelShown) == 0) return;
    Toggle(toggleTarget);
    state &= ~kPanelShown;
    EventBus::Send<Events::MeterPanelHidden>();
}

void MeterElement::OnBoostMeterFull() {
    if (Fill() < 1.f || (state & kFull) != 0) return;
    state |= kFull;
    ShowBar(false);
    Toggle(fullTarget, false);
    notifyPending = true;
}

void MeterElement::OnBoostActivationAttempted(bool active) {
    if (!active) {
        GameAudioManager::PlaySfx(fullClip, false);
        return;
    }
    if ((state & kFull) != 0) Toggle(fullTarget);
    ShowBar(true);
    state &= ~kFull;
    notifyPending = false;
}

void MeterElement::OnTutorialStep(int32_t stepIndex) {
    const int32_t kind = TutorialKind(stepIndex);
    if (kind == TutorialStepKind::Release) tutorialHold = false;
    if (kind == TutorialStepKind::Hold) {
        tutorialHold = true;
        HidePanel();
    }
}

void MeterElement::OnMeterSuspended() {
    suspendNotify = suspendPanel = true;
    HidePanel();
}

void MeterElement::OnMeterResumed() {
    suspendPanel = false;
    ShowPanel();
}

void MeterElement::Reset() {
    SetFill(0.f);
    if ((state & kFull) != 0) Toggle(fullTarget, false);
    if (onBehaviour != nullptr) onBehaviour->set_enabled(true);
    if (offBehaviour != nullptr) offBehaviour->set_enabled(false);
    ShowBar(true);
    // The last run's full notification goes with it.
    if (notifyTarget != nullptr)
        if (const sr::Ref<HudToggle> ready = notifyTarget->GetComponent<HudToggle>(); ready != nullptr && ready->get_Shown())
            Toggle(notifyTarget, false);
    HidePanel();
    state = kInitial;
    notifyPending = suspendNotify = tutorialHold = suspendPanel = false;
}

void MeterReadyButton::Start() { EventBus::Listen<Events::BoostActivationAttempted>(sr::Ref<System::Object>(this)); }

void MeterReadyButton::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

bool MeterReadyButton::Shown() {
    const sr::Ref<HudToggle> toggle = GetComponent<HudToggle>();
    return toggle != nullptr && toggle->get_Shown();
}

void MeterReadyButton::Press() {
    if (Shown()) EventBus::Send<Events::BoostPromptTapped>();
}

void MeterReadyButton::OnBoostActivationAttempted(bool active) {
    if (active && Shown()) HudElement::Toggle(get_gameObject());
}

}  // namespace Game
