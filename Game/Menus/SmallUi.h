#pragma once
// Small components of the menu screens. HighlightToggle: a highlight shown
// or hidden with its offset and its panel triggered. SocialStateMirror: an object shown while the social features are at hand.
// LoadoutValueLabel: a localized sentence around the loadout's scaled value.

#include "Game/Panels/AnimatedPanel.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// On: the highlight shown, the offset target at its place and the panel's
// object sent "Trigger" twice; off: the highlight hidden and the target back
// at its rest offset.
class HighlightToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HighlightToggle, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, highlight);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, offsetTarget);
    SR_FIELD(OrvanEngine::Vector3, restOffset);
    SR_FIELD(sr::Ref<AnimatedPanel>, panel);

    SR_METHOD(SetHighlighted);
    void SetHighlighted(bool on);
};

// Whether the social features are at hand: always when feature 1 is not
// blocked; else never when feature 7 is blocked; else while the local user
// is signed in.
class SocialAvailability : public System::Object {
    SR_CLASS(SocialAvailability, System::Object);

public:
    static bool IsAvailable();

private:
    SR_STATIC_METHOD(IsAvailable);
};

// Shows or hides its target as the social state changes; the target is
// first touched when the state is off (the last state starts on).
class SocialStateMirror : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SocialStateMirror, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, lastState) = true;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);

protected:
    SR_METHOD(Update);
    void Update();
};

// The label's localized text, as a format of one argument, filled with the
// loadout's scaled value (the row-15 boost's base times its level).
class LoadoutValueLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LoadoutValueLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);

    SR_METHOD(Refresh);
    void Refresh();

protected:
    SR_METHOD(OnEnable);
    void OnEnable() { Refresh(); }
};

}  // namespace Game
