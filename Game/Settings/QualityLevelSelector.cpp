#include "Game/Settings/QualityLevelSelector.h"

#include <string>

#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

int32_t QualityLevelSelector::Choose() const {
    if (levels == nullptr || levels->get_Count() == 0) return -1;
    for (int32_t i = 0; i < levels->get_Count(); ++i)
        if ((*levels)[i] != nullptr && DeviceClass::Matches((*levels)[i]->deviceMask)) return i;
    return levels->get_Count() - 1;
}

void QualityLevelSelector::Apply() {
    const int32_t level = Choose();
    if (level < 0) return;
    const auto names = OrvanEngine::QualitySettings::get_names();
    if (names == nullptr || level >= names->Length()) {
        if (!outsideLogged)
            OrvanEngine::Debug::LogWarning(sr::Str("QualityLevelSelector: level " + std::to_string(level) +
                                                   " is outside the engine's quality levels"));
        outsideLogged = true;
        return;
    }
    OrvanEngine::QualitySettings::SetQualityLevel(level, true);
    const sr::Ref<System::String> name = (*names)[level];
    OrvanEngine::RunSummary::Set(sr::Str(StoreNames::QualityLevelSummary), name);
    OrvanEngine::Debug::Log(sr::Str("QualityLevelSelector: quality level " + std::to_string(level) + " '") + name +
                            sr::Str("' for device bit " + std::to_string(DeviceClass::get_CurrentBit())));
}

}  // namespace Game
