#include "Game/Settings/SettingsInfoLabel.h"

#include "Game/Settings/GameSettings.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

void SettingsInfoLabel::Start() {
    if (sessionLabel != nullptr) sessionLabel->set_text(SessionInfo::GetSessionId());
    if (groupLabel != nullptr) groupLabel->set_text(System::Int32::ToString(GameSettings::get_Flags(), {}, System::CultureInfo::get_InvariantCulture().get()));
}

}  // namespace Game
