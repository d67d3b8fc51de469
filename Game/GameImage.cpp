#include "Game/GameImage.h"

#include "Game/AfterRun/AfterRunRegistration.h"
#include "Game/Audio/AudioRegistration.h"
#include "Game/Boosts/BoostsRegistration.h"
#include "Game/Boss/BossRegistration.h"
#include "Game/Cameras/CamerasRegistration.h"
#include "Game/Characters/CharactersRegistration.h"
#include "Game/Daily/DailyRegistration.h"
#include "Game/Enemies/EnemiesRegistration.h"
#include "Game/Framework/FrameworkRegistration.h"
#include "Game/Gestures/GesturesRegistration.h"
#include "Game/HUD/HUDRegistration.h"
#include "Game/Hero/HeroRegistration.h"
#include "Game/Map/MapRegistration.h"
#include "Game/Menus/MenusRegistration.h"
#include "Game/Online/OnlineRegistration.h"
#include "Game/Panels/PanelsRegistration.h"
#include "Game/Popups/PopupsRegistration.h"
#include "Game/Progress/ProgressRegistration.h"
#include "Game/Rings/RingsRegistration.h"
#include "Game/Save/SaveRegistration.h"
#include "Game/Scene/SceneRegistration.h"
#include "Game/Settings/SettingsRegistration.h"
#include "Game/Store/StoreRegistration.h"
#include "Game/Texts/TextsRegistration.h"
#include "Game/Track/TrackRegistration.h"
#include "Game/Tutorial/TutorialRegistration.h"
#include "Game/Tween/TweenRegistration.h"
#include "Game/Utilities/UtilitiesRegistration.h"

namespace Game {

namespace {

// The rooms of the game, each entering its own classes, in the order the
// image enters them.
struct RoomRegistration {
    const char* room;
    void (*enter)(sr::Image* image);
};

constexpr RoomRegistration kRooms[] = {
    {"Framework", &RegisterFrameworkClasses},
    {"Save", &RegisterSaveClasses},
    {"Online", &RegisterOnlineClasses},
    {"Utilities", &RegisterUtilitiesClasses},
    {"Panels", &RegisterPanelsClasses},
    {"Menus", &RegisterMenusClasses},
    {"Texts", &RegisterTextsClasses},
    {"Progress", &RegisterProgressClasses},
    {"Store", &RegisterStoreClasses},
    {"Scene", &RegisterSceneClasses},
    {"AfterRun", &RegisterAfterRunClasses},
    {"Audio", &RegisterAudioClasses},
    {"Enemies", &RegisterEnemiesClasses},
    {"Characters", &RegisterCharactersClasses},
    {"Boss", &RegisterBossClasses},
    {"Tutorial", &RegisterTutorialClasses},
    {"Boosts", &RegisterBoostsClasses},
    {"Rings", &RegisterRingsClasses},
    {"Hero", &RegisterHeroClasses},
    {"HUD", &RegisterHUDClasses},
    {"Track", &RegisterTrackClasses},
    {"Cameras", &RegisterCamerasClasses},
    {"Tween", &RegisterTweenClasses},
    {"Gestures", &RegisterGesturesClasses},
    {"Settings", &RegisterSettingsClasses},
    {"Popups", &RegisterPopupsClasses},
    {"Map", &RegisterMapClasses},
    {"Daily", &RegisterDailyClasses},
};

}  // namespace

sr::Image* RegisterImage_Game() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("Game");
        for (const RoomRegistration& room : kRooms) room.enter(i);
        return i;
    }();
    return image;
}

}  // namespace Game
