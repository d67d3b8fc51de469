// Delayed calls: due times on the time manager's clock, the passes their
// flags allow, repetition, cancellation and objects that go away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Support/TestPlayerLoop.h"

namespace {

// The blocks every allocator has made so far.
uint64_t AllocationsMade() {
    MemoryManager& manager = GetMemoryManager();
    uint64_t n = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        if (const BaseAllocator* allocator = manager.GetAllocator(i)) n += allocator->GetAllocationsMade();
    return n;
}

// A call that schedules its next step from inside itself, as a coroutine
// does: due at once, so at the next pass.
struct Stepper {
    DelayedCallManager* calls;
    char name;
    std::vector<char>* ran;
};
void RunStep(Object* owner, void* data) {
    auto* s = static_cast<Stepper*>(data);
    s->ran->push_back(s->name);
    s->calls->CallDelayed(&RunStep, owner, s, nullptr, kDelayedCallFrame, 0.0f, 0.0f);
}
void RunOnce(Object*, void* data) {
    auto* s = static_cast<Stepper*>(data);
    s->ran->push_back(s->name);
}

// A manager of its own on the start-up's clock (slot 7), and an object the
// calls belong to.
class DelayedCallTest : public ::testing::Test {
public:
    void SetUp() override {
        m_Time = CoreTest::GetTestTimeManager();
        ASSERT_NE(m_Time, nullptr);
        m_SavedNow = m_Time->now;
        m_SavedFrame = m_Time->frame;
        m_Time->now = 100.0;
        m_Time->frame = 50;
        m_Calls = static_cast<DelayedCallManager*>(Object::CreateByClassID(kClassDelayedCallManager));
        m_Owner = Object::CreateByClassID(kClassMaterial);
        ASSERT_NE(m_Calls, nullptr);
    }
    void TearDown() override {
        DestroySingleObject(m_Calls);
        DestroySingleObject(Object::FindLoadedObject(OwnerID()));
        m_Time->now = m_SavedNow;
        m_Time->frame = m_SavedFrame;
    }
    int OwnerID() const { return m_Owner ? m_Owner->GetInstanceID() : 0; }

    struct Record {
        DelayedCallTest* test;
        std::string name;
        int cleanups = 0;
    };
    static void Note(Object*, void* data) {
        auto* record = static_cast<Record*>(data);
        record->test->ran.push_back(record->name + "@" + record->test->label);
    }
    static void Clean(void* data) { ++static_cast<Record*>(data)->cleanups; }

    void Call(Record& record, int flags, float delay, float rate = 0.0f) {
        m_Calls->CallDelayed(&Note, m_Owner, &record, &Clean, flags, delay, rate);
    }

    // One frame of passes, named "<frame>.<pass>".
    void Frame() {
        ++m_Time->frame;
        for (const auto& [mask, name] : kPasses) Pass(mask, name);
    }
    void Pass(int mask, const char* name) {
        label = std::to_string(m_Time->frame) + "." + name;
        m_Calls->Update(mask);
    }

    static constexpr std::pair<int, const char*> kPasses[] = {
        {kDelayedCallFrameStart, "start"}, {kDelayedCallFixedStep, "fixed"}, {kDelayedCallFrame, "update"},
        {kDelayedCallFrame, "late"},       {kDelayedCallEndOfFrame, "end"}};

