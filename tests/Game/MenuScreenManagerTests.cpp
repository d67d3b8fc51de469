// The menu screen manager over frames: three screens under it, the queue
// with its events and broadcasts, closes dropped during a transition, the
// feature gate and inactive screens, and the toggle target's one message
// per change of the shown state.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Characters/CharacterNames.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuServices.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::AnimatedPanel;
using Game::MenuScreenManager;
using OrvanEngine::GameObject;

std::vector<std::string>& MenuLog() {
    static std::vector<std::string> log;
    return log;
}


// Hears the screen messages on a screen's object, and OnActivate on the
// toggle target.
class MenuScreenProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuScreenProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, label);
    void OnScreenShow() { MenuLog().push_back("show:" + label->ToUtf8()); }
    void OnScreenHide() { MenuLog().push_back("hide:" + label->ToUtf8()); }
    void OnActivate() { MenuLog().push_back(label->ToUtf8() == "backdrop" ? "toggle" : "activate:" + label->ToUtf8()); }
    SR_METHOD(OnScreenShow);
    SR_METHOD(OnScreenHide);
    SR_METHOD(OnActivate);
};

// Hears the manager's bus events.
class MenuBusProbe : public System::Object {
    SR_CLASS(MenuBusProbe, System::Object);

public:
    void OnMenuOpened() { MenuLog().push_back("MenuOpened"); }
    void OnMenuClosed() { MenuLog().push_back("MenuClosed"); }
    void OnScreenClosing(sr::Ref<System::Object> panel) {
        auto* screen = dynamic_cast<AnimatedPanel*>(panel.get());
        MenuLog().push_back("ScreenClosing:" + (screen ? screen->get_gameObject()->get_name()->ToUtf8() : "null"));
    }
    SR_METHOD(OnMenuOpened);
    SR_METHOD(OnMenuClosed);
    SR_METHOD(OnScreenClosing);
};

class MenuScreens : TestClassesOf<MenuScreenProbe, MenuBusProbe>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        MenuLog().clear();
        RunSummaryStub::Install();
        RunSummaryStub::OnAppend() = [](const std::string& key, const std::string& text) {
            if (key == "menu events") MenuLog().push_back("summary:" + text);
        };
        auto bus = sr::New<MenuBusProbe>();
        for (auto name : {Game::EventName(Game::Events::MenuOpened), Game::EventName(Game::Events::MenuClosed), Game::EventName(Game::Events::ScreenClosing)})
            Game::EventBus::AddListener(name, bus);
        root = Make("Menus");
        toggle = Make("MenuBackdrop");
        Add<MenuScreenProbe>(toggle)->label = sr::Str("backdrop");
        manager = Add<MenuScreenManager>(root);
        manager->toggleTarget = toggle;
        for (const char* name : {"ScreenA", "ScreenB", "ScreenC"}) screens.push_back(Screen(name));
        Frame();  // everything starts
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    sr::Ref<AnimatedPanel> Screen(const char* name) {
        auto screen = Make(name);
        screen->get_transform()->SetParent(root->get_transform(), false);
        auto target = Make((std::string(name) + "Target").c_str());
        target->get_transform()->SetParent(screen->get_transform(), false);
        Add<MenuScreenProbe>(target)->label = sr::Str(name);
        auto panel = Add<AnimatedPanel>(screen);
        panel->panelObject = target;
        return panel;
    }
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> log;
        log.swap(MenuLog());
        return log;
    }
    static sr::Ref<AnimatedPanel> Find(const char* name) { return MenuScreenManager::FindScreen(sr::Str(name)); }

    sr::Ref<GameObject> root, toggle;
    sr::Ref<MenuScreenManager> manager;
    std::vector<sr::Ref<AnimatedPanel>> screens;
};

using Log = std::vector<std::string>;

TEST_F(MenuScreens, HandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(MenuScreenManager::StaticClass(),
                                   {InvokeTarget("OnToggleFinished"),
                                    MessageReceiver(std::string(Game::CharacterNames::ScreenRequestMessage)),
                                    MessageReceiver(std::string(Game::CharacterNames::CharacterScreenMessage))}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuToggleRelay::StaticClass(), {MessageReceiver("OnActivate")}));
}

