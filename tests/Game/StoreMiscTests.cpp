// Routines run side by side by the coroutine group: it ends once every
// routine it tracks has, at once for none, and passes over empty entries.
#include <vector>

#include "Game/Settings/TimeScaleControl.h"
#include "Game/Track/CoroutineGroup.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {

using Game::CoroutineGroup;

// Counts down the frames, then counts itself finished.
sr::Coro CountDown(int frames, int* finished) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    ++*finished;
}

class CoroutineGroupTest : public GameFrameTest {
protected:
    // Any component serves as the owner.
    sr::Ref<OrvanEngine::ScriptBehaviour> Owner() { return Add<Game::TimeScaleControl>(Make("Owner")); }
    // Frames until the group's routine has ended (it then counts one).
    int FramesToEnd(const sr::Ref<OrvanEngine::ScriptBehaviour>& owner, std::vector<sr::Coro> routines) {
        int ended = 0;
        auto watch = [](sr::Ref<OrvanEngine::Coroutine> group, int* done) -> sr::Coro {
            co_yield group;
            ++*done;
        };
        owner->StartCoroutine(watch(CoroutineGroup::StartAll(owner, std::move(routines)), &ended));
        int frames = 0;
        while (ended == 0 && frames < 20) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(CoroutineGroupTest, TheGroupEndsOnceEveryRoutineHasAndSkipsEmptyEntries) {
    const auto owner = Owner();
    int finished = 0;
    std::vector<sr::Coro> routines;
    routines.push_back(CountDown(2, &finished));
    routines.emplace_back();  // empty
    routines.push_back(CountDown(5, &finished));
    const int withRoutines = FramesToEnd(owner, std::move(routines));
    EXPECT_EQ(finished, 2);
    const int withNone = FramesToEnd(owner, {});
    EXPECT_LT(withNone, withRoutines);
    EXPECT_GE(withRoutines, 5);
    EXPECT_LE(withNone, 1);
}

}  // namespace
}  // namespace gametest
