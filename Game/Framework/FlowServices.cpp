#include "Game/Framework/FlowServices.h"

#include <string>
#include <vector>

#include "Game/Framework/AnimatedPanel.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/SaveData.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

// The revive's statistics; the analytics.

int32_t ReviveOffer::GetStat(int32_t id) {
    if (stats.get() == nullptr) return 0;
    return (*stats)[id];
}

void ReviveOffer::AddToStat(int32_t id, int32_t amount) {
    if (stats.get() == nullptr) stats = sr::Array<int32_t>::New(256);
    (*stats)[id] += amount;
}

void GameAnalytics::LogEvent(std::string_view name, std::string_view parameter) {
    if (logged.get() == nullptr) logged = TextList::New();
    std::string text(name);
    if (!parameter.empty()) text.append(":").append(parameter);
    logged->Add(sr::Str(text));
}

}  // namespace Game
