#include "Game/HUD/PickupPopups.h"

#include <algorithm>

#include "Game/HUD/HudServices.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/Framework/Names.h"
#include "Kits/Panelkit/Tools/UIPlayAnimation.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Time;
using OrvanEngine::Vector3;

void HudLabelColour::SetColour(OrvanEngine::Color value) {
    colour = value;
    if (label != nullptr) label->set_color(value);
}

namespace {
// The first active object of the tag; null also when no such tag is defined.
sr::Ref<OrvanEngine::GameObject> Tagged(std::string_view tag) {
    try {
        return OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(tag));
    } catch (const sr::ScriptError&) {
        return nullptr;
    }
}
}  // namespace

void HudCameras::Find() {
    if (Ready()) return;
    const sr::Ref<OrvanEngine::GameObject> rig = Tagged(Names::MainCameraTag);
    if (rig == nullptr) return;
    game = rig->GetComponentInChildren<OrvanEngine::Camera>();
    const sr::Ref<OrvanEngine::GameObject> ui = Tagged(Names::UiCameraTag);
    hud = ui != nullptr ? ui->GetComponent<OrvanEngine::Camera>() : nullptr;
}

Vector3 HudCameras::Project(Vector3 world) const {
    return hud->ViewportToWorldPoint(game->WorldToViewportPoint(world));
}

Vector3 HudCameras::ProjectInside(Vector3 world, float marginX, float marginY) const {
    Vector3 view = game->WorldToViewportPoint(world);
    view.x = std::clamp(view.x, marginX, 1.f - marginX);
    view.y = std::clamp(view.y, marginY, 1.f - marginY);
    return hud->ViewportToWorldPoint(view);
}

PickupPopup::PickupPopup(const sr::Ref<OrvanEngine::GameObject>& root)
    : gameObject(root),
      label(root->GetComponentInChildren<Panelkit::UILabel>()),
      icon(root->GetComponentInChildren<Panelkit::UISprite>()) {
    if (label != nullptr) mover = label->get_transform()->get_parent()->get_gameObject();
}

}  // namespace Game