// An object sent to the manager names the screen to open, as the character
// screen's MORE sends itself twice (the request, then the character
// screen's message): the screen of its name opens once; an object whose name
// no screen bears opens nothing, and neither does one that is no object.
TEST_F(MenuScreens, AnObjectSentToTheManagerOpensTheScreenOfItsNameOnce) {
    const auto asking = Make("ScreenB");
    for (const std::string_view message : {Game::CharacterNames::ScreenRequestMessage, Game::CharacterNames::CharacterScreenMessage})
        root->SendMessage(sr::Str(message), sr::Ref<System::Object>(asking), OrvanEngine::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(manager->QueuedCount(), 1);
    EXPECT_EQ(manager->get_ShownPanel().get(), screens[1].get());
    EXPECT_TRUE(screens[1]->get_IsShown());
    root->SendMessage(sr::Str(Game::CharacterNames::ScreenRequestMessage), sr::Ref<System::Object>(Make("Nowhere")),
                      OrvanEngine::SendMessageOptions::RequireReceiver);
    manager->OpenRequested(sr::Str("ScreenA"));
    manager->OpenRequested(nullptr);
    EXPECT_EQ(manager->QueuedCount(), 1);
    EXPECT_FALSE(screens[0]->get_IsShown());
}

TEST_F(MenuScreens, TwoScreensInOneFrameOpenTheMenuOnceAndBothHearTheShowAFrameLater) {
    EXPECT_EQ(Find("ScreenA").get(), screens[0].get());
    EXPECT_EQ(Find("ScreenB").get(), screens[1].get());
    // The toggle target hears of the opening in the same frame.
    EXPECT_EQ(TakeLog(), Log({"activate:ScreenA", "MenuOpened", "summary:MenuOpened", "toggle"}));
    EXPECT_TRUE(MenuScreenManager::get_IsScreenOpen());
    EXPECT_TRUE(screens[0]->get_IsShown());
    EXPECT_FALSE(screens[1]->get_IsShown());
    EXPECT_EQ(manager->QueuedCount(), 2);
    Frame();
    const Log log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "show:ScreenA"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "show:ScreenB"), log.end());
}

TEST_F(MenuScreens, ACloseDuringTheShowIsDroppedAndTheLastCloseEndsTheMenuWhenItsHideEnds) {
    Find("ScreenA");
    Frame();
    TakeLog();
    MenuScreenManager::CloseScreen();  // still animating in
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(manager->QueuedCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return !screens[0]->get_IsBusy(); }, 20));
    Frame();
    TakeLog();

    MenuScreenManager::CloseScreen();
    EXPECT_EQ(TakeLog(), Log({"ScreenClosing:ScreenA", "summary:ScreenClosing(ScreenA)", "hide:ScreenA",
                              "activate:ScreenA"}));
    EXPECT_TRUE(MenuScreenManager::get_IsScreenOpen());
    int frames = 0;
    while (std::find(MenuLog().begin(), MenuLog().end(), "MenuClosed") == MenuLog().end()) {
        EXPECT_TRUE(MenuScreenManager::get_IsScreenOpen());
        ASSERT_LT(++frames, 20);
        Frame();
    }
    EXPECT_GE(frames * kFrame, 0.5 - 1e-6);  // the hide's half second of real time
    EXPECT_FALSE(MenuScreenManager::get_IsScreenOpen());
    EXPECT_EQ(manager->QueuedCount(), 0);
}

