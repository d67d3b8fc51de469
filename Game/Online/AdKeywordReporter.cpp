#include "Game/Online/AdKeywordReporter.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Online/NativeAds.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

void AdKeywordReporter::Start() { EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this)); }

void AdKeywordReporter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void AdKeywordReporter::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Menu) Report();
}

void AdKeywordReporter::Report() {
    if (!Pending) return;
    const sr::Ref<sr::Array<int32_t>> counters = PlayerStats::get_Data().ints;
    if (counters.get() == nullptr || counters->Length() <= 96) return;
    const auto append = [](std::string_view keyword) { NativeAds::AppendString(sr::Str(keyword)); };
    if ((*counters)[96] >= 3) append(Names::AdKeywordK1);
    if ((*counters)[96] >= 5) append(Names::AdKeywordK2);
    if ((*counters)[90] >= 1) append(Names::AdKeywordK3);
    if ((*counters)[90] >= 3) append(Names::AdKeywordK4);
    for (int32_t i = 1; i < sr::EnumMemberCount<CharacterId>(); ++i)
        if (CharacterSelection::IsCharacterUnlocked(i)) {
            append(Names::AdKeywordK5);
            break;
        }
    append(FeatureSwitches::get_AlternateMode() ? Names::AdKeywordK6 : Names::AdKeywordK7);
    NativeAds::ReservedD();
    Pending = false;
}

}  // namespace Game
