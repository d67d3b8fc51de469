#pragma once
#include <pthread.h>

// The one wrapper through which the engine starts threads. The entry runs
// with the thread attached to the memory manager.
class Thread {
public:
    using ThreadID = pthread_t;
    using EntryFunction = void* (*)(void* userData);

    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processor = -1);
    // signalQuit bit 0: set the quit-requested flag before joining.
    void WaitForExit(bool signalQuit = true);
    void SetPriority(int level);
    int GetPriority() const { return m_Priority; }
    bool IsRunning() const { return m_Running; }
    bool IsQuitSignaled() const { return m_QuitRequested; }
    void SignalQuit() { m_QuitRequested = true; }
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static void Sleep(double seconds);
    static ThreadID GetCurrentThreadID();
    static void SetMainThread();
    static ThreadID GetMainThreadID();
    static bool IsMainThread();
    static bool EqualsCurrentThreadID(ThreadID id);

private:
    static void* RunThreadWrapper(void* self);
    void ApplyPriority();

    pthread_t m_Thread{};
    bool m_HasThread = false;
    int m_DefaultPriority = 0;
    int m_Processor = -1;
    void* m_UserData = nullptr;
    EntryFunction m_EntryPoint = nullptr;
    volatile bool m_Running = false;
    volatile bool m_QuitRequested = false;
    int m_Priority = 2;
    const char* m_Name = nullptr;
};
