// The panels around the run over frames: the resume countdown's numbers on
// real time while the run's time stands still, its re-arming request, and
// the pause panel's resume button.
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/Panels/PanelNames.h"
#include "Game/HUD/Panels/PanelRunReport.h"
#include "Game/HUD/Panels/ResumeCountdown.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::runpanels {
namespace {

using Game::ResumeCountdown;
namespace PanelNames = Game::PanelNames;

// Counts what the panels send: the countdown's end and its triggers.
class RunPanelProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunPanelProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, finished) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, finishedInState) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, triggers) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, resumeRequests) = 0;

    SR_METHOD(OnCountdownFinished);
    SR_METHOD(OnResumeRequested);
    SR_METHOD(Trigger);
    void OnCountdownFinished() {
        ++finished;
        finishedInState = static_cast<int32_t>(Game::GameFlowManager::get_CurrentState());
    }
    void OnResumeRequested() { ++resumeRequests; }
    void Trigger() { ++triggers; }
};

class RunPanelTest : TestClassesOf<RunPanelProbe>, public GameFlowTest {
protected:
    // A halted run with its time stopped, the real-time clock, and a
    // countdown whose root holds the number's label.
    void StartHalted() {
        Start();
        Add<Game::UnscaledTime>(Make("Clock"));
        Manager::SetState(State::Playing);
        Manager::SetState(State::Paused);
        OrvanEngine::Time::set_timeScale(0.f);
        const auto object = Make("Countdown");
        root = Make("CountdownRoot");
        root->get_transform()->set_parent(object->get_transform());
        label = Add<Panelkit::UILabel>(root);
        probe = Add<RunPanelProbe>(object);
        Game::EventBus::AddListener(PanelNames::CountdownFinished, probe);
        countdown = Add<ResumeCountdown>(object);
        countdown->root = root;
        root->SetActive(false);
        Frames(2);
    }
    std::string Shown() const {
        const auto text = label->get_text();
        return text.get() != nullptr ? text->ToUtf8() : std::string();
    }
    // The label's text at each change until the countdown ends (at most 60
    // frames), with the real time of each change and of the end.
    std::vector<std::string> Numbers() {
        std::vector<std::string> seen;
        changedAt.clear();
        const int32_t before = probe->finished;
        for (int i = 0; i < 60 && probe->finished == before; ++i) {
            Frame();
            if (probe->finished != before) {
                changedAt.push_back(OrvanEngine::Time::get_realtimeSinceStartup());
            } else if (seen.empty() || seen.back() != Shown()) {
                seen.push_back(Shown());
                changedAt.push_back(OrvanEngine::Time::get_realtimeSinceStartup());
            }
        }
        return seen;
    }

    sr::Ref<OrvanEngine::GameObject> root;
    sr::Ref<Panelkit::UILabel> label;
    sr::Ref<RunPanelProbe> probe;
    sr::Ref<ResumeCountdown> countdown;
    std::vector<float> changedAt;
};

TEST_F(RunPanelTest, ThePanelsNamedHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(ResumeCountdown::StaticClass(), {BusHandler(std::string(PanelNames::ResumeRequested))}));
    EXPECT_TRUE(MethodsFoundByName(Game::RunResumeRelay::StaticClass(), {MessageReceiver("ResumeRun")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PanelRunReport::StaticClass(),
                                   {BusHandler(std::string(PanelNames::ResumeRequested)),
                                    BusHandler(std::string(PanelNames::CountdownFinished)),
                                    BusHandler(std::string(PanelNames::ReviveOfferToggle)),
                                    BusHandler(std::string(Game::Names::ReviveDeclined))}));
}

TEST_F(RunPanelTest, AResumeCountsThreeTwoOneASecondEachOnRealTimeThenPlaysOn) {
    StartHalted();
    Game::EventBus::Send(PanelNames::ResumeRequested);
    EXPECT_TRUE(root->get_activeSelf());
    EXPECT_FALSE(countdown->get_Ready());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"3", "2", "1"}));
    // Each number stands one second; the run goes on a second after the 1.
    ASSERT_EQ(changedAt.size(), 4u);
    for (size_t i = 1; i < changedAt.size(); ++i) EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 1.0f, 0.15f) << i;
    EXPECT_EQ(probe->finished, 1);
    EXPECT_EQ(probe->finishedInState, 2);
    EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
    EXPECT_EQ(probe->triggers, 3);  // once for each number shown
    EXPECT_FALSE(root->get_activeSelf());
    Frames(20);
    EXPECT_EQ(probe->finished, 1);
}

TEST_F(RunPanelTest, ASecondRequestOnlyReArmsAndAThirdCountsAnew) {
    StartHalted();
    Game::EventBus::Send(PanelNames::ResumeRequested);
    Frames(15);
    Game::EventBus::Send(PanelNames::ResumeRequested);  // while counting: re-arms only
    EXPECT_TRUE(countdown->get_Ready());
    EXPECT_EQ(Shown(), "2");
    ASSERT_TRUE(FramesUntil([&] { return probe->finished == 1; }, 20));
    Manager::SetState(State::Paused);
    Game::EventBus::Send(PanelNames::ResumeRequested);  // a new countdown
    EXPECT_FALSE(countdown->get_Ready());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(probe->finished, 2);
}

TEST_F(RunPanelTest, AMissingLabelIsLookedUpAgainAtEachCountdownsStart) {
    StartHalted();
    countdown->countLabel = nullptr;
    Game::EventBus::Send(PanelNames::ResumeRequested);
    EXPECT_FALSE(countdown->IsReady());  // found one frame after the request
    Frame();
    EXPECT_EQ(countdown->countLabel.get(), label.get());
    EXPECT_EQ(Shown(), "3");
}

TEST_F(RunPanelTest, TheResumeButtonAsksOnlyAHaltedRunToGoOn) {
    StartHalted();
    Game::EventBus::AddListener(PanelNames::ResumeRequested, probe);
    auto relay = Add<Game::RunResumeRelay>(Make("ResumeButton"));
    relay->ResumeRun();
    EXPECT_EQ(probe->resumeRequests, 1);
    ASSERT_TRUE(FramesUntil([&] { return probe->finished == 1; }, 40));
    relay->ResumeRun();  // playing: nothing
    EXPECT_EQ(probe->resumeRequests, 1);
}

}  // namespace
}  // namespace gametest::runpanels
