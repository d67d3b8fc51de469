#pragma once
// Small components that menu screens place on their objects.
#include <cstdint>

#include "Game/Progress/HighScoreList.h"
#include "Game/Utilities/RealTimeStepClock.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Puts one fixed localized text on the label of its object when it starts.
class FixedTextLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FixedTextLabel, OrvanEngine::ScriptBehaviour);

public:
    void Refresh() {}

protected:
    SR_METHOD(Start);
    void Start();
};

// Shows the camera director's current mode by its name, between a fixed
// prefix and suffix, and each new mode the mode-changed event brings.
class ValueLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ValueLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);

    void Show(int32_t mode);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnCameraModeChanged);
    void Start();
    void OnDestroy();
    void OnCameraModeChanged(int32_t mode) { Show(mode); }
};

// Shows, hides or toggles one object (by default its child "Content"),
// hidden when it wakes; `value` names it within a ToggleGroup.
class ChildToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ChildToggle, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(sr::Ref<System::String>, value);

    bool IsShown() const { return target != nullptr && target->get_activeInHierarchy(); }
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void Toggle() { SetShown(!IsShown()); }
    sr::Ref<System::String> get_Value() const { return value; }

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    void SetShown(bool shown) {
        if (target != nullptr) target->SetActive(shown);
    }
};

// Shows onLook once the player's statistic 71 is set, offLook until then;
// once on it stays on.
class StatSwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StatSwitch, OrvanEngine::ScriptBehaviour);

public:

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, offLook);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, onLook);
    SR_NONSERIALIZED_FIELD(bool, isOn) = false;

    void Refresh();
    // Statistic 71 equals 1; fewer statistics than that count as clear.
    static bool IsFlagSet();

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() { Refresh(); }
    void Update() {
        if (!isOn && IsFlagSet()) Refresh();
    }
};

// Tells the results' best-score table that its scores are in: the local
// top scores hold the run's score by the time the results show, so the
// table is told as soon as it waits, each time it is shown.
class HighScoresReady : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HighScoresReady, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<HighScoreList>, list);

protected:
    SR_METHOD(Update);
    void Update() {
        if (list != nullptr && list->get_isActiveAndEnabled() && !list->scoresReady) list->MarkScoresReady();
    }
};

// Markers without behaviour (MarkerComponentB is the scene anchors').
class MarkerComponentA : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerComponentA, OrvanEngine::ScriptBehaviour);
};

// The menus' real-time step clock, unchanged.
class TimingComponentVariant : public RealTimeStepClock {
    SR_CLASS(TimingComponentVariant, RealTimeStepClock);
};

}  // namespace Game
