#include "Game/Menus/Prompts/StatFacts.h"

#include "Game/Framework/EventBus.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"

namespace Game {

using PromptParts::StringRef;
using PromptParts::Key;

void StatFacts::GetNextFact(StringRef& title, StringRef& value, StringRef& line) {
    if (!factIndexSet) {
        factIndex = OrvanEngine::Random::Range(0, kKinds);
        factIndexSet = true;
    }
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    const auto text = [&](std::string_view key) { return table->GetText(Key(key)); };
    title = sr::Str("");
    value = sr::Str("");
    if (factIndex >= 0 && factIndex < kKinds) title = text(PromptNames::StatFactTitles[factIndex]);
    switch (factIndex) {
        case 0: value = System::Int32::ToString(PlayerStats::GetStat(73)); break;
        case 1: {
            const int32_t tenths = PlayerStats::GetStat(77);
            value = System::String::Format(text(PromptNames::StatFactTimeFormat), sr::Box((tenths / 36000) % 60),
                                           sr::Box((tenths / 600) % 60));
            break;
        }
        case 2: value = System::Int32::ToString(PlayerStats::GetStat(0)); break;
        case 3:
            value = System::String::Format(text(PromptNames::StatFactUnitFormat), sr::Box(PlayerStats::GetStatFloat(0)),
                                           sr::ToUpper(text(PromptNames::StatFactUnitWord).get()));
            break;
        case 4:
            value = System::String::Format(text(PromptNames::StatFactCountFormat), sr::Box(PlayerStats::GetStat(15)));
            break;
        default: break;
    }
    line = System::String::Format(text(PromptNames::StatFactLineFormat), title, value);
    factIndex = (factIndex + 1) % kKinds;
}

void StatFacts::ShowNextFact() {
    StringRef title, value, line;
    GetNextFact(title, value, line);
}

}  // namespace Game
