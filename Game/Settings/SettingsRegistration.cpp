#include "Game/Settings/SettingsRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/QualityLevelSelector.h"
#include "Game/Settings/SettingsInfoLabel.h"
#include "Game/Settings/SettingsVersionNotice.h"
#include "Game/Settings/TimeScaleControl.h"

namespace Game {

void RegisterSettingsClasses(sr::Image* i) {
    i->Add<GameSettings::SettingId>();
    AddGameClass<GameSettings>(i);
    AddGameClass<SettingsInfoLabel>(i);
    AddGameClass<FeatureSwitches>(i);
    AddGameClass<DeviceQuality>(i);
    AddGameClass<DeviceClass>(i);
    AddGameClass<DeviceMaskEntry>(i);
    AddGameClass<DeviceFeatureTable>(i);
    AddGameClass<DeviceFeatureGate>(i);
    AddGameClass<QualityLevelSelector>(i);
    AddGameClass<TimeScaleControl>(i);
    // The settings notice: a one-time reveal for a listed settings group.
    AddGameClass<SettingsVersionNotice>(i);
}

}  // namespace Game
