// WaitForInstance yielded from a component's own coroutine, over frames.
#include "ScriptAPI/Object.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

// Waits for ManagerB and notes that it got through.
class ManagerWaiter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ManagerWaiter, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, through) = false;
    void Begin() { StartCoroutine(Wait()); }

private:
    // Steps the wait as its own part, yielding what it yields.
    sr::Coro Wait() {
        sr::Coro wait = ManagerB::WaitForInstance();
        while (wait.MoveNext()) co_yield wait.Current();
        through = true;
    }
};

class SingletonWait : TestClassesOf<ManagerWaiter>, public GameFrameTest {};

TEST_F(SingletonWait, TheWaitEndsWithoutAFrameForALiveInstanceAndWaitsAgainForADestroyedOne) {
    sr::Ref<ManagerWaiter> early = Add<ManagerWaiter>(Make("early"));
    early->Begin();
    Frames(2);
    EXPECT_FALSE(early->through);
    sr::Ref<ManagerB> manager = Add<ManagerB>(Make("manager"));
    Frame();
    EXPECT_TRUE(early->through);  // the first frame after it woke

    sr::Ref<ManagerWaiter> late = Add<ManagerWaiter>(Make("late"));
    late->Begin();
    EXPECT_TRUE(late->through);  // at once

    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(manager));
    ASSERT_TRUE(ManagerB::get_Instance() == nullptr);
    ASSERT_NE(ManagerB::get_Instance().get(), nullptr);  // still recorded
    sr::Ref<ManagerWaiter> after = Add<ManagerWaiter>(Make("after"));
    after->Begin();
    Frames(2);
    EXPECT_FALSE(after->through);
    Add<ManagerB>(Make("replacement"));
    Frame();
    EXPECT_TRUE(after->through);
}

}  // namespace
}  // namespace gametest
