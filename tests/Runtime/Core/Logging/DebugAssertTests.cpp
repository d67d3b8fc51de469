// The debug check evaluates its condition only in the builds made for
// debugging, and there a false condition stops the process.
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Threads/Thread.h"

TEST(DebugAssert, EvaluatesOnlyWhereCompiledIn) {
    int evaluated = 0;
    ORVAN_DEBUG_ASSERT(++evaluated > 0);
    EXPECT_EQ(evaluated, ORVAN_DEBUG_ASSERTS ? 1 : 0);
    ORVAN_ASSERT_MAIN_THREAD();  // the test's thread is the engine's main thread
}

#if ORVAN_DEBUG_ASSERTS
TEST(DebugAssertDeathTest, AFalseConditionAborts) {
    EXPECT_DEATH(ORVAN_DEBUG_ASSERT(1 + 1 == 3), "");
}

// Objects are destroyed on the main thread only.
TEST(DebugAssertDeathTest, DestroyingOffTheMainThreadAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Thread::SetMainThread();
    EXPECT_DEATH(std::thread([] { DestroySingleObject(nullptr); }).join(), "");
    EXPECT_DEATH(std::thread([] { DestroyObjectWithChecks(nullptr, false); }).join(), "");
}
#endif
