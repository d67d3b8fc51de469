#pragma once
// The main thread's wall time in two kinds of start-up work, for the
// player's start-up log: level loads (the loading layer's integration of
// what the loading thread read, and the waits for that thread) and the
// scripts' start (their Awake and Start calls). A scope of one kind inside
// one of the other counts for the inner kind alone: a script's Awake called
// while a level integrates is the script's time, and a level load a script
// starts is the load's.

enum class StartupWork { LevelLoad = 0, ScriptStart = 1 };

class StartupWorkScope {
public:
    explicit StartupWorkScope(StartupWork work);
    ~StartupWorkScope();
    StartupWorkScope(const StartupWorkScope&) = delete;
    StartupWorkScope& operator=(const StartupWorkScope&) = delete;

private:
    StartupWork m_Work;
    StartupWorkScope* m_Outer;
    long long m_Since;  // nanoseconds of the monotonic clock this scope's time runs from
};

struct StartupWorkTimes {
    double levelLoadSeconds = 0;
    double scriptStartSeconds = 0;
};
// The time each kind took since the process started.
StartupWorkTimes GetStartupWorkTimes();
