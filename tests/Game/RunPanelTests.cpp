// The panels around the run over frames: the resume countdown's numbers on
// real time while the run's time stands still, its re-arming request, the
// pause panel's resume button, and the revive offer's decision time.
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/Panels/PanelNames.h"
#include "Game/HUD/Panels/PanelRunReport.h"
#include "Game/HUD/Panels/ResumeCountdown.h"
#include "Game/HUD/Panels/ReviveOfferPanel.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Box.h"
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
    SR_NONSERIALIZED_FIELD(int32_t, declines) = 0;
    SR_NONSERIALIZED_FIELD(float, declinedAt) = 0;

    SR_METHOD(OnCountdownFinished);
    SR_METHOD(OnResumeRequested);
    SR_METHOD(Trigger);
    SR_METHOD(OnReviveDeclined);
    void OnReviveDeclined() {
        if (declines++ == 0) declinedAt = OrvanEngine::Time::get_realtimeSinceStartup();
    }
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

    // A halted run and a revive offer whose options the revive allows: paid,
    // and video when asked; its decision time starts a frame after it wakes.
    void StartOffer(bool video, bool free = false, int32_t autoDecline = -1) {
        if (probe.get() == nullptr) {
            StartHalted();
            Game::EventBus::AddListener(Game::Names::ReviveDeclined, probe);
        }
        probe->declines = 0;
        if (offer.get() != nullptr) OrvanEngine::Object::DestroyImmediate(offer->get_gameObject());
        Game::ReviveOffer::paidAnswer = true;
        Game::ReviveOffer::videoAnswer = video;
        Game::ReviveOffer::freeRevives = free ? 1 : 0;
        const auto object = Make("Revive");
        object->SetActive(false);
        offer = Add<Game::ReviveOfferPanel>(object);
        offer->autoDecline = autoDecline;
        offer->freeOption = Make("Free");
        offer->paidOption = Make("Paid");
        offer->videoOption = Make("Video");
        object->SetActive(true);
        offeredAt = OrvanEngine::Time::get_realtimeSinceStartup();
        Frame();
    }

    sr::Ref<Game::ReviveOfferPanel> offer;
    float offeredAt = 0;
};

TEST_F(RunPanelTest, ThePanelsNamedHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(ResumeCountdown::StaticClass(), {BusHandler(std::string(PanelNames::ResumeRequested))}));
    EXPECT_TRUE(MethodsFoundByName(Game::RunResumeRelay::StaticClass(), {MessageReceiver("ResumeRun")}));
    EXPECT_TRUE(MethodsFoundByName(
        Game::ReviveOfferPanel::StaticClass(),
        {BusHandler("RunStarted"), BusHandler("ReviveOfferToggle"), BusHandler("ReviveDeclined"),
         BusHandler("ReviveTaken"), BusHandler("AdStarted"), BusHandler("AdFinished"), MessageReceiver("Decline")}));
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

TEST_F(RunPanelTest, TheOfferDeclinesItselfAfterItsDecisionTimeOnRealTime) {
    struct Case {
        bool video, free;
        float seconds;
        bool paidShown, videoShown;
    };
    for (const Case c : {Case{false, false, 3.f, true, false}, Case{true, false, 5.f, true, true},
                         Case{true, true, 3.f, false, false}}) {
        SCOPED_TRACE(std::to_string(c.video) + std::to_string(c.free));
        StartOffer(c.video, c.free);
        EXPECT_EQ(offer->paidOption->get_activeSelf(), c.paidShown);
        EXPECT_EQ(offer->videoOption->get_activeSelf(), c.videoShown);
        EXPECT_EQ(offer->freeOption->get_activeSelf(), c.free);
        EXPECT_FLOAT_EQ(Game::ReviveOfferPanel::GetOfferDuration(), c.seconds);
        ASSERT_TRUE(FramesUntil([&] { return probe->declines > 0; }, 80));
        EXPECT_NEAR(probe->declinedAt - offeredAt, c.seconds + 0.1f, 0.15f);
        Frames(5);
        EXPECT_EQ(probe->declines, 1);  // closed by its own handler
        EXPECT_FALSE(offer->paidOption->get_activeSelf());
    }
}

TEST_F(RunPanelTest, AnOfferThatNeverRunsOutAndOneFrozenByAnAdvert) {
    StartOffer(false, false, 0);
    Frames(60);
    EXPECT_EQ(probe->declines, 0);
    EXPECT_EQ(Game::ReviveOfferPanel::GetTimeLeft(), 0.f);

    StartOffer(false);
    Frames(10);
    Game::EventBus::Send(Game::PanelNames::AdStarted);
    Frames(20);
    EXPECT_NEAR(Game::ReviveOfferPanel::GetTimeLeft(), 2.f, 0.15f);
    Game::EventBus::Send(Game::PanelNames::AdFinished);
    ASSERT_TRUE(FramesUntil([&] { return probe->declines > 0; }, 40));
    EXPECT_NEAR(probe->declinedAt - offeredAt, 5.1f, 0.15f);
}

TEST_F(RunPanelTest, AToggleOffHidesTheOptionsAndArmsTheOfferForTheRevive) {
    StartOffer(true);
    Game::EventBus::SendWithArgument(Game::PanelNames::ReviveOfferToggle, sr::Box(false));
    EXPECT_FALSE(offer->videoOption->get_activeSelf());
    Frames(70);
    EXPECT_EQ(probe->declines, 0);  // hidden: the time stands
    Game::EventBus::SendWithArgument(Game::PanelNames::ReviveOfferToggle, sr::Box(true));
    EXPECT_TRUE(offer->videoOption->get_activeSelf());
    EXPECT_FLOAT_EQ(Game::ReviveOfferPanel::GetTimeLeft(), 5.f);
    Game::EventBus::SendWithArgument(Game::PanelNames::ReviveOfferToggle, sr::Box(false));
    Game::EventBus::SendWithArgument(Game::Names::ReviveTaken, sr::Box(true));
    Game::EventBus::SendWithArgument(Game::PanelNames::ReviveOfferToggle, sr::Box(true));  // closed: no new offer
    EXPECT_FALSE(offer->videoOption->get_activeSelf());
}

}  // namespace
}  // namespace gametest::runpanels
