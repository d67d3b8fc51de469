// The builder refuses a name that content types for the code to resolve at
// run time when nothing answers to it, at the line of the component that
// names it: a message sent by name, a panel key, an object found by name.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/ContentCheckSupport.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace namecontentchecks {
namespace {

using gamecontent::ExpectBuild;
using gamecontent::MainData;

// MainData with the Panelkit image beside the game's.
std::string MainDataWithPanelkit(const std::string& scene) {
    std::string mainData = MainData(scene);
    const std::string game = "\"Game.dll\"";
    mainData.replace(mainData.find(game), game.size(), "\"Panelkit.dll\", \"Game.dll\"");
    return mainData;
}

// The menu object (MenuActions beside the panel navigator), the screen
// manager, and one button that names `field` as `method`.
std::string MenuWith(const std::string& button) {
    return MainDataWithPanelkit(R"({ "gameObject": "Menu", "components": [{ "script": "PanelNavigator" }, { "script": "MenuActions" }] },
{ "gameObject": "Screens", "components": [{ "script": "MenuScreenManager" }] },
{ "gameObject": "Button", "components": [)" + button + "] }");
}

TEST(NameContentChecks, AMessageSentByNameNamesAMethodOfTheComponentsItReaches) {
    const struct {
        std::string button;
        const char* fault;  // null: built
    } cases[] = {
        {R"({ "name": "Button/Send", "script": "MenuActionsButton", "fields": { "MethodName": "OpenPanel" } })", nullptr},
        // The panel navigator beside MenuActions hears the message too.
        {R"({ "name": "Button/Send", "script": "MenuActionsButton", "fields": { "MethodName": "OnSettingsLoaded" } })", nullptr},
        {R"({ "name": "Button/Send", "script": "MenuActionsButton", "fields": { "MethodName": "OpenPanels" } })",
         "MethodName 'OpenPanels' is no method of MenuActions"},
        {R"({ "name": "Button/Send", "script": "ScreenManagerButton", "fields": { "MethodName": "OpenPanel" } })",
         "MethodName 'OpenPanel' is no method of MenuScreenManager"},
        {R"({ "name": "Button/Send", "script": "TournamentPlayButton", "fields": { "NormalMethod": "StartRun", "TournamentMethod": "FinishStrat" } })",
         "TournamentMethod 'FinishStrat' is no method of MenuActions"},
        {R"({ "name": "Button/Send", "script": "UIMessageTrigger", "fields": { "target": "Menu", "method": "Chose" } })",
         "method 'Chose' is no method of a component of its target 'Menu'"},
        // A value button's method takes its number, or its switch.
        {R"({ "name": "Button/Send", "script": "MenuActionsValueButton", "fields": { "MethodName": "SetTemplateMode", "Value": 2 } })", nullptr},
        {R"({ "name": "Button/Send", "script": "MenuActionsValueButton", "fields": { "MethodName": "SendBoolEvent", "Value": 1, "AsSwitch": 1 } })", nullptr},
        {R"({ "name": "Button/Send", "script": "MenuActionsValueButton", "fields": { "MethodName": "SendBoolEvent", "Value": 1 } })",
         "MethodName 'SendBoolEvent' takes no number (a value button's method takes one System.Int32)"},
        {R"({ "name": "Button/Send", "script": "MenuActionsValueButton", "fields": { "MethodName": "ResetProgress" } })",
         "MethodName 'ResetProgress' takes no number (a value button's method takes one System.Int32)"},
        {R"({ "name": "Button/Send", "script": "MenuActionsValueButton", "fields": { "MethodName": "SetStoreModes" } })",
         "MethodName 'SetStoreModes' is no method of MenuActions"},
        // A trigger whose target the code sets is left to the code.
        {R"({ "name": "Button/Send", "script": "UIMessageTrigger", "fields": { "method": "Chose" } })", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ExpectBuild(MenuWith(c.button), "message names", "Button/Send", "\"Button/Send\"", c.fault);
    }
}

TEST(NameContentChecks, APanelButtonsKeyIsTheKeyOfAnAnimatedPanelOfTheContent) {
    for (const char* key : {"Stats", "Stat"}) {
        SCOPED_TRACE(key);
        const std::string scene = R"({ "gameObject": "Stats", "components": [{ "script": "AnimatedPanel", "fields": { "key": "Stats", "panelObject": "Stats" } }] },
{ "gameObject": "StatsButton", "components": [{ "name": "StatsButton/Panel", "script": "PanelButton", "fields": { "PanelKey": ")" +
                                  std::string(key) + R"(" } }] })";
        ExpectBuild(MainData(scene), "panel keys", "StatsButton/Panel", "\"StatsButton/Panel\"",
                    std::string(key) == "Stats" ? nullptr : "PanelKey 'Stat' is the key of no AnimatedPanel of the content");
    }
}

TEST(NameContentChecks, AnObjectFoundByNameIsInTheContentAndOneTheGameMakesIsNot) {
    const std::string generator = R"({ "gameObject": "Generator", "components": [{ "name": "Generator/Tracks", "script": "TrackGenerator" }] })";
    // Without the finder, nothing is asked of the content.
    ExpectBuild(MainData(generator), "object names", "", "", nullptr);
    ExpectBuild(MainData(generator + R"(,
{ "gameObject": "TrackPiecesRoot" })"),
                "object names", "TrackPiecesRoot", "\"TrackPiecesRoot\"",
                "the game makes the object 'TrackPiecesRoot' (TrackGenerator); the content holds none of that name");
    // The hero's tracker finds the camera and the track by name.
    const std::string hero = R"({ "gameObject": "Hero", "components": [{ "name": "Hero/Tracker", "script": "CharacterSplineTracker" },
  { "script": "MarkerEventState" }, { "script": "TimedEffectState" }, { "script": "TimedUpgradeStateA" },
  { "script": "TimedUpgradeStateB" }] })";
    ExpectBuild(MainData(hero), "object names", "Hero/Tracker", "\"Hero/Tracker\"",
                "the CharacterSplineTracker finds the object 'TargetsCamera' by name, and the content holds none");
    ExpectBuild(MainData(hero + R"(,
{ "gameObject": "TargetsCamera" },
{ "gameObject": "Track" })"),
                "object names", "", "", nullptr);
}

}  // namespace
}  // namespace namecontentchecks
