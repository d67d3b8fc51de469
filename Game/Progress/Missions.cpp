#include "Game/Progress/Missions.h"
#include "Game/Progress/Mission.h"

#include <algorithm>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Texts/FontPrewarmer.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"

namespace Game {

void MissionDefinition::CopyFrom(const MissionDefinition& other) {
    type = other.type;
    target = other.target;
    singleRun = other.singleRun;
    skipCost = other.skipCost;
    textKey = other.textKey;
    iconName = other.iconName;
}

sr::Ref<System::String> MissionText::GetDescription(const sr::Ref<Mission>& mission,
                                                    const sr::Ref<Panelkit::UILabel>& label) {
    const sr::Ref<MissionDefinition>& definition = mission->definition;
    sr::Ref<System::String> text = definition->textKey;
    const auto companion = label == nullptr ? nullptr : label->GetComponent<LocalizedLabel>();
    if (companion != nullptr) text = companion->SetKey(definition->textKey);
    else if (Localization::get_StringTable() != nullptr)
        text = Localization::ShownText(text, nullptr);
    if (text == nullptr || text->ToUtf8().empty()) return sr::Str(MissionNames::FallbackText);
    const int32_t number = text->ToUtf8() == MissionNames::FiveText ? 5 : definition->target;
    return System::String::Format(text, sr::Box(number));
}

void MissionText::ApplyDescription(const sr::Ref<Mission>& mission, const sr::Ref<Panelkit::UILabel>& label) {
    label->set_text(GetDescription(mission, label));
}

}  // namespace Game