TEST_F(MenuScreens, UnknownOrGatedNamesChangeNothingAndInactiveScreensAreActivated) {
    EXPECT_EQ(Find("NoSuchScreen").get(), nullptr);
    EXPECT_EQ(Find("screena").get(), nullptr);  // the name as it is
    auto gate = Add<Game::FeatureGateFlag>(screens[1]->get_gameObject());
    gate->allowed = false;
    screens[1]->get_gameObject()->SetActive(false);
    EXPECT_EQ(Find("ScreenB").get(), nullptr);
    EXPECT_FALSE(screens[1]->get_gameObject()->get_activeSelf());
    EXPECT_EQ(manager->QueuedCount(), 0);
    EXPECT_EQ(TakeLog(), Log{});

    screens[2]->get_gameObject()->SetActive(false);
    EXPECT_EQ(Find("ScreenC").get(), screens[2].get());
    EXPECT_TRUE(screens[2]->get_gameObject()->get_activeSelf());
    EXPECT_EQ(manager->QueuedCount(), 1);
}

TEST_F(MenuScreens, ThoseQueuedBehindAreShownInTurnAndAScreenMayBeQueuedTwice) {
    Find("ScreenA");
    Find("ScreenB");
    Find("ScreenA");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FramesUntil([&] { return manager->get_ShownPanel() != nullptr && !manager->get_ShownPanel()->get_IsBusy(); }, 20));
        Frame();
        shown.push_back(manager->get_ShownPanel()->get_gameObject()->get_name()->ToUtf8());
        MenuScreenManager::CloseScreen();
    }
    EXPECT_EQ(shown, Log({"ScreenA", "ScreenB", "ScreenA"}));
    ASSERT_TRUE(FramesUntil([] { return !MenuScreenManager::get_IsScreenOpen(); }, 20));
}

TEST_F(MenuScreens, TheToggleTargetHearsEachChangeOnceAndNeverBeforeItAnswered) {
    auto toggles = [] {
        int count = 0;
        for (const std::string& entry : TakeLog()) count += entry == "toggle";
        return count;
    };
    Find("ScreenA");
    Frames(2);
    EXPECT_EQ(toggles(), 1);  // shown
    ASSERT_TRUE(FramesUntil([&] { return !screens[0]->get_IsBusy(); }, 20));
    Frame();
    MenuScreenManager::CloseScreen();
    ASSERT_TRUE(FramesUntil([] { return !MenuScreenManager::get_IsScreenOpen(); }, 20));
    Frames(5);
    EXPECT_EQ(toggles(), 0);  // closed, but the target has not answered yet
    manager->OnToggleFinished();
    Frames(3);
    EXPECT_EQ(toggles(), 1);  // now the close
    manager->OnToggleFinished();
    Frames(3);
    EXPECT_EQ(toggles(), 0);  // nothing changed since
}

TEST_F(MenuScreens, ReopeningWhileTheLastHidesSendsNoCloseAndNoToggle) {
    Find("ScreenA");
    Frames(2);
    manager->OnToggleFinished();
    ASSERT_TRUE(FramesUntil([&] { return !screens[0]->get_IsBusy(); }, 20));
    Frames(2);
    TakeLog();
    MenuScreenManager::CloseScreen();
    Find("ScreenB");
    ASSERT_TRUE(FramesUntil([&] { return manager->get_ShownPanel() == screens[1]; }, 20));
    Frames(5);
    const Log log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "MenuClosed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "MenuOpened"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "toggle"), 0);
    EXPECT_TRUE(MenuScreenManager::get_IsScreenOpen());
}

TEST_F(MenuScreens, TheRelayFlipsTheBackdropAndAnswersAFrameLater) {
    auto cover = Make("Cover");
    cover->SetActive(false);
    Add<Game::MenuToggleRelay>(toggle)->backdrop = cover;
    Find("ScreenA");
    Frames(3);
    EXPECT_TRUE(cover->get_activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !screens[0]->get_IsBusy(); }, 20));
    Frame();
    MenuScreenManager::CloseScreen();
    ASSERT_TRUE(FramesUntil([] { return !MenuScreenManager::get_IsScreenOpen(); }, 20));
    Frames(4);
    EXPECT_FALSE(cover->get_activeSelf());
    EXPECT_EQ(manager->get_State(), Game::MenuScreenState::None);
}

}  // namespace
}  // namespace gametest
