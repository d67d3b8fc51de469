#pragma once
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/FieldAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A menu button that other code marks blocked or free. Once a frame a
// change of the flag is applied to the button's look: its label switches
// between the colours it woke with and fixed dimmed ones, and, when both
// look objects are set, the widget alpha of the normal look and of the
// blocked look swap between 1 and 0. The look follows the flag one frame
// late at most; a flag set and cleared within one frame changes nothing.
class BlockableButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BlockableButton, OrvanEngine::ScriptBehaviour);

public:
    // The dimmed colours: (109, 161, 215) and (0, 40, 118) of 255.
    static constexpr OrvanEngine::Color kDimmedColour{109.f / 255.f, 161.f / 255.f, 215.f / 255.f, 1.f};
    static constexpr OrvanEngine::Color kDimmedEffectColour{0.f, 40.f / 255.f, 118.f / 255.f, 1.f};

    SR_FIELD(bool, blocked) = false;

private:
    SR_PRIVATE_FIELD(bool, appliedBlocked) = false;  // the state the look shows

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, normalLook);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, blockedLook);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label,
             sr::Attr<OrvanEngine::FieldHintAttribute>(
                 sr::Str("Add a label that will be set to the dimmed colour when the button is blocked.")));
    SR_FIELD(OrvanEngine::Color, normalColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);        // the label's, at wake-up
    SR_FIELD(OrvanEngine::Color, normalEffectColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);  // the label's, at wake-up
    SR_FIELD(OrvanEngine::Color, dimmedColour) = kDimmedColour;
    SR_FIELD(OrvanEngine::Color, dimmedEffectColour) = kDimmedEffectColour;

    bool get_Blocked() const { return blocked; }
    // Shows at the next frame's update.
    void set_Blocked(bool value) { blocked = value; }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    // A look object without a widget throws NullReferenceException, and
    // the label keeps its colours.
    void Update();
};

}  // namespace Game
