#pragma once
// The hero's airborne states on a straight spline: the hero with his
// handling and spline tracking, a tracker part-way along the spline, the
// machine with a run state beneath, and frames that drive the top state as
// the hero's tracking does, its pose applied. The tape records the bus
// events the states send.
#include <string>
#include <vector>

#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackGenerator.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {

// Every event the tape hears, and the rebuild requests with their values.
class EventTape : public System::Object {
    SR_CLASS(EventTape, System::Object);

public:
    struct Plan {
        float distance;
        int32_t kind, valueA, valueB;
    };
    std::vector<std::string> events;
    std::vector<Plan> plans;
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events) n += e == name;
        return n;
    }
    void Listen(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) Game::EventBus::AddListener(name, sr::Ref<System::Object>(this));
    }

private:
    SR_METHOD(OnAnyEvent);
    SR_METHOD(OnRebuildTrackAhead);
    void OnAnyEvent(sr::Ref<System::String> name) { events.push_back(name->ToUtf8()); }
    void OnRebuildTrackAhead(sr::Ref<Game::TrackRebuildRequest> request) {
        events.push_back("RebuildTrackAhead");
        plans.push_back({request->distance, request->kind, request->valueA, request->valueB});
    }
};

class HeroMotionTest : TestClassesOf<EventTape>, public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Game::EventBus::ResetTables();
        hero = Make("Hero");
        TagHeroObject(made.back(), "Player");
        handling = Add<Game::CharacterHandling>(hero);
        Game::PlayerCharacter::set_Handling(handling);
        tracking = Add<Game::CharacterSplineTracker>(hero);
        Game::PlayerCharacter::set_SplineTracker(tracking);
        lane = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 200)});
        tracker = sr::New<Game::SplineTracker>(lane, 10.f, 0.f);
        tracker->Activate();
        tracker->RefreshPose();
        pose = tracker->get_Pose();
        tracking->tracker = tracker;
        motion = sr::New<Game::CharacterMotion>();
        machine = sr::New<Game::CharacterMotionStateMachine>(sr::New<Game::RunState>());
        machine->Update();
        tracking->set_StateMachine(machine);
        tape = sr::New<EventTape>();
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        TrackTest::TearDown();
    }
    Game::CharacterMotionContext Context() {
        Game::CharacterMotionContext context;
        context.Tracker = tracker;
        context.Machine = machine;
        context.Motion = motion;
        context.Pose = pose;
        return context;
    }
    // One frame as the hero's tracking runs it: the machine, then the top
    // state's pose, applied; then the frame's end.
    void Step(double seconds = kFrame) {
        Frame(seconds);
        machine->Update();
        if (const auto top = machine->Peek(); top != nullptr) pose = top->GetPose(Context());
        tracker->RefreshPose();
        clock.EndFrame();
    }
    std::string TopName() { return machine->Peek() != nullptr ? machine->Peek()->GetClass()->Name() : "none"; }
    std::string PendingName() {
        return machine->GetPending() != nullptr ? machine->GetPending()->GetClass()->Name() : "none";
    }

    sr::Ref<OrvanEngine::GameObject> hero;
    sr::Ref<Game::CharacterHandling> handling;
    sr::Ref<Game::CharacterSplineTracker> tracking;
    sr::Ref<Game::Spline> lane;
    sr::Ref<Game::SplineTracker> tracker;
    Game::TransformPose pose;
    sr::Ref<Game::CharacterMotion> motion;
    sr::Ref<Game::CharacterMotionStateMachine> machine;
    sr::Ref<EventTape> tape;
};

}  // namespace gametest