    CoreTest::TimeManager* m_Time = nullptr;
    double m_SavedNow = 0;
    int m_SavedFrame = 0;
    DelayedCallManager* m_Calls = nullptr;
    Object* m_Owner = nullptr;
    std::vector<std::string> ran;
    std::string label;
};

TEST_F(DelayedCallTest, CallsRunInThePassesTheirFlagsAllow) {
    struct Case {
        int flags;
        const char* runsIn;
    };
    // Each call is inserted during the first frame pass of frame 51.
    const Case cases[] = {
        {10, "52.update"},  // not this frame: the next frame's first frame pass
        {2, "51.late"},     // the second frame pass of the same frame
        {7, "51.late"},     // a script's first Start
        {32, "51.end"},
        {4, "52.start"},
        {1, "52.fixed"},
        {16, "52.level"},   // only after a level load
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ran.clear();
        m_Time->frame = 50;
        Record call{this, "call"};
        struct Inserter {
            DelayedCallTest* test;
            Record* call;
            int flags;
        } inserter{this, &call, c.flags};
        m_Calls->CallDelayed(
            [](Object*, void* data) {
                auto* i = static_cast<Inserter*>(data);
                i->test->Call(*i->call, i->flags, 0.0f);
            },
            m_Owner, &inserter, nullptr, kDelayedCallFrame, 0.0f, 0.0f);
        Frame();
        Frame();
        Pass(kDelayedCallAfterLevelLoad, "level");
        EXPECT_EQ(ran, std::vector<std::string>{std::string("call@") + c.runsIn});
        EXPECT_EQ(call.cleanups, 1);
        EXPECT_EQ(m_Calls->GetCallCount(), 0u);
    }
}

TEST_F(DelayedCallTest, DueTimesOrderTheCalls) {
    Record late{this, "late"}, first{this, "first"}, second{this, "second"}, soon{this, "soon"};
    Call(late, kDelayedCallFrame, 2.0f);
    Call(first, kDelayedCallFrame, 1.0f);
    Call(second, kDelayedCallFrame, 1.0f);
    Call(soon, kDelayedCallFrame, 0.5f);
    Pass(kDelayedCallFrame, "a");
    EXPECT_TRUE(ran.empty());
    m_Time->now = 101.0;
    Pass(kDelayedCallEndOfFrame, "b");  // a mask no call matches leaves them all
    EXPECT_EQ(m_Calls->GetCallCount(), 4u);
    Pass(kDelayedCallFrame, "c");
    EXPECT_EQ(ran, (std::vector<std::string>{"soon@50.c", "first@50.c", "second@50.c"}));
    m_Time->now = 102.0;
    Pass(kDelayedCallFrame, "d");
    EXPECT_EQ(ran.back(), "late@50.d");
}

TEST_F(DelayedCallTest, ARepeatedCallCatchesUpOncePerPass) {
    Record repeated{this, "tick"};
    Call(repeated, kDelayedCallFrame, 0.5f, 1.0f);  // due 100.5, 101.5, ...
    m_Time->now = 103.0;                           // 2.5 s behind
    for (const char* name : {"1", "2", "3", "4"}) Pass(kDelayedCallFrame, name);
    EXPECT_EQ(ran, (std::vector<std::string>{"tick@50.1", "tick@50.2", "tick@50.3"}));
    EXPECT_EQ(repeated.cleanups, 0);

    // A negative rate is due again at every pass that allows it.
    ran.clear();
    Record polled{this, "poll"};
    Call(polled, kDelayedCallFrame, 0.0f, -1.0f);
    for (const char* name : {"5", "6"}) Pass(kDelayedCallFrame, name);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "poll@50.5"), 1);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "poll@50.6"), 1);
    m_Calls->CancelDelayedCallsAny(OwnerID(), &Note, nullptr);
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
    EXPECT_EQ(repeated.cleanups, 1);
    EXPECT_EQ(polled.cleanups, 1);
}

// Steps beside a call due at the same time: each pass runs every step
// once, in the order they were scheduled, and once the first pass is over
// the passes make no block (the records taken out are used again).
TEST_F(DelayedCallTest, StepsScheduledFromTheirOwnCallKeepTheirOrderAndAllocateNothing) {
    std::vector<char> ran;
    ran.reserve(64);
    Stepper a{m_Calls, 'a', &ran}, b{m_Calls, 'b', &ran}, once{m_Calls, 'c', &ran};
    m_Calls->CallDelayed(&RunStep, m_Owner, &a, nullptr, kDelayedCallFrame, 0.0f, 0.0f);
    m_Calls->CallDelayed(&RunStep, m_Owner, &b, nullptr, kDelayedCallFrame, 0.0f, 0.0f);
    m_Calls->CallDelayed(&RunOnce, m_Owner, &once, nullptr, kDelayedCallFrame, 0.0f, 0.0f);
    Pass(kDelayedCallFrame, "1");
    EXPECT_EQ(std::string(ran.begin(), ran.end()), "abc");
    const uint64_t made = AllocationsMade();
    for (const char* name : {"2", "3", "4", "5"}) Pass(kDelayedCallFrame, name);
    EXPECT_EQ(AllocationsMade(), made);
    EXPECT_EQ(std::string(ran.begin(), ran.end()), "abcabababab");
    EXPECT_EQ(m_Calls->GetCallCount(), 2u);
    // A call due later still waits behind them, and one due earlier runs first.
    Stepper late{m_Calls, 'l', &ran}, early{m_Calls, 'e', &ran};
    m_Calls->CallDelayed(&RunOnce, m_Owner, &late, nullptr, kDelayedCallFrame, 1.0f, 0.0f);
    m_Calls->CallDelayed(&RunOnce, m_Owner, &early, nullptr, kDelayedCallFrame, -3.0f, 0.0f);
    ran.clear();
    Pass(kDelayedCallFrame, "6");
    m_Time->now = 101.0;
    Pass(kDelayedCallFrame, "7");
    EXPECT_EQ(std::string(ran.begin(), ran.end()), "eababl");
    m_Calls->ClearAll();
}

