#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "TestSupport.h"

namespace {

TEST(Threads, AttachIsCountedPerThread) {
    EXPECT_TRUE(sr::IsMainThread());
    EXPECT_TRUE(sr::IsThreadAttached());
    std::thread([] {
        EXPECT_FALSE(sr::IsMainThread());
        EXPECT_FALSE(sr::IsThreadAttached());
        sr::Thread* t = sr::ThreadAttach(sr::GetDomain());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(sr::ThreadAttach(sr::GetDomain()), t);  // the same object on every call
        EXPECT_EQ(sr::ThreadAttachCount(t), 2);
        sr::ThreadDetach(t);
        EXPECT_TRUE(sr::IsThreadAttached());  // attached twice: still attached
        sr::ThreadDetach(t);
        EXPECT_FALSE(sr::IsThreadAttached());
        sr::ThreadDetach(t);  // more detaches than attaches change nothing
        EXPECT_EQ(sr::ThreadAttachCount(t), 0);
        sr::ThreadDetach(nullptr);
    }).join();
}

TEST(Threads, AScriptScopeAttachesItsThreadAndNests) {
    std::thread([] {
        {
            sr::ScriptScope outer;
            EXPECT_TRUE(sr::IsThreadAttached());
            {
                sr::ScriptScope inner;
                EXPECT_TRUE(sr::IsThreadAttached());
            }
            EXPECT_TRUE(sr::IsThreadAttached());
        }
        EXPECT_FALSE(sr::IsThreadAttached());
    }).join();
}

TEST(Threads, ScopesOnTwoThreadsOverlap) {
    std::promise<void> firstIn, secondIn;
    bool overlapped = false;
    std::thread first([&] {
        sr::ScriptScope scope;
        firstIn.set_value();
        // The world lock is shared: the second thread gets in while this one
        // is still inside (the wait only bounds a broken lock).
        overlapped = secondIn.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    });
    std::thread second([&] {
        firstIn.get_future().wait();
        sr::ScriptScope scope;
        sr::Ref<System::Object> o(sr::ObjectNew(System::Object::StaticClass()));
        secondIn.set_value();
    });
    first.join();
    second.join();
    EXPECT_TRUE(overlapped);
    srtest::Collect();
}

}  // namespace
