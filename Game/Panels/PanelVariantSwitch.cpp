#include "Game/Panels/PanelVariantSwitch.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

void PanelVariantSwitch::Awake() { EventBus::Listen<Events::TutorialModeChanged>(sr::Ref<System::Object>(this)); }

void PanelVariantSwitch::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PanelVariantSwitch::Refresh() {
    const bool inPlay = TrackTutorial::get_IsInPlay();
    if (menuOnlyObjects.get() != nullptr)
        for (const GameObjectRef& object : *menuOnlyObjects)
            if (object != nullptr) object->SetActive(!inPlay);
    SwitchTo(inPlay ? playObject : menuObject);
}

void PanelVariantSwitch::SwitchTo(const GameObjectRef& target) {
    if (panel == nullptr || target == nullptr || panel->panelObject.get() == target.get()) return;
    const bool enabled = panel->get_enabled();
    const sr::Ref<System::String> message = sr::Str(Names::PanelPlayMessage);
    if (enabled && panel->panelObject != nullptr)
        panel->panelObject->SendMessage(message, SendMessageOptions::RequireReceiver);
    panel->set_PanelObject(target);
    if (enabled) target->SendMessage(message, SendMessageOptions::RequireReceiver);
}

}  // namespace Game
