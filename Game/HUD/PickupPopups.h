#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Holds the colour a popup's label is drawn in.
class HudLabelColour : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HudLabelColour, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_FIELD(OrvanEngine::Color, colour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    void SetColour(OrvanEngine::Color value);
};

// The game camera and the HUD camera, found by their tags, and the
// projection of a world point from the one into the other.
class HudCameras : public System::Object {
    SR_CLASS(HudCameras, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, game);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, hud);
    // Looks them up again unless both are alive; without a game camera
    // nothing changes.
    void Find();
    bool Ready() const { return game != nullptr && hud != nullptr; }
    OrvanEngine::Vector3 Project(OrvanEngine::Vector3 world) const;
    // The same, with the point kept inside the view's edges by the given
    // fractions of its width and height (a popup opened at a hero seen at
    // the screen's bottom edge stays on screen).
    OrvanEngine::Vector3 ProjectInside(OrvanEngine::Vector3 world, float marginX, float marginY) const;
};

// One pooled popup.
class PickupPopup : public System::Object {
    SR_CLASS(PickupPopup, System::Object);

public:
    PickupPopup() = default;
    explicit PickupPopup(const sr::Ref<OrvanEngine::GameObject>& root);

    SR_NONSERIALIZED_FIELD(bool, free) = true;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, position) = OrvanEngine::Vector3(0.f, 0.f, 0.f);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, gameObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UISprite>, icon);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, mover);
    SR_NONSERIALIZED_FIELD(float, age) = 0.f;
    SR_NONSERIALIZED_FIELD(float, rise) = 0.f;
    SR_NONSERIALIZED_FIELD(float, offset) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, amount) = 0;
};

}  // namespace Game
