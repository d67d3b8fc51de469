#pragma once
// Small components of the menu screens. CentredRow: a row of buttons kept
// centred on the ones that are shown. HighlightToggle: a highlight shown or
// hidden with its offset and its panel triggered. BlinkScaler: menu art that
// now and then squeezes its height to nothing and grows back, on real time.
// SocialStateMirror: an object shown while the social features are at hand.
// LoadoutValueLabel: a localized sentence around the loadout's scaled value.
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The children sorted by local x at start; each frame the shown ones are
// laid out centred, their measured gap apart, whenever the set shown
// changed. A row of fewer than two children is never laid out; a row whose
// children all hide keeps its positions.
class CentredRow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CentredRow, OrvanEngine::ScriptBehaviour);

public:
    using TransformList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Transform>>;
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    using FloatList = System::Collections::Generic::List<float>;

    SR_NONSERIALIZED_FIELD(sr::Ref<TransformList>, children);
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectList>, childObjects);
    SR_NONSERIALIZED_FIELD(sr::Ref<FloatList>, widths);
    SR_NONSERIALIZED_FIELD(int32_t, visibleMask) = -1;
    SR_NONSERIALIZED_FIELD(float, gap) = 0;

    // The widget width of the child's first UI widget (inactive ones
    // included); 0 without one.
    static float GetWidth(const sr::Ref<OrvanEngine::Transform>& child);
    static void SetLocalX(const sr::Ref<OrvanEngine::Transform>& child, float x);
    static int32_t CompareX(const sr::Ref<OrvanEngine::Transform>& a, const sr::Ref<OrvanEngine::Transform>& b);

protected:
    void Construct() override;
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();

private:
    SR_PRIVATE_FIELD(bool, laidOut) = false;
};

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

// States: 0 open and waiting, 1 closing, 2 closed and waiting, 3 opening.
class BlinkScaler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BlinkScaler, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(float, timer) = 0;
    SR_NONSERIALIZED_FIELD(float, openness) = 0;
    SR_NONSERIALIZED_FIELD(float, speed) = 0;
    SR_FIELD(OrvanEngine::Vector3, baseScale);
    SR_FIELD(float, stepDuration) = 1.0f;
    SR_FIELD(float, openWaitMin) = 1.0f;
    SR_FIELD(float, openWaitMax) = 5.0f;
    SR_FIELD(float, closedWaitMin) = 1.0f;
    SR_FIELD(float, closedWaitMax) = 3.0f;
    SR_FIELD(float, firstWaitOffset) = 0;

    SR_METHOD(ApplyBaseScale);
    void ApplyBaseScale();
    SR_METHOD(RequestClose);
    void RequestClose();
    SR_METHOD(RequestOpen);
    void RequestOpen();
    static float EaseOutExpo(float start, float end, float t);

protected:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();

private:
    void ApplyHeight(float e);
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
