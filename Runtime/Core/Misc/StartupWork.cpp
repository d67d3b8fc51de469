#include "Runtime/Core/Misc/StartupWork.h"

#include <time.h>

#include <atomic>

namespace {

std::atomic<long long> s_Nanoseconds[2];
thread_local StartupWorkScope* t_Innermost = nullptr;

long long Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000ll + ts.tv_nsec;
}

void Add(StartupWork work, long long nanoseconds) {
    s_Nanoseconds[int(work)].fetch_add(nanoseconds, std::memory_order_relaxed);
}

}  // namespace

// The outer scope's time stops while an inner one runs and starts again when
// it ends, so nested scopes never count a span twice.
StartupWorkScope::StartupWorkScope(StartupWork work) : m_Work(work), m_Outer(t_Innermost), m_Since(Now()) {
    if (m_Outer) {
        Add(m_Outer->m_Work, m_Since - m_Outer->m_Since);
        m_Outer->m_Since = m_Since;
    }
    t_Innermost = this;
}

StartupWorkScope::~StartupWorkScope() {
    const long long now = Now();
    Add(m_Work, now - m_Since);
    if (m_Outer) m_Outer->m_Since = now;
    t_Innermost = m_Outer;
}

StartupWorkTimes GetStartupWorkTimes() {
    StartupWorkTimes times;
    times.levelLoadSeconds = double(s_Nanoseconds[0].load(std::memory_order_relaxed)) * 1e-9;
    times.scriptStartSeconds = double(s_Nanoseconds[1].load(std::memory_order_relaxed)) * 1e-9;
    return times;
}
