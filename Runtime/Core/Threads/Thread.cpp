// Placeholder: the full wrapper (priorities, join messages, sleep) replaces
// this file.
#include "Runtime/Core/Threads/Thread.h"

#include <time.h>

namespace {
pthread_t g_MainThread{};
bool g_HasMainThread = false;
}

Thread::Thread() = default;
Thread::~Thread() = default;

void* Thread::RunThreadWrapper(void* self) {
    Thread* t = static_cast<Thread*>(self);
    void* r = t->m_EntryPoint(t->m_UserData);
    t->m_Running = false;
    return r;
}

void Thread::Run(EntryFunction entry, void* userData, unsigned, int processor) {
    m_QuitRequested = false;
    m_UserData = userData;
    m_EntryPoint = entry;
    m_Running = true;
    m_Processor = processor;
    m_HasThread = pthread_create(&m_Thread, nullptr, RunThreadWrapper, this) == 0;
}

void Thread::WaitForExit(bool signalQuit) {
    if (m_Running && signalQuit) m_QuitRequested = true;
    if (m_HasThread) pthread_join(m_Thread, nullptr);
    m_HasThread = false;
    m_Running = false;
}

void Thread::SetPriority(int level) {
    if (m_Running) m_Priority = level;
}

void Thread::ApplyPriority() {}

void Thread::Sleep(double seconds) {
    timespec ts{time_t(seconds), long((seconds - time_t(seconds)) * 1e9)};
    nanosleep(&ts, nullptr);
}

Thread::ThreadID Thread::GetCurrentThreadID() { return pthread_self(); }

void Thread::SetMainThread() {
    g_MainThread = pthread_self();
    g_HasMainThread = true;
}

Thread::ThreadID Thread::GetMainThreadID() { return g_MainThread; }

bool Thread::IsMainThread() { return g_HasMainThread && pthread_equal(g_MainThread, pthread_self()); }

bool Thread::EqualsCurrentThreadID(ThreadID id) { return pthread_equal(id, pthread_self()); }
