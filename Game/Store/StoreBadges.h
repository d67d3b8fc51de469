#pragma once
// The store's badges. Seen markers on the store's pages record, per item
// kind (and per character for upgrades), that the player has looked at the
// page since his balance last rose; a badge on a button or tab shows while
// the store holds affordable items of kinds not seen yet.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

}  // namespace Game
