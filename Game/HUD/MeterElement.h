#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The meter's fill as a bar on the HUD, swapped for a full graphic while
// the meter is full. Its panel's coming and going goes out on the bus
// (MeterPanelShown, MeterPanelHidden) for the pack label that shares its
// place. A tutorial step of kind 0 holds it back until one of kind 10, or
// until the sequence ends: the boss's steps of a later run have no kind 10,
// and the meter comes back for the rest of the run when they are over.
class MeterElement : public HudElement {
    SR_CLASS(MeterElement, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ComponentRef = sr::Ref<OrvanEngine::Component>;
    using BehaviourRef = sr::Ref<OrvanEngine::Behaviour>;

    static constexpr int32_t kInitial = 1;
    static constexpr int32_t kFull = 2;
    static constexpr int32_t kPanelShown = 4;
    static constexpr int32_t kEnabled = 8;

    MeterElement() = default;
    MeterElement(sr::Ref<MeterState> meter, ComponentRef fullGraphic, ObjectRef toggleTarget, ObjectRef fullTarget,
                 ObjectRef notifyTarget, sr::Ref<OrvanEngine::AudioClip> fullClip, ComponentRef bar,
                 BehaviourRef onBehaviour, BehaviourRef offBehaviour);

    void Build() override;
    // The host steps it with whether the badges' targets are out of sight.
    void StepWith(bool request);
    void SetEnabled(bool enabled) override { Enable(enabled); }
    void ResetForRun() override { Reset(); }

    void Enable(bool enabled) {
        if (enabled) state |= kEnabled;
    }
    void Reset();
    void ShowPanel();
    void HidePanel();
    void SetFill(float fill);
    // The boost meter filled; it was activated (true) or an activation was
    // refused (false).
    void OnBoostMeterFull();
    void OnBoostActivationAttempted(bool active);
    void OnTutorialStep(int32_t stepIndex);
    int32_t get_State() const { return state; }

private:
    SR_METHOD(OnBoostMeterFull);
    SR_METHOD(OnBoostActivationAttempted);
    SR_METHOD(OnMeterSuspended);
    SR_METHOD(OnMeterResumed);
    SR_METHOD(OnMeterNotifyAllowed);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    void OnMeterSuspended();
    void OnMeterResumed();
    void OnMeterNotifyAllowed() { suspendNotify = false; }
    void OnTutorialStepStarted(int32_t stepIndex) { OnTutorialStep(stepIndex); }
    void OnTutorialSequenceFinished() { tutorialHold = false; }
    bool CanShowPanel() const;
    bool CanNotify() const;
    float Fill() const { return meter != nullptr ? meter->get_Fill() : 0.f; }
    void ShowBar(bool bar);

    SR_NONSERIALIZED_FIELD(sr::Ref<MeterState>, meter);
    SR_NONSERIALIZED_FIELD(ComponentRef, fullGraphic);
    SR_NONSERIALIZED_FIELD(ObjectRef, fullTarget);
    SR_NONSERIALIZED_FIELD(ObjectRef, notifyTarget);
    SR_NONSERIALIZED_FIELD(ObjectRef, toggleTarget);
    SR_NONSERIALIZED_FIELD(ComponentRef, bar);
    SR_NONSERIALIZED_FIELD(float, barHeight) = 1.f;
    SR_NONSERIALIZED_FIELD(BehaviourRef, onBehaviour);
    SR_NONSERIALIZED_FIELD(BehaviourRef, offBehaviour);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, fullClip);
    SR_NONSERIALIZED_FIELD(int32_t, state) = kInitial;
    SR_NONSERIALIZED_FIELD(bool, notifyPending) = false;
    SR_NONSERIALIZED_FIELD(bool, suspendNotify) = false;
    SR_NONSERIALIZED_FIELD(bool, tutorialHold) = false;
    SR_NONSERIALIZED_FIELD(bool, suspendPanel) = false;
};

// The meter's READY notice as a button: a touch on it while it shows asks
// the boost meter to go (BoostPromptTapped); hidden, it takes nothing. Once
// the boost goes, the notice goes with it, ready for the next full meter.
class MeterReadyButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MeterReadyButton, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(Press);
    void Press();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnBoostActivationAttempted);
    void Start();
    void OnDestroy();
    void OnBoostActivationAttempted(bool active);
    bool Shown();
};

}  // namespace Game
