// The start-up over frames: the boot component's scenes by boot kind and its
// hand-over two frames after the loads, the duplicate that removes itself;
// the start-up loader's loads, held screens, hand-over in either order and
// clean-up; the scene anchors' ready flag and data paths; the panel locator
// and the panel variant switch.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Framework/FlowRunReport.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameBootstrap.h"
#include "Game/Framework/Names.h"
#include "Game/Panels/PanelKeyRegistry.h"
#include "Game/Panels/PanelLocator.h"
#include "Game/Panels/PanelVariantSwitch.h"
#include "Game/Framework/SceneAnchors.h"
#include "Game/Framework/StartupLoader.h"
#include "Game/Framework/StartupServices.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PageTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest::startup {
namespace {

using Game::GameBootstrap;
using Game::GameFlowState;
using Game::StartupLoader;
using Game::StartupProgress;
using OrvanEngine::GameObject;

// What the start-up asked for, by frame (the frames counted by the fixture).
struct StartupLog {
    int frame = 0;
    std::vector<std::pair<std::string, int>> loads;  // scene, frame asked
    std::vector<int> requests;                       // frames state 1 was asked
    float loadRealTime = -1.f;                       // real time of the first load
    bool scenesMayFinish = true;                     // the loader's stub loads end
    std::vector<std::string> steps;                  // "ask Scene", "end Scene" of the stub loads
};

StartupLog& Log() {
    static StartupLog log;
    return log;
}

void RecordLoad(const sr::Ref<System::String>& scene) {
    if (Log().loadRealTime < 0.f) Log().loadRealTime = OrvanEngine::Time::get_realtimeSinceStartup();
    Log().loads.emplace_back(scene->ToUtf8(), Log().frame);
}

void RecordRequest(GameFlowState state) {
    ASSERT_EQ(state, GameFlowState::Menu);
    Log().requests.push_back(Log().frame);
}

// A loader's scene load that ends once the test lets it.
sr::Coro StubLoad(sr::Ref<System::String> scene) {
    RecordLoad(scene);
    Log().steps.push_back("ask " + scene->ToUtf8());
    while (!Log().scenesMayFinish) co_yield nullptr;
    co_yield nullptr;
    Log().steps.push_back("end " + scene->ToUtf8());
}

// The receiver of a panel's play message.
class PlayProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlayProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, plays) = 0;
    SR_METHOD(OnActivate);
    void OnActivate() { ++plays; }
};

class Startup : TestClassesOf<PlayProbe>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Log() = {};
        GameBootstrap::loadScene = &RecordLoad;
        GameBootstrap::requestState = &RecordRequest;
        StartupLoader::loadScene = &StubLoad;
        StartupLoader::requestState = &RecordRequest;
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ++Log().frame;
            Frame();
        }
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        for (const auto& [scene, frame] : Log().loads) names.push_back(scene);
        return names;
    }
    sr::Ref<GameBootstrap> AddBootstrap(const char* name, GameBootstrap::BootKind kind) {
        const auto bootstrap = Add<GameBootstrap>(Make(name));
        bootstrap->bootKind = kind;
        return bootstrap;
    }
};

// The boot report's handlers are found by name (its run is in the boot's
// player tests).
TEST_F(Startup, TheFlowReportsHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::FlowRunReport::StaticClass(),
                                   {BusHandler("AnyEvent"), BusHandler("GameFlowStateAnnounced"),
                                    BusHandler("GameFlowStateSettled"), BusHandler("GameFlowStateChanged"),
                                    BusHandler("ConfigLoaded")}));
}

TEST_F(Startup, TheSceneNamesAreTheirMembersNames) {
    const auto names = Game::SceneNames::get_Names();
    ASSERT_EQ(names->Length(), 31);
    EXPECT_EQ((*names)[0], "Game");
    EXPECT_EQ((*names)[1], "Main");
    EXPECT_EQ((*names)[2], "Preload");
    EXPECT_EQ((*names)[29], "FrontEnd");
    EXPECT_EQ((*names)[30], "Spare");
    // The game's build settings list every one of them, so that each loads
    // by its name (the data build gives each entry its scene).
    std::ifstream source(std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "mainData.json");
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const size_t begin = text.find("\"levels\": [");
    ASSERT_NE(begin, std::string::npos);
    const std::string levels = text.substr(begin, text.find(']', begin) - begin);
    for (int32_t i = 0; i < names->Length(); ++i)
        EXPECT_NE(levels.find("\"" + (*names)[i]->ToUtf8() + "\""), std::string::npos) << (*names)[i]->ToUtf8();
}

