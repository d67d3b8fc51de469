#include "Game/Menus/MenuButtonSet.h"

#include "Game/Panels/PanelNames.h"
#include "Game/Menus/MenuActions.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

void OneShotButton::SendFrontEnd(const GameObjectRef& target) {
    const sr::Ref<MenuActions> actions = MenuActions::get_Instance();
    if (actions == nullptr) return;
    actions->SendMessage(sr::Str(PanelNames::FrontEndButton), sr::Ref<System::Object>(target),
                         SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
