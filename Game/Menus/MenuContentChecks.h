#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's checks over the names that menu content types for the
// code to resolve at run time.
namespace Game {

// Registers with GetDataBuildHooks():
// - "message names": a message that content names for the game to send by
//   name (a MenuActionsButton's or ScreenManagerButton's MethodName, a
//   TournamentPlayButton's NormalMethod and TournamentMethod, a Panelkit
//   UIMessageTrigger's method when its target is set) names a method of a
//   component the message reaches: one on the object of the singleton the
//   button messages (MenuActions, MenuScreenManager), or of that class when
//   the content holds none; one on the trigger's target object. An unknown
//   name would do nothing when the button is pressed.
// - "panel keys": a PanelButton's PanelKey names the key of an AnimatedPanel
//   of the same content; an unknown key makes MenuActions::OpenPanel show
//   nothing.
// Each refuses at the line of the component that names the unknown name.
void AddMenuContentChecks();

void CheckMessageNames(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
void CheckPanelKeys(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