// Each kind's scenes, asked in the first update frame; kind 2 and the kinds
// that load nothing then ask for state 1 two frames later, 0 and 1 never.
TEST_F(Startup, EachBootKindLoadsItsScenesAndAllButTheFirstTwoHandOverTwoFramesLater) {
    struct Case {
        int kind;
        std::vector<std::string> scenes;
        bool handsOver;
    } cases[] = {{0, {"Main"}, false}, {1, {"Game"}, false}, {2, {"Game", "FrontEnd"}, true}, {7, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Log() = {};
        Game::GameAnalytics::startupTime = -1.f;
        const auto bootstrap = AddBootstrap("Bootstrap", static_cast<GameBootstrap::BootKind>(c.kind));
        Step();  // Start: the loads are asked
        const float startReal = OrvanEngine::Time::get_realtimeSinceStartup();
        EXPECT_EQ(Scenes(), c.scenes);
        for (const auto& [scene, frame] : Log().loads) EXPECT_EQ(frame, 1) << scene;
        // The start-up time is the real time of the frame the loads were asked in.
        EXPECT_FLOAT_EQ(Game::GameAnalytics::startupTime, startReal);
        Step(4);
        EXPECT_EQ(Log().requests, c.handsOver ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_EQ(Scenes().size(), c.scenes.size());
        OrvanEngine::Object::DestroyImmediate(bootstrap->get_gameObject());
    }
}

// The start-up scene loaded again: the new copy removes its component, not
// its object, and boots nothing; the first one boots once.
TEST_F(Startup, ASecondBootstrapRemovesItsComponentAndBootsNothing) {
    AddBootstrap("Bootstrap", GameBootstrap::BootKind::GameAndFrontEnd);
    const auto second = AddBootstrap("Bootstrap again", GameBootstrap::BootKind::GameAndFrontEnd);
    const sr::Ref<GameObject> secondObject = second->get_gameObject();
    Step(4);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(secondObject, nullptr);
    EXPECT_EQ(OrvanEngine::Object::FindObjectsOfType<GameBootstrap>()->Length(), 1);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Game", "FrontEnd"}));
    EXPECT_EQ(Log().requests, std::vector<int>{3});
}

class Loader : public Startup {
public:
    bool LastShown() const { return loader->Has(StartupProgress::LastScreenShown); }
    bool Loaded() const { return loader->Has(StartupProgress::ScenesLoaded); }

protected:
    void Begin(int32_t pages) {
        screens = gametest::AddPageSequence(Make("StartScreens"), pages, 0.2f, 0.2f,
                                            [this](const char* name) { return Make(name); });
        extra = Add<PlayProbe>(Make("Extra"));
        loader = Add<StartupLoader>(Make("StartupLoader"));
        loader->screens = screens;
        loader->extraObject = extra;
        loaderObject = loader->get_gameObject();
        startReal = OrvanEngine::Time::get_realtimeSinceStartup();
        Step();
    }
    bool FramesUntil(bool (Loader::*done)() const, int max = 100) {
        for (int i = 0; i < max && !(this->*done)(); ++i) Step();
        return (this->*done)();
    }
    sr::Ref<Game::PageSequence> screens;
    sr::Ref<PlayProbe> extra;
    sr::Ref<StartupLoader> loader;
    sr::Ref<GameObject> loaderObject;
    float startReal = 0.f;
};

TEST_F(Loader, ItLoadsBothScenesInTurnFromTheFirstScreenAndHoldsTheLast) {
    Begin(2);
    EXPECT_FALSE(screens->get_FinishAfterLastPage());
    // Its own start-up work.
    const auto notifications = GameObject::Find(sr::Str(Game::Names::NotificationObjectName));
    ASSERT_NE(notifications, nullptr);
    ASSERT_NE(notifications->GetComponent<Game::NotificationHost>(), nullptr);
    EXPECT_EQ(notifications->GetComponent<Game::NotificationHost>()->mode, 2);
    EXPECT_EQ(Game::AttributionTracking::starts, 1);
    EXPECT_TRUE(Log().loads.empty());

    ASSERT_TRUE(FramesUntil(&Loader::Loaded));
    // Half a second before the first screen, which then fades in.
    EXPECT_GE(Log().loadRealTime - startReal, 0.5f + 0.2f - 1e-4f);
    // The second load is asked once the first has ended.
    EXPECT_EQ(Log().steps, (std::vector<std::string>{"ask Preload", "end Preload", "ask FrontEnd", "end FrontEnd"}));
    ASSERT_TRUE(FramesUntil(&Loader::LastShown));
    Step(30);
    EXPECT_TRUE(screens->get_IsPlaying());  // the last screen stays
}

// Loads that end before the last screen, or after it: the hand-over comes
// once both are done, once. One screen still loads the scenes.
TEST_F(Loader, TheHandOverWaitsForTheScenesAndTheLastScreenInEitherOrder) {
    struct Case {
        const char* name;
        int32_t pages;
        bool scenesFirst;
    } cases[] = {{"scenes first", 2, true}, {"screen first", 2, false}, {"one screen", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log() = {};
        Log().scenesMayFinish = c.scenesFirst;
        Begin(c.pages);
        if (c.scenesFirst) {
            ASSERT_TRUE(FramesUntil(&Loader::Loaded));
            EXPECT_FALSE(LastShown());
            EXPECT_TRUE(Log().requests.empty());
            ASSERT_TRUE(FramesUntil(&Loader::LastShown));
        } else {
            ASSERT_TRUE(FramesUntil(&Loader::LastShown));
            Step(10);
            EXPECT_FALSE(Loaded());
            EXPECT_TRUE(Log().requests.empty());
            Log().scenesMayFinish = true;
            ASSERT_TRUE(FramesUntil(&Loader::Loaded));
        }
        EXPECT_EQ(Log().requests.size(), 1u);
        Step(10);
        EXPECT_EQ(Log().requests.size(), 1u);
        OrvanEngine::Object::DestroyImmediate(loaderObject);
        OrvanEngine::Object::DestroyImmediate(screens->get_gameObject());
        OrvanEngine::Object::DestroyImmediate(extra->get_gameObject());
        Game::EventBus::ResetTables();
    }
}

// The flow's scene is ready (from any manager, before the hand-over too):
// the next update removes the loader, its screens and its extra object.
TEST_F(Loader, TheFlowsReadySceneRemovesTheLoaderItsScreensAndItsExtraObject) {
    Begin(2);
    Step(2);
    EXPECT_TRUE(MethodsFoundByName(StartupLoader::StaticClass(), {BusHandler("GameFlowStateSettled")}));
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(GameFlowState::Menu);
    EXPECT_NE(loaderObject, nullptr);
    Step(2);  // its update removes them; they go as the next frame begins
    EXPECT_EQ(loaderObject, nullptr);
    EXPECT_EQ(screens, nullptr);
    EXPECT_EQ(extra, nullptr);
    const auto events = Game::EventBus::GetTargetEvents(loader, false);
    EXPECT_TRUE(events.get() == nullptr || events->get_Count() == 0);
}

TEST_F(Startup, SceneAnchorsAreReadyAFrameAfterTheyStartAndMapAssetPathsIntoTheDataFolder) {
    const auto anchors = Add<Game::SceneAnchors>(Make("Anchors"));
    EXPECT_EQ(Game::SceneAnchors::get_Instance(), anchors);
    EXPECT_FALSE(anchors->get_Ready());
    Step();  // Start: nothing is marked, nothing moves
    EXPECT_FALSE(anchors->get_Ready());
    Step();
    EXPECT_TRUE(anchors->get_Ready());

    const auto dataPath = OrvanEngine::Application::get_dataPath();
    EXPECT_EQ(Game::SceneAnchors::ToDataPath(sr::Str("Assets")), dataPath);
    EXPECT_EQ(Game::SceneAnchors::ToDataPath(sr::Str("Assets/Raw/a.txt")), dataPath + sr::Str("/Raw/a.txt"));
    EXPECT_THROW(Game::SceneAnchors::ToDataPath(sr::Str("Asse")), sr::Error<System::ArgumentException>);
    EXPECT_THROW(Game::SceneAnchors::ToDataPath(nullptr), sr::Error<System::ArgumentException>);
}

// The flow finds the scenes' animated panels by the keys they woke with,
// and a game-over panel's second panel by its secondary key; a panel
// registered with the flow's registry itself comes first.
TEST_F(Startup, TheFlowsRegistryFindsTheAnimatedPanelsByTheirKeys) {
    const auto gameOver = Add<Game::AnimatedPanel>(Make("GameOver"));
    gameOver->secondaryKey = sr::Str("SecondGameOver");
    Game::PanelKeyRegistry::Register(sr::Str("GameOver"), gameOver);
    EXPECT_EQ(Game::PanelNavigator::Find(sr::Str("GameOver")).get(), gameOver.get());
    EXPECT_EQ(Game::PanelNavigator::SecondaryKeyOf(gameOver), "SecondGameOver");
    EXPECT_EQ(Game::PanelNavigator::Find(sr::Str("Revive")), nullptr);
    const auto stand = Add<Game::AnimatedPanel>(Make("Stand-in"));
    Game::PanelNavigator::Register(sr::Str("GameOver"), stand, sr::Str("Other"));
    EXPECT_EQ(Game::PanelNavigator::Find(sr::Str("GameOver")).get(), stand.get());
    EXPECT_EQ(Game::PanelNavigator::SecondaryKeyOf(stand), "Other");
}

// The UI panel below the panel's object, else the nearest above it.
TEST_F(Startup, ThePanelLocatorLooksBelowThePanelsObjectThenAboveIt) {
    const auto root = Make("Root");
    const auto rootPanel = Add<Panelkit::UIPanel>(root);
    const auto page = Make("Page");
    page->get_transform()->set_parent(root->get_transform());
    const auto panel = Add<Game::AnimatedPanel>(Make("Panel"));
    EXPECT_EQ(Game::PanelLocator::FindUiPanel(nullptr), nullptr);
    EXPECT_EQ(Game::PanelLocator::FindUiPanel(panel), nullptr);  // no panel object
    panel->panelObject = page;
    EXPECT_EQ(Game::PanelLocator::FindUiPanel(panel), rootPanel);
    const auto content = Make("Content");
    content->get_transform()->set_parent(page->get_transform());
    const auto contentPanel = Add<Panelkit::UIPanel>(content);
    EXPECT_EQ(Game::PanelLocator::FindUiPanel(panel), contentPanel);
    panel->panelObject = root;  // a root whose own panel is below it
    EXPECT_EQ(Game::PanelLocator::FindUiPanel(panel), rootPanel);
}

// The tutorial in play animates the play variant and hides the menu-only
// objects; an enabled panel's old and new objects each get the play message.
TEST_F(Startup, ThePanelVariantSwitchAnimatesThePlayVariantWhileTheTutorialIsInPlay) {
    const auto menu = Make("MenuVariant"), play = Make("PlayVariant"), menuOnly = Make("MenuOnly");
    const auto menuProbe = Add<PlayProbe>(menu), playProbe = Add<PlayProbe>(play);
    const auto panel = Add<Game::AnimatedPanel>(Make("Panel"));
    panel->panelObject = menu;
    const auto switcher = Add<Game::PanelVariantSwitch>(Make("Switch"));
    switcher->panel = panel;
    switcher->menuObject = menu;
    switcher->playObject = play;
    switcher->menuOnlyObjects = Game::AnimatedPanel::GameObjectArray::New(1);
    (*switcher->menuOnlyObjects)[0] = menuOnly;
    EXPECT_TRUE(MethodsFoundByName(Game::PanelVariantSwitch::StaticClass(), {BusHandler("TutorialModeChanged")}));

    SetTutorialInPlay(true);
    Game::EventBus::Send<Game::Events::TutorialModeChanged>(int32_t{2});
    EXPECT_EQ(panel->panelObject, play);
    EXPECT_FALSE(menuOnly->get_activeSelf());
    EXPECT_EQ(menuProbe->plays, 1);
    EXPECT_EQ(playProbe->plays, 1);
    // Already on its variant: nothing is sent again.
    Game::EventBus::Send<Game::Events::TutorialModeChanged>(int32_t{2});
    EXPECT_EQ(playProbe->plays, 1);

    SetTutorialInPlay(false);
    panel->set_enabled(false);  // a switched-off panel only changes its object
    switcher->Refresh();
    EXPECT_EQ(panel->panelObject, menu);
    EXPECT_TRUE(menuOnly->get_activeSelf());
    EXPECT_EQ(menuProbe->plays, 1);
    EXPECT_EQ(playProbe->plays, 1);
}

}  // namespace
}  // namespace gametest::startup
