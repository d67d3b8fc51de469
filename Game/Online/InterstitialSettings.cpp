#include "Game/Online/InterstitialSettings.h"

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Online/NativeAds.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Notifications.h"

namespace Game {

void InterstitialSettings::Start() {
    Instance = sr::Ref<InterstitialSettings>(this);
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    if (GameConfig::get_Flag()) ReadConfig();
}

void InterstitialSettings::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void InterstitialSettings::ReadConfig() {
    const sr::Ref<System::String> section = sr::Str(Names::InterstitialSection);
    const auto key = [](std::string_view name) { return sr::Str(name); };
    Read = true;
    Enabled = GameConfig::GetBool(true, section, key(Names::InterstitialEnabledKey));
    if (!Enabled) return;
    IntervalA = GameConfig::GetInt(2, section, key(Names::InterstitialIntervalAKey));
    IntervalB = GameConfig::GetInt(3, section, key(Names::InterstitialIntervalBKey));
    SkipCountCheck = GameConfig::GetBool(true, section, key(Names::InterstitialSkipCountCheckKey));
    MinCount = GameConfig::GetInt(0, section, key(Names::InterstitialMinCountKey));
}

}  // namespace Game
