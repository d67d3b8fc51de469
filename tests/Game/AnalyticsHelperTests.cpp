// The analytics manager's helpers and the small flag components: the
// screen's context codes, the cloud-analytics start, a failed assertion in
// the player, the one-time marks reached by send-message, the switch
// without an instance and the hiding of a panel's child behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsHelpers.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/FlagComponents.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest {
namespace {

using Game::AnalyticsContextSetter;
using Game::AnalyticsManager;

// The kind a panel hides, and the companion beside it that hears of it.
class HiddenProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HiddenProbe, OrvanEngine::ScriptBehaviour);
};

class HiddenCompanion : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HiddenCompanion, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, heard) = -1;
    void SetLevel(int32_t level) { heard = level; }
};

using ProbePanel = Game::ChildBehaviourPanel<HiddenProbe, HiddenCompanion, &HiddenCompanion::SetLevel>;

TEST(AnalyticsContext, AScreensCodeDependsOnTheScreenItWasOpenedFrom) {
    struct Case {
        int32_t current;
        int32_t own;
        int32_t next;
    };
    const Case cases[] = {{8, 2, 12},   {34, 2, 12},  {12, 2, 2},   {42, 19, 20}, {20, 19, 19},
                          {40, 17, 18}, {42, 17, 17}, {8, 0, 0},    {19, 6, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(AnalyticsContextSetter::NextCode(c.current, c.own), c.next) << c.current << " " << c.own;
}

class AnalyticsHelperTest : TestClassesOf<HiddenProbe, HiddenCompanion>, public GameFrameTest {};

TEST_F(AnalyticsHelperTest, TheSetterAppliesItsCodeAndTheStarterHandsOverTheProjectAsTheyStart) {
    AnalyticsManager::set_ContextCode(8);
    auto object = Make("StoreScreen");
    Add<AnalyticsContextSetter>(object)->m_Context = 2;
    Add<Game::CloudAnalyticsStarter>(object);
    Frame();
    EXPECT_EQ(AnalyticsManager::get_ContextCode(), 12);
    ASSERT_NE(Game::CloudAnalytics::started.get(), nullptr);
    ASSERT_EQ(Game::CloudAnalytics::started->get_Count(), 1);
    EXPECT_EQ((*Game::CloudAnalytics::started)[0]->ToUtf8(), Game::Names::AnalyticsProjectId);
}

// Re-opened, a screen sets its code again.
TEST_F(AnalyticsHelperTest, AScreenOpenedAgainSetsItsCodeAgain) {
    auto store = Make("StoreScreen");
    Add<AnalyticsContextSetter>(store)->m_Context = 19;
    AnalyticsManager::set_ContextCode(0);
    Frame();
    EXPECT_EQ(AnalyticsManager::get_ContextCode(), 19);
    store->SetActive(false);
    AnalyticsManager::set_ContextCode(12);
    store->SetActive(true);
    EXPECT_EQ(AnalyticsManager::get_ContextCode(), 20);
}

TEST_F(AnalyticsHelperTest, AFailedAssertionInThePlayerLogsItsMessageAsAnError) {
    scriptingtest::LogRecorder log;
    OrvanEngine::Debug::LogError(sr::Str("an error for reference"));
    Game::DebugAssert::IsTrue(true, sr::Str("never"));
    Game::DebugAssert::IsTrue(false, sr::Str("the track has no pieces"));
    Game::DebugAssert::IsNotNull(nullptr, sr::Str("no stats"));
    Game::DebugAssert::IsNotNull(sr::Str("here"), sr::Str("not logged"));
    const auto reference = log.With("an error for reference");
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_TRUE(log.With("never").empty());
    EXPECT_TRUE(log.With("not logged").empty());
    for (const char* message : {"the track has no pieces", "no stats"}) {
        const auto entries = log.With(message);
        ASSERT_EQ(entries.size(), 1u) << message;
        EXPECT_EQ(entries[0].mode, reference[0].mode) << message;
    }
}

TEST_F(AnalyticsHelperTest, EachReportingMarkLogsItsEventOnceAndTheOthersOnlySetTheirBit) {
    auto flags = Add<Game::OnceEventFlags>(Make("Analytics"));
    EXPECT_TRUE(MethodsFoundByName(Game::OnceEventFlags::StaticClass(),
                                   {MessageReceiver("MarkFirst"), MessageReceiver("MarkSecond"),
                                    MessageReceiver("MarkThird"), MessageReceiver("MarkFourth"),
                                    MessageReceiver("MarkFifth"), MessageReceiver("MarkSixth")}));
    for (const char* mark : {"MarkFirst", "MarkFirst", "MarkSecond", "MarkThird", "MarkThird", "MarkFourth",
                             "MarkFifth", "MarkSixth", "MarkSixth"})
        flags->SendMessage(sr::Str(mark));
    EXPECT_EQ(flags->flags, 63);
    std::vector<std::string> logged;
    for (const auto& line : *Game::NativeAnalytics::logged) logged.push_back(line->ToUtf8());
    EXPECT_EQ(logged, (std::vector<std::string>{std::string(Game::Names::OnceEventFirst),
                                                std::string(Game::Names::OnceEventSecond),
                                                std::string(Game::Names::OnceEventThird)}));
}

TEST_F(AnalyticsHelperTest, TheGlobalSwitchIsOnWithoutALiveInstance) {
    EXPECT_TRUE(Game::GlobalSwitch::IsOn());
    auto object = Make("Switch");
    auto global = Add<Game::GlobalSwitch>(object);
    global->isOn = false;
    Game::GlobalSwitch::set_Instance(global);
    EXPECT_FALSE(Game::GlobalSwitch::IsOn());
    OrvanEngine::Object::DestroyImmediate(global);
    EXPECT_TRUE(Game::GlobalSwitch::IsOn());
}

// Behaviours in inactive children are hidden too; the companion beside one
// hears 0, and a behaviour without one is only disabled.
TEST_F(AnalyticsHelperTest, HidingAnObjectDisablesItsChildBehavioursInactiveOnesIncluded) {
    auto panel = Make("Panel");
    auto shown = Make("Shown");
    auto hidden = Make("Hidden");
    shown->get_transform()->SetParent(panel->get_transform(), false);
    hidden->get_transform()->SetParent(panel->get_transform(), false);
    const auto first = Add<HiddenProbe>(shown);
    const auto second = Add<HiddenProbe>(hidden);
    const auto companion = Add<HiddenCompanion>(hidden);
    hidden->SetActive(false);
    ProbePanel::HideChildBehaviours(panel);
    EXPECT_FALSE(first->get_enabled());
    EXPECT_FALSE(second->get_enabled());
    EXPECT_EQ(companion->heard, 0);
    EXPECT_TRUE(companion->get_enabled());

    // Later: after one second, on the panel that owns it.
    const auto runner = Add<HiddenProbe>(Make("Runner"));
    first->set_enabled(true);
    runner->StartCoroutine(ProbePanel::HideChildBehavioursLater(runner, panel));
    Frames(5);  // half a second
    EXPECT_TRUE(first->get_enabled());
    EXPECT_TRUE(FramesUntil([&] { return !first->get_enabled(); }, 20));
    EXPECT_THROW(ProbePanel::HideChildBehaviours(nullptr), sr::ScriptError);
}

}  // namespace
}  // namespace gametest
