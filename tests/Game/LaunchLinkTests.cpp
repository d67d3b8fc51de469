// The menus' small start services: the screen a launch address names, a new
// address asked for once the link was used, the configuration's minimum
// version against the game's own, and the offline screen.
#include <gtest/gtest.h>

#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Online/LaunchLink.h"
#include "Plugins/Bridge/LaunchUrl.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Box.h"

namespace {

using Game::LaunchLink;
using Game::UpdateCheck;

class LaunchLinkTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pluginsForgetLaunchUrlForTesting();
    }
    void TearDown() override {
        pluginsForgetLaunchUrlForTesting();
        GameTest::TearDown();
    }
    static std::string Target(const char* url, bool* found) {
        auto link = sr::New<LaunchLink>();
        link->url = url != nullptr ? sr::Str(url) : nullptr;
        sr::Ref<System::String> target;
        *found = link->TryGetTarget(target);
        return target->ToUtf8();
    }
};

TEST_F(LaunchLinkTest, TheTargetIsTheTextAfterTheFirstMarker) {
    struct Case {
        const char* url;
        bool found;
        const char* target;
    };
    const Case cases[] = {
        {"runner://open/LaunchLinkMarkerStoreScreen", true, "StoreScreen"},
        {"xLaunchLinkMarkerALaunchLinkMarkerB", true, "ALaunchLinkMarkerB"},
        {"LaunchLinkMarker", false, ""},  // no longer than the marker
        {"runner://open/StoreScreen", false, ""},
        {"", false, ""},
        {nullptr, false, ""},
    };
    for (const Case& c : cases) {
        bool found = true;
        EXPECT_EQ(Target(c.url, &found), c.target) << (c.url ? c.url : "null");
        EXPECT_EQ(found, c.found) << (c.url ? c.url : "null");
    }
}

TEST_F(LaunchLinkTest, AUsedLinkAsksTheNativeSideAgain) {
    storeLaunchUrl("runner://open/LaunchLinkMarkerMap");
    const sr::Ref<LaunchLink> first = LaunchLink::GetCurrent();
    ASSERT_FALSE(first->IsEmpty());
    EXPECT_EQ(LaunchLink::GetCurrent().get(), first.get());  // not yet used: the same link
    first->consumed = true;
    const sr::Ref<LaunchLink> next = LaunchLink::GetCurrent();
    EXPECT_NE(next.get(), first.get());
    EXPECT_TRUE(next->IsEmpty());  // the address was handed out once
    storeLaunchUrl("runner://open/LaunchLinkMarkerStore");
    EXPECT_EQ(LaunchLink::GetCurrent()->url->ToUtf8(), "runner://open/LaunchLinkMarkerStore");
}

TEST_F(LaunchLinkTest, AnUpdateIsRequiredOnlyForAHigherMinimumVersion) {
    EXPECT_FALSE(UpdateCheck::IsUpdateRequired());  // no configuration
    struct Case {
        const char* entries;
        bool required;
    };
    const Case cases[] = {
        {"MinimumVersionKey = 2.5.0\n", false},  // the game's own version
        {"MinimumVersionKey = 2.5.1\n", true},
        {"MinimumVersionKey = 3.0.0\n", true},
        {"MinimumVersionKey = 2.4.9\n", false},
        {"MinimumVersionKey = 3.0\n", false},  // fewer than three numbers
        {"OtherKey = 9.9.9\n", false},
    };
    for (const Case& c : cases) {
        Game::GameConfig::PrimarySections =
            Game::ConfigParser::Parse(sr::Str(std::string("section = UpdateSection\n{\n") + c.entries + "}\n"));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
        EXPECT_EQ(UpdateCheck::IsUpdateRequired(), c.required) << c.entries;
    }
    EXPECT_TRUE(gametest::MethodsFoundByName(Game::OfflineScreenButton::StaticClass(),
                                             {gametest::MessageReceiver("OnClick")}));
}

}  // namespace

namespace gametest {
namespace {
namespace launchopener {

class LaunchLinkOpenerTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        pluginsForgetLaunchUrlForTesting();
        LaunchLink::current = nullptr;
    }
    void TearDown() override {
        pluginsForgetLaunchUrlForTesting();
        LaunchLink::current = nullptr;
        PromptTest::TearDown();
    }
};

TEST_F(LaunchLinkOpenerTest, TheSettledMenusOpenTheLinkedScreenOnce) {
    MakeMenus();
    const auto store = Screen("StoreScreen");
    Add<Game::LaunchLinkScreenOpener>(Make("Opener"));
    Frame();
    storeLaunchUrl("runner://open/LaunchLinkMarkerStoreScreen");
    const auto settle = [](Game::GameFlowState state) {
        Game::EventBus::Send<Game::Events::GameFlowStateSettled>(state);
    };
    settle(Game::GameFlowState::Playing);  // not the menus: the link waits
    Frames(3);
    EXPECT_FALSE(store->get_activeSelf());
    EXPECT_FALSE(LaunchLink::current != nullptr && LaunchLink::current->consumed);
    settle(Game::GameFlowState::Menu);
    Frames(10);
    EXPECT_TRUE(store->get_activeSelf());
    ASSERT_NE(LaunchLink::current, nullptr);
    EXPECT_TRUE(LaunchLink::current->consumed);
    EXPECT_TRUE(MethodsFoundByName(Game::LaunchLinkScreenOpener::StaticClass(), {BusHandler("GameFlowStateSettled")}));
}

}  // namespace launchopener
}  // namespace
}  // namespace gametest
