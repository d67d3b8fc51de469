#include "Game/Framework/FlowServices.h"
#include "Game/Progress/StatIds.h"

#include <string>
#include <vector>

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/NativeAds.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreServices.h"
#include "Game/Settings/GameSettings.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

// The revive's questions and statistics; the analytics.

void GameAnalytics::LogEvent(std::string_view name, std::string_view parameter) {
    if (logged.get() == nullptr) logged = TextList::New();
    std::string text(name);
    if (!parameter.empty()) text.append(":").append(parameter);
    logged->Add(sr::Str(text));
}

}  // namespace Game
