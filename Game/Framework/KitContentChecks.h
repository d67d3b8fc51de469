#pragma once
#include <string_view>
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's checks over the content the kits' classes make up:
// UI sprites and their atlases, spawn pools' prefab pools, UI grids, the
// callbacks UI controls hold and the buttons' clicks. Each fault names the
// object's file and line.
namespace Game {

// Registers the five checks with GetDataBuildHooks(): "sprite names",
// "pool limits", "grid cells", "callback methods" and "button clicks".
void AddKitContentChecks();

// The click check: a button written where it stands (not a prefab's copy
// or source) with a touch area, whose click calls a component of its own
// object, names that component by the button's whole path; the button
// prefabs and their copies name it by its class alone. A button without a touch area (one the game
// presses itself) is not checked.
void CheckButtonClicks(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

// A class of the Panelkit image by its name in the "Panelkit" namespace;
// null when the image or the class is not there.
const sr::Class* FindPanelkitClass(std::string_view name);

// The grid check over the objects of `gridClass` (or derived from it): its
// float fields `cellWidth` and `cellHeight`, read by name, must be above 0.
// A class without those float fields throws InvalidOperationException.
void CheckGridCells(const sr::Class* gridClass, const std::vector<BuiltObjectView>& objects,
                    std::vector<DataBuildFault>& faults);

// The callback check: every serialized field of a built object that holds
// records of `callbackClass` (one, or an array or a list of them) is read;
// a record's non-empty `method` must be an instance method of its
// `target`'s class or of a base. A record without a target is not checked.
// A record class without a reference field `target` and a string field
// `method` throws InvalidOperationException.
void CheckCallbackMethods(const sr::Class* callbackClass, const std::vector<BuiltObjectView>& objects,
                          std::vector<DataBuildFault>& faults);

}  // namespace Game
