#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "TestSupport.h"

using srtest::Collect;
using srtest::Tracked;

namespace {

class Heap : public ::testing::Test {
protected:
    void SetUp() override {
        srtest::SupportImage();
        Collect();
        Tracked::destroyed = 0;
    }
};

TEST_F(Heap, AnUnreferencedObjectLivesUntilTheNextSafePoint) {
    Tracked* raw = nullptr;
    {
        sr::Ref<Tracked> t = sr::New<Tracked>();
        raw = t.get();
        EXPECT_EQ(raw->GetRefCount(), 1u);
    }
    EXPECT_EQ(raw->GetRefCount(), 0u);
    EXPECT_EQ(Tracked::destroyed, 0);
    EXPECT_EQ(raw->GetClass(), Tracked::StaticClass());  // still readable
    EXPECT_EQ(sr::RunDeferredDestruction(), 1u);
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(Heap, AReferenceTakenBeforeTheSafePointKeepsTheObject) {
    Tracked* raw = sr::New<Tracked>().get();
    sr::Ref<Tracked> again(raw);
    Collect();
    EXPECT_EQ(Tracked::destroyed, 0);
    again = nullptr;
    Collect();
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(Heap, EngineAllocationsWithoutAReferenceAreCollected) {
    size_t live = sr::LiveObjectCount();
    System::Object* raw = sr::ObjectNew(Tracked::StaticClass());
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(sr::LiveObjectCount(), live + 1);
    EXPECT_EQ(raw->GetRefCount(), 0u);
    Collect();
    EXPECT_EQ(Tracked::destroyed, 1);
    EXPECT_EQ(sr::LiveObjectCount(), live);
    EXPECT_EQ(sr::ObjectNew(nullptr), nullptr);
    EXPECT_EQ(sr::ObjectNew(System::String::StaticClass()), nullptr);  // not made by allocation alone
}

TEST_F(Heap, DestroyingAChainFreesItAllInOneSafePoint) {
    {
        sr::Ref<Tracked> head = sr::New<Tracked>();
        sr::Ref<Tracked> middle = sr::New<Tracked>();
        middle->next = sr::New<Tracked>();
        head->next = middle;
    }
    EXPECT_EQ(sr::RunDeferredDestruction(), 3u);
    EXPECT_EQ(Tracked::destroyed, 3);
}

TEST_F(Heap, ACycleIsNeverFreedEarly) {
    Tracked* a;
    {
        sr::Ref<Tracked> x = sr::New<Tracked>();
        x->next = x;  // a cycle: counts alone never free it
        a = x.get();
    }
    Collect();
    EXPECT_EQ(Tracked::destroyed, 0);
    a->next = nullptr;  // broken by hand
    Collect();
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(Heap, TheSafePointRunsOnlyOnTheMainThreadOutsideScriptScopes) {
    sr::New<Tracked>();
    size_t other = 99;
    std::thread([&] { other = sr::RunDeferredDestruction(); }).join();
    EXPECT_EQ(other, 0u);
    {
        sr::ScriptScope scope;  // the main thread in script work of its own
        EXPECT_EQ(sr::RunDeferredDestruction(), 0u);
    }
    EXPECT_EQ(Tracked::destroyed, 0);

    std::promise<void> entered, leave;
    std::thread worker([&] {
        sr::ScriptScope scope;
        entered.set_value();
        leave.get_future().wait();
    });
    entered.get_future().wait();
    EXPECT_EQ(sr::RunDeferredDestruction(), 0u);  // a loading thread may hold raw pointers
    EXPECT_EQ(Tracked::destroyed, 0);
    leave.set_value();
    worker.join();
    EXPECT_EQ(sr::RunDeferredDestruction(), 1u);
}

TEST_F(Heap, ObjectsMadeOnAnotherThreadAreDestroyedOnTheMainThread) {
    std::thread([] {
        sr::ScriptScope scope;
        sr::Ref<Tracked> t = sr::New<Tracked>();
        t->next = sr::New<Tracked>();
    }).join();
    EXPECT_EQ(Tracked::destroyed, 0);
    EXPECT_EQ(Collect(), 2u);
}

TEST_F(Heap, HandlesKeepTheirTargetUntilFreed) {
    size_t handles = sr::GCHandleCount();
    sr::GCHandle h = sr::GCHandleNew(sr::ObjectNew(Tracked::StaticClass()));
    ASSERT_NE(h, 0u);
    Collect();
    EXPECT_EQ(Tracked::destroyed, 0);
    System::Object* target = sr::GCHandleGetTarget(h);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetClass(), Tracked::StaticClass());
    EXPECT_EQ(sr::GCHandleCount(), handles + 1);

    sr::GCHandleFree(h);
    EXPECT_EQ(sr::GCHandleGetTarget(h), nullptr);
    Collect();
    EXPECT_EQ(Tracked::destroyed, 1);
    EXPECT_EQ(sr::GCHandleCount(), handles);
}

TEST_F(Heap, AStaleHandleNamesNothingEvenWhenItsSlotIsReused) {
    sr::Ref<Tracked> a = sr::New<Tracked>(), b = sr::New<Tracked>();
    sr::GCHandle first = sr::GCHandleNew(a.get());
    sr::GCHandleFree(first);
    sr::GCHandle second = sr::GCHandleNew(b.get());
    EXPECT_EQ(second & 0xFFFFFF, first & 0xFFFFFF);  // the same slot
    EXPECT_NE(second, first);                        // another generation
    EXPECT_EQ(sr::GCHandleGetTarget(first), nullptr);
    sr::GCHandleFree(first);  // ignored
    EXPECT_EQ(sr::GCHandleGetTarget(second), b.get());
    sr::GCHandleFree(second);
    EXPECT_EQ(sr::GCHandleNew(nullptr), 0u);
    EXPECT_EQ(sr::GCHandleGetTarget(0), nullptr);
    EXPECT_EQ(b->GetRefCount(), 1u);
}

TEST_F(Heap, GenerationsWrapWithoutEverMakingHandleZero) {
    sr::Ref<Tracked> t = sr::New<Tracked>();
    for (int i = 0; i < 600; ++i) {
        sr::GCHandle h = sr::GCHandleNew(t.get());
        ASSERT_NE(h >> 24, 0u);
        sr::GCHandleFree(h);
    }
}

TEST_F(Heap, DereferencingNullThrowsTheScriptsNullReferenceException) {
    sr::Ref<Tracked> none;
    EXPECT_THROW(none->next = nullptr, sr::Error<System::NullReferenceException>);
    EXPECT_THROW(*none, sr::Error<System::NullReferenceException>);
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(none);
}

TEST_F(Heap, RefsCountCopiesMovesAndConversions) {
    sr::Ref<Tracked> a = sr::New<Tracked>();
    {
        sr::Ref<Tracked> copy = a;
        sr::Ref<System::Object> base = a;
        EXPECT_EQ(a->GetRefCount(), 3u);
        sr::Ref<System::Object> moved = std::move(base);
        EXPECT_EQ(a->GetRefCount(), 3u);
        EXPECT_TRUE(moved == a);
        sr::Ref<Tracked>& same = copy;
        copy = same;  // self-assignment keeps the count
        EXPECT_EQ(a->GetRefCount(), 3u);
    }
    EXPECT_EQ(a->GetRefCount(), 1u);
    Tracked* raw = a.Detach();
    EXPECT_EQ(raw->GetRefCount(), 1u);
    sr::Ref<Tracked> adopted = sr::Ref<Tracked>::Adopt(raw);
    EXPECT_EQ(raw->GetRefCount(), 1u);
}

}  // namespace
