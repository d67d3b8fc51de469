#pragma once
// The player's choice when the device's progress and the cloud copy's
// disagree. The conflict screen shows both sides (the recommended one
// first) with what each leads in; the recommended choice is carried out at
// once, the other goes through the confirmation, which names what will be
// overwritten and lists what will be lost. Without a conflict the
// recommended side is applied without a screen. Every resolution sends
// CloudConflictResolved.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Online/Cloud/SaveConflictEvaluator.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// The kinds of progress, by the key table's kinds; a row's object is named
// after its kind.
SR_ENUM_CLASS(ProgressKind, int32_t, "", None = 0, Tokens = 1, Rings = 2, Characters = 3, Records = 4, Upgrades = 5,
              Missions = 6, Items = 7, Purchases = 8, Boosts = 9);

}  // namespace Game
