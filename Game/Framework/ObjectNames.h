#pragma once
// The names of game objects that code finds by name at run time
// (GameObject::Find and the like), declared once: each row is the name's
// constant, the object's name, where the object comes from, and the class
// whose code looks it up.
// - Content: the content holds the object wherever it holds the looking
//   class; the data builder refuses a content that lacks it ("object
//   names"), at the line of the looking component.
// - Game: the game makes the object at run time; the content holds no
//   object of that name, or the look-up would find the content's instead.
// - Optional: the look-up may find nothing, and the code does without.
// The standard scripts (Game/Cameras/StandardScripts) are below this table's
// layer and keep their own: JoystickMover::SpawnPointName.
#include <cstddef>
#include <string_view>

namespace Game {

// X(name, object name, origin, looking class)
#define ORVAN_OBJECT_NAMES(X)                                                                     \
    X(TargetsCameraObject, "TargetsCamera", Content, "CharacterSplineTracker")                     \
    X(TrackHostObject, "Track", Content, "CharacterSplineTracker")                                 \
    X(TrackPiecesRootObject, "TrackPiecesRoot", Game, "TrackGenerator")                            \
    X(PluginManagersObject, "PluginManagers", Game, "CloudManager")                                \
    X(CloudManagerObject, "iCloudManager", Game, "CloudManager")                                   \
    X(SceneryStaticRootObject, "StaticRoot", Optional, "SceneryBatcher")                           \
    X(OnlineFeatureObject, "OnlineFeature", Optional, "OptionsPanel")                              \
    X(SocialLoginObject, "SocialLogin", Optional, "TournamentManager")                             \
    X(DrillAnchorObject, "DrillAnchor", Optional, "TutorialBossController")                        \
    X(DrillAnchorAltObject, "DrillAnchorAlt", Optional, "TutorialBossController")                  \
    X(MessageToastObject, "MessageToast", Optional, "MessageToast")                                \
    X(WaterLevelObject, "WaterLevel", Optional, "LeapingEnemy")

namespace ObjectNames {

#define ORVAN_OBJECT_NAME_CONSTANT(name, text, origin, looker) inline constexpr std::string_view name = text;
ORVAN_OBJECT_NAMES(ORVAN_OBJECT_NAME_CONSTANT)
#undef ORVAN_OBJECT_NAME_CONSTANT

enum class Origin { Content, Game, Optional };

struct Row {
    std::string_view name;
    std::string_view text;
    Origin origin;
    std::string_view looker;
};

inline constexpr Row kRows[] = {
#define ORVAN_OBJECT_NAME_ROW(name, text, origin, looker) {#name, text, Origin::origin, looker},
    ORVAN_OBJECT_NAMES(ORVAN_OBJECT_NAME_ROW)
#undef ORVAN_OBJECT_NAME_ROW
};

}  // namespace ObjectNames

}  // namespace Game
