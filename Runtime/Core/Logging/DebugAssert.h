#pragma once

// Checks that hold unless the code around them is wrong. They are compiled
// in Debug and RelWithDebInfo builds (ORVAN_DEBUG_ASSERTS, set by the build)
// and compiled out of the default Release build, where the condition is not
// evaluated. A failed check logs the condition with its file and line and
// aborts.
#ifndef ORVAN_DEBUG_ASSERTS
#define ORVAN_DEBUG_ASSERTS 0
#endif

[[noreturn]] void DebugAssertFailed(const char* condition, const char* file, int line);

#if ORVAN_DEBUG_ASSERTS
#define ORVAN_DEBUG_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : DebugAssertFailed(#condition, __FILE__, __LINE__))
#else
#define ORVAN_DEBUG_ASSERT(condition) static_cast<void>(0)
#endif

// The caller runs on the main thread (or before the engine has recorded one).
#define ORVAN_ASSERT_MAIN_THREAD() ORVAN_DEBUG_ASSERT(Thread::IsMainThreadOrNoneRecorded())