TEST_F(DelayedCallTest, CallsOfAnObjectThatIsGoneAreDroppedAndCleanedUp) {
    Record call{this, "call"};
    Call(call, kDelayedCallFrame, 1.0f, 1.0f);
    DestroySingleObject(m_Owner);
    m_Owner = nullptr;
    m_Time->now = 105.0;
    Pass(kDelayedCallFrame, "a");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(call.cleanups, 1);
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, CancellingTheNextCallFromACallbackIsSafe) {
    Record next{this, "next"};
    struct Canceller {
        DelayedCallTest* test;
        Record* next;
    } canceller{this, &next};
    m_Calls->CallDelayed(
        [](Object* owner, void* data) {
            auto* c = static_cast<Canceller*>(data);
            c->test->m_Calls->CancelDelayedCalls(owner->GetInstanceID(), &Note, nullptr, nullptr);
        },
        m_Owner, &canceller, nullptr, kDelayedCallFrame, 0.1f, 0.0f);
    Call(next, kDelayedCallFrame, 0.2f);
    m_Time->now = 101.0;
    Pass(kDelayedCallFrame, "a");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(next.cleanups, 1);
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, APassRunsItsCallsHoweverTheListChangedBefore) {
    // A pass whose mode no listed call has returns at once: every way in and
    // out of the list (a kept node, a repetition, a cancel, a clear) keeps
    // the calls of each mode counted.
    Record once{this, "once"}, again{this, "again"}, repeat{this, "repeat"}, gone{this, "gone"},
        after{this, "after"};
    Call(once, kDelayedCallFixedStep, 0.0f);
    Pass(kDelayedCallFrame, "update");
    Pass(kDelayedCallFixedStep, "fixed1");  // its node is kept for the next insertion
    Call(again, kDelayedCallFixedStep, 0.0f);
    Call(repeat, kDelayedCallFixedStep | kDelayedCallEndOfFrame, 0.0f, -1.0f);
    Call(gone, kDelayedCallFixedStep, 0.0f);
    m_Calls->CancelDelayedCalls(
        OwnerID(), &Note, [](void* userData, void* predicateData) { return userData == predicateData; }, &gone);
    Pass(kDelayedCallFixedStep, "fixed2");
    Pass(kDelayedCallEndOfFrame, "end");
    Pass(kDelayedCallFrame, "update");
    m_Calls->ClearAll();
    Pass(kDelayedCallFixedStep, "fixed3");
    Call(after, kDelayedCallFixedStep, 0.0f);
    Pass(kDelayedCallFixedStep, "fixed4");
    const std::vector<std::string> expected = {"once@50.fixed1", "again@50.fixed2", "repeat@50.fixed2",
                                               "repeat@50.end", "after@50.fixed4"};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, CancelByPredicateAndClearAll) {
    Record a{this, "a"}, b{this, "b"}, c{this, "c"};
    Call(a, kDelayedCallFrame, 5.0f);
    Call(b, kDelayedCallFrame, 5.0f);
    Call(c, kDelayedCallFrame, 5.0f);
    m_Calls->CancelDelayedCalls(
        OwnerID(), &Note, [](void* userData, void* predicateData) { return userData == predicateData; }, &b);
    EXPECT_EQ(b.cleanups, 1);
    EXPECT_EQ(m_Calls->GetCallCount(), 2u);
    m_Calls->CancelDelayedCalls(OwnerID() - 2, &Note, nullptr, nullptr);  // another object's
    EXPECT_EQ(m_Calls->GetCallCount(), 2u);
    m_Calls->ClearAll();
    EXPECT_EQ(a.cleanups + c.cleanups, 2);
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);

    // The manager's destruction cleans up what is left.
    Call(a, kDelayedCallFrame, 5.0f);
    DestroySingleObject(m_Calls);
    m_Calls = nullptr;
    EXPECT_EQ(a.cleanups, 2);
}

TEST(DelayedCallsInThePlayerLoop, TheTestLoopRunsThePassesOfTheTableManager) {
    DelayedCallManager* calls = GetDelayedCallManager();
    ASSERT_NE(calls, nullptr);
    Object* owner = Object::CreateByClassID(kClassMaterial);
    std::vector<int> order;
    struct Entry {
        std::vector<int>* order;
        int flags;
    };
    Entry entries[] = {{&order, 32}, {&order, 1}, {&order, 2}, {&order, 4}, {&order, 16}};
    for (Entry& e : entries)
        calls->CallDelayed([](Object*, void* d) { auto* e = static_cast<Entry*>(d); e->order->push_back(e->flags); },
                           owner, &e, nullptr, e.flags, 0.0f, 0.0f);
    CoreTest::RunTestPlayerLoopFrame();
    EXPECT_EQ(order, (std::vector<int>{4, 1, 2, 32}));
    CoreTest::RunTestLevelLoadedPass();
    EXPECT_EQ(order.back(), 16);
    DestroySingleObject(owner);
}

}  // namespace
